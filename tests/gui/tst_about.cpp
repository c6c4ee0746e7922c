/*
 * Tests the about form through its form<about>() accessor: each test loads it, checks its kept
 * drawing, child labels, window flags and click handling, and cleanup unloads it. A line observer
 * installed in init records every line call into m_calls, so tests can count and inspect the
 * gradient painting; load() empties that record first, so the counts cover one load only. Link
 * clicks are checked by putting a FakeOpener first on PATH and reading the arguments it recorded,
 * and a missing opener by swapping the ErrorBox presenter. init must run before load, and cleanup
 * must clear the observer before the test object goes.
 */
#include "fakeopener.h"
#include "forms/about.h"
#include "forms/form.h"
#include "platform/errorbox.h"
#include "platform/launcher.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// One recorded line call: the options value, both endpoints in the form's scale units, and the
// colour exactly as the form passes it.
struct LineCall {
    int options;
    double x1, y1, x2, y2;
    int color;
};

// Reads the low byte as red, the next as green and the third as blue, the order the line calls
// carry; 0x5C8A00 gives red 0x00, green 0x8A, blue 0x5C.
QRgb fromBgr(int color)
{
    return qRgb(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
}

// Every pixel of the row lies within one level of the colour in each channel.
bool rowWithinALevel(const QImage &image, int y, QRgb expected, QString *detail)
{
    // Stops at the leftmost pixel that is off by more than one in any channel; detail is written
    // only on failure, so callers pass a non-null pointer and read it only after false.
    for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (std::abs(qRed(pixel) - qRed(expected)) > 1 || std::abs(qGreen(pixel) - qGreen(expected)) > 1
            || std::abs(qBlue(pixel) - qBlue(expected)) > 1) {
            *detail = QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                          .arg(x)
                          .arg(y)
                          .arg(pixel & 0xffffff, 6, 16, QLatin1Char('0'))
                          .arg(expected & 0xffffff, 6, 16, QLatin1Char('0'));
            return false;
        }
    }
    return true;
}

} // namespace

class AboutTest : public QObject
{
    Q_OBJECT

private:
    // Filled by the observer set in init and emptied by load(), so it holds only calls made since
    // this test's latest load.
    QList<LineCall> m_calls;

    // Clearing before loading makes m_calls.size() the number of calls made by exactly this load.
    about *load()
    {
        m_calls.clear();
        return form<about>().load();
    }

    // Finds a child of the form's window by object name; the default type is QLabel, so command1
    // is found as a label too, and a missing name or wrong type gives null, which callers QVERIFY.
    template <typename T = QLabel>
    static T *control(const char *name)
    {
        return form<about>().window()->findChild<T *>(QLatin1String(name));
    }

private slots:
    void init()
    {
        // The lambda captures this, so it stays usable only while this test object lives.
        about::setLineObserver([this](int options, double x1, double y1, double x2, double y2, int color) {
            m_calls.append({options, x1, y1, x2, y2, color});
        });
    }

    void cleanup()
    {
        // Removing the observer first leaves no callback holding this past the test; the unload
        // then makes the next test start from a fresh load.
        about::setLineObserver({});
        form<about>().unload();
    }

    void loadPaintsTheGradientOnce()
    {
        about *window = load();
        // Each call spans the full width, from -1 to the scale width 5655, so the gradient is
        // drawn as horizontal bands.
        QCOMPARE(m_calls.size(), 844);
        QSet<int> colors;
        for (const LineCall &call : std::as_const(m_calls)) {
            colors.insert(call.color);
            QCOMPARE(call.options, 38);
            QCOMPARE(call.x1, -1.0);
            QCOMPARE(call.x2, 5655.0);
        }
        QCOMPARE(colors.size(), 179);
        // The first and last calls give the gradient's two end colours, the same ones the grab
        // test expects on rows 0 and 280.
        QCOMPARE(m_calls.first().color, 0x5C8A00);
        QCOMPARE(m_calls.first().y1, -1.0);
        QCOMPARE(m_calls.last().color, 0xAE7457);
        QCOMPARE(m_calls.last().y2, 4220.0);
        QVERIFY(window->autoRedraw());
        QCOMPARE(window->property("ScaleHeight").toDouble(), 4215.0);
        QCOMPARE(window->property("ScaleWidth").toDouble(), 5655.0);

        // Kept drawing: showing, covering and repainting never paint again.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->repaint();
        // The count is unchanged after showing and repainting, so the window replays its kept
        // drawing instead of running the drawing code again.
        QCOMPARE(m_calls.size(), 844);
    }

    // A box in twips covers the pixel rows from its top's nearest pixel to its
    // bottom's (y / 15, halves to even), and the later box wins where boxes share
    // a row: row 0 ends under band 2 (twips 4..10, rows 0..1), row 280 under band
    // 842 (twips 4204..4210, rows 280..281). Both carry their end's colour.
    void windowShowsTheBandsEdgeToEdge()
    {
        about *window = load();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The grab matches the fixed 377x281 client size, so rows 0 and 280 are the top and bottom
        // pixel rows.
        const QImage shown = window->grab().toImage();
        QCOMPARE(shown.size(), QSize(377, 281));
        QString detail;
        QVERIFY2(rowWithinALevel(shown, 0, fromBgr(0x5C8A00), &detail), qPrintable(detail));
        QVERIFY2(rowWithinALevel(shown, 280, fromBgr(0xAE7457), &detail), qPrintable(detail));
    }

    void reloadPaintsAfresh()
    {
        // copy() makes a deep copy, so unloading cannot change it; an equal second image with
        // exactly 844 calls shows a reload paints once, afresh, to the same picture.
        const QImage first = load()->keptDrawing().copy();
        form<about>().unload();
        QVERIFY(!form<about>().isLoaded());
        const QImage second = load()->keptDrawing();
        QCOMPARE(m_calls.size(), 844);
        QCOMPARE(second, first);
    }

    void windowSettings()
    {
        about *window = load();
        QCOMPARE(window->windowTitle(), QStringLiteral("Acerca de..."));
        QCOMPARE(window->windowType(), Qt::Tool);
        QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes fix the window at the size the grab test expects.
        QCOMPARE(window->minimumSize(), QSize(377, 281));
        QCOMPARE(window->maximumSize(), QSize(377, 281));
        // The figure window carries the program's icon as its own; this one has none.
        QVERIFY(window->windowIcon().isNull());
        // No child takes focus, so the keyboard reaches none of the controls.
        for (QWidget *child : window->findChildren<QWidget *>())
            QCOMPARE(child->focusPolicy(), Qt::NoFocus);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QColor>("ink");

        // The plain ink is read from the running application's palette, so the expectation follows
        // the style the test runs under.
        const QColor plain = QApplication::palette().color(QPalette::WindowText);
        const QColor blue(0, 0, 255);
        QTest::newRow("Label1") << "Label1" << QRect(192, 8, 201, 25) << about::ProductName << 13.5 << false
                                << false << plain;
        QTest::newRow("Label2") << "Label2" << QRect(192, 40, 201, 41) << about::Notice << 12.0 << false << false
                                << plain;
        QTest::newRow("Label3") << "Label3" << QRect(192, 104, 185, 17) << about::WebAddress << 8.25 << false
                                << true << blue;
        QTest::newRow("Label4") << "Label4" << QRect(192, 120, 185, 17) << about::MailAddress << 8.25 << false
                                << true << blue;
        QTest::newRow("command1") << "command1" << QRect(8, 256, 73, 17) << QStringLiteral("Aceptar") << 8.25
                                  << true << false << QColor(128, 0, 0);
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(qreal, points);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        QFETCH(QColor, ink);

        load();
        const QLabel *label = control(qPrintable(name));
        QVERIFY(label);
        QCOMPARE(label->geometry(), geometry);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->font().pointSizeF(), points);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().underline(), underline);
        QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
        // Lays the caption out in the label's own rectangle with its alignment plus word wrap; it
        // fits if that box is no taller than the label and its right edge, moved by the label's x,
        // stays left of the 377-pixel edge.
        const QRect textBox = label->fontMetrics().boundingRect(QRect(QPoint(), label->size()),
                                                                 int(label->alignment()) | Qt::TextWordWrap, text);
        QVERIFY2(textBox.height() <= label->height(), "the caption does not fit its label");
        QVERIFY2(label->x() + textBox.right() < 377, "the caption runs out of the window");
        QCOMPARE(label->palette().color(QPalette::WindowText), ink);
        // Only command1 fills its own background, the colour that pictures() checks.
        QCOMPARE(label->autoFillBackground(), name == QLatin1String("command1"));
        // The underlined captions are the links, and only they set a cursor, which must be the
        // pointing hand.
        const bool link = underline;
        QCOMPARE(label->testAttribute(Qt::WA_SetCursor), link);
        if (link)
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    }

    void pictures()
    {
        about *window = load();
        // Geometries pair with names by index.
        const QRect expected[] = {QRect(8, 8, 184, 192), QRect(152, 152, 96, 96), QRect(232, 232, 32, 32)};
        const char *names[] = {"Image3", "Image1", "Image2"};
        for (int i = 0; i < 3; ++i) {
            const QLabel *image = control(names[i]);
            QVERIFY(image);
            QCOMPARE(image->geometry(), expected[i]);
            QVERIFY(image->hasScaledContents());
        }
        QCOMPARE(control("Image1")->pixmap().size(), QSize(96, 96));
        QCOMPARE(control("Image2")->pixmap().size(), QSize(32, 32));
        QCOMPARE(control("command1")->palette().color(QPalette::Window), QColor(255, 192, 192));

        QStringList backToFront;
        // Widget children are listed in stacking order, back first, so this places Image3 under
        // the labels and command1 on top.
        for (QObject *child : window->children())
            if (child->isWidgetType())
                backToFront << child->objectName();
        QCOMPARE(backToFront, (QStringList{"Image3", "Label1", "Label2", "Label3", "Label4", "Image1", "Image2",
                                           "command1"}));
    }

    // Only "Aceptar" and the links answer a click; keys do nothing at all.
    void idleClicksAndKeys()
    {
        about *window = load();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The opener is installed after showing, so only the clicks below could start it; none
        // may, so its record must never appear.
        FakeOpener opener(Launcher::opener());
        for (const char *name : {"Label1", "Label2", "Image1", "Image2", "Image3"})
            QTest::mouseClick(control(name), Qt::LeftButton);
        QTest::mouseClick(control("Label3"), Qt::RightButton);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(window, key);
        // Pending events run and then 100 ms pass, giving any detached start time to write its
        // record before the file's absence is checked.
        QCoreApplication::processEvents();
        QVERIFY(form<about>().isLoaded());
        QTest::qWait(100);
        QVERIFY(!QFile::exists(opener.recordPath()));
    }

    void linkStartsTheOpenerWithItsCaption_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("argument");
        QTest::newRow("web address") << "Label3" << about::WebAddress;
        // The e-mail link passes a mailto: URL built from its caption; the web link passes its
        // caption unchanged.
        QTest::newRow("e-mail address") << "Label4" << QStringLiteral("mailto:") + about::MailAddress;
    }

    void linkStartsTheOpenerWithItsCaption()
    {
        QFETCH(QString, name);
        QFETCH(QString, argument);
        load()->show();
        FakeOpener opener(Launcher::opener());
        QTest::mouseClick(control(qPrintable(name)), Qt::LeftButton);
        // arguments() waits up to ten seconds for the record; a one-element list means exactly one
        // argument was passed.
        QCOMPARE(opener.arguments(), QStringList{argument});
        QVERIFY(form<about>().isLoaded());
    }

    void linkWithoutOpenerShowsTheErrorAndStays()
    {
        load()->show();
        QList<Failure> shown;
        // The previous presenter is kept for restoring, and PATH is pointed at an empty directory
        // so no opener can be found.
        const ErrorBox::Presenter previous = ErrorBox::setPresenter([&](const Failure &f) { shown.append(f); });
        const QByteArray oldPath = qgetenv("PATH");
        QTemporaryDir empty;
        qputenv("PATH", empty.path().toLocal8Bit());
        QTest::mouseClick(control("Label3"), Qt::LeftButton);
        // PATH and the presenter are restored before any check, since a failing QCOMPARE returns
        // at once and would leave both changed for later tests.
        qputenv("PATH", oldPath);
        ErrorBox::setPresenter(previous);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind(), Failure::Kind::CannotStartProgram);
        QVERIFY(shown.first().userText().contains(QStringLiteral("xdg-open")));
        QVERIFY(form<about>().isLoaded());
    }

    void aceptarEndsTheModalShowing()
    {
        bool clicked = false;
        // The zero-delay timer fires only once the modal loop is running; when the form is not the
        // active modal widget it unloads instead, so showModal returns and the test fails on
        // clicked rather than hanging.
        QTimer::singleShot(0, this, [&] {
            QLabel *aceptar = control("command1");
            if (aceptar && QApplication::activeModalWidget() == form<about>().window()) {
                clicked = true;
                QTest::mouseClick(aceptar, Qt::LeftButton);
            } else {
                form<about>().unload();
            }
        });
        form<about>().showModal();
        QVERIFY(clicked);
        QVERIFY(!form<about>().isLoaded());
    }

    void closeButtonUnloadsLikeAceptar()
    {
        about *window = load();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // close() returns true only if the close was accepted; QTRY_VERIFY polls because the
        // unload may come after the close event.
        QVERIFY(window->close());
        QTRY_VERIFY(!form<about>().isLoaded());
    }
};

// QTEST_MAIN builds the QApplication that the widgets and the palette reads need.
QTEST_MAIN(AboutTest)
#include "tst_about.moc"
