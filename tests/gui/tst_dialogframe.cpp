/*
 * Qt Test suite that checks the title band and close icon images pixel by pixel and drives a
 * DialogFrame with synthetic mouse events. Each test builds its frame through makeFrame, which
 * sizes it in twips and hands it a DragFields record the test may own, so drag state can be read
 * from outside the window. init installs an ErrorBox presenter that collects failures into a list
 * instead of showing them, and cleanup deletes any frame still alive and restores the earlier
 * presenter.
 */
#include "frame/dialogframe.h"
#include "platform/errorbox.h"
#include "resources/closeicon.h"
#include "resources/titleband.h"
#include "runtime/twips.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <cmath>

namespace {

void sendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The global position is derived from the local one so handlers that read either see a
    // consistent point; held is the button state after the event, so a release passes NoButton.
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    // sendEvent delivers synchronously, so the frame's handler has run and the drag fields are
    // updated before the next check.
    QApplication::sendEvent(target, &event);
}

} // namespace

class DialogFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_failures.clear();
        // setPresenter returns the presenter it replaces, which cleanup puts back; the lambda
        // captures this, so it must not outlive the test object.
        m_previousPresenter = ErrorBox::setPresenter([this](const Failure &f) { m_failures.append(f); });
    }

    void cleanup()
    {
        // m_frame is a QPointer, so a frame already destroyed by a test leaves it null and this
        // delete does nothing.
        delete m_frame.data();
        ErrorBox::setPresenter(m_previousPresenter);
    }

    // Rows probe both ends of the gradient, the flat violet run, the slanted cut on its top row
    // (grey from 409) and its bottom row (grey from 388), and the last column of the 476-wide
    // band.
    void titleBandColumns_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("gradient start") << 0 << 0 << qRgb(0, 42, 105);
        QTest::newRow("gradient start, bottom") << 0 << 28 << qRgb(0, 42, 105);
        QTest::newRow("gradient end") << 284 << 14 << qRgb(156, 120, 255);
        QTest::newRow("flat violet") << 300 << 5 << qRgb(156, 120, 255);
        QTest::newRow("violet before cut, top") << 408 << 0 << qRgb(156, 120, 255);
        QTest::newRow("grey from 409, top") << 409 << 0 << qRgb(192, 192, 192);
        QTest::newRow("violet before cut, bottom") << 387 << 28 << qRgb(156, 120, 255);
        QTest::newRow("grey from 388, bottom") << 388 << 28 << qRgb(192, 192, 192);
        QTest::newRow("grey to the edge") << 475 << 28 << qRgb(192, 192, 192);
    }

    void titleBandColumns()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QRgb, colour);
        const QImage &band = TitleBand::image();
        QCOMPARE(band.size(), QSize(476, 29));
        QCOMPARE(band.hasAlphaChannel(), false);
        // Comparing name() strings gives readable hex colours in a failure and ignores alpha.
        QCOMPARE(QColor(band.pixel(x, y)).name(), QColor(colour).name());
    }

    void titleBandGradientStaysNearTheLine()
    {
        const QImage &band = TitleBand::image();
        for (int x = 0; x <= 284; ++x) {
            // t runs from 0 to 1 over columns 0..284, so each channel follows the line from
            // (0,42,105) to (156,120,255); at x=142, t=0.5, the expected pixel is (78,81,180), and
            // 1.5 allows for rounding.
            const double t = x / 284.0;
            const QRgb pixel = band.pixel(x, 10);
            QVERIFY2(std::abs(qRed(pixel) - 156 * t) <= 1.5, qPrintable(QString::number(x)));
            QVERIFY2(std::abs(qGreen(pixel) - (42 + 78 * t)) <= 1.5, qPrintable(QString::number(x)));
            QVERIFY2(std::abs(qBlue(pixel) - (105 + 150 * t)) <= 1.5, qPrintable(QString::number(x)));
        }
    }

    void titleBandCutIsAStraightRisingEdge()
    {
        // On every row the first fully grey column moves left as the rows go down,
        // with a single blended pixel at most between violet and grey.
        const QImage &band = TitleBand::image();
        // Starting at the band width lets the first row pass whatever its cut position.
        int previousFirstGrey = 476;
        for (int y = 0; y < 29; ++y) {
            int firstGrey = 0;
            while (band.pixel(firstGrey, y) != qRgb(192, 192, 192))
                ++firstGrey;
            QVERIFY(firstGrey <= previousFirstGrey);
            // Requiring violet two columns left of the first grey leaves room for one blended
            // pixel at most.
            QVERIFY(band.pixel(firstGrey - 2, y) == qRgb(156, 120, 255));
            previousFirstGrey = firstGrey;
        }
    }

    void closeIconIsOpaqueOnlyOnTheButton()
    {
        const QImage &icon = CloseIcon::image();
        QCOMPARE(icon.size(), QSize(32, 32));
        // A default QRect is null, so the first union simply takes the pixel; the result is the
        // bounding box of every opaque pixel.
        QRect opaque;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (qAlpha(icon.pixel(x, y)) != 0)
                    opaque |= QRect(x, y, 1, 1);
        // Only the top-left 17x17 square of the 32x32 icon may carry any alpha.
        QCOMPARE(opaque, QRect(0, 0, 17, 17));

        const QRgb white = qRgb(255, 255, 255), grey = qRgb(128, 128, 128);
        // Light top and left edges against grey bottom and right edges, checked at each edge's
        // midpoint.
        QCOMPARE(icon.pixel(8, 0), white);
        QCOMPARE(icon.pixel(0, 8), white);
        QCOMPARE(icon.pixel(8, 16), grey);
        QCOMPARE(icon.pixel(16, 8), grey);
        for (const QPoint corner : {QPoint(0, 0), QPoint(16, 0), QPoint(0, 16), QPoint(16, 16)})
            QCOMPARE(qAlpha(icon.pixel(corner)), 0);
        // Inside the square: the X's diagonal is drawn, the rest is clear.
        QCOMPARE(icon.pixel(4, 4), white);
        QCOMPARE(icon.pixel(13, 4), white);
        QCOMPARE(qAlpha(icon.pixel(2, 8)), 0);
        QCOMPARE(qAlpha(icon.pixel(8, 2)), 0);
        QRect cross;
        // Scanning columns and rows 1..15 skips the edge ring, so the box measures the X alone:
        // columns and rows 4 through 13.
        for (int y = 1; y < 16; ++y)
            for (int x = 1; x < 16; ++x)
                if (qAlpha(icon.pixel(x, y)) != 0)
                    cross |= QRect(x, y, 1, 1);
        QCOMPARE(cross, QRect(4, 4, 10, 10));
    }

    void borderAfterResizeShowsOnlyTheNewSize()
    {
        // Sizes are in pixels; makeFrame converts them to twips for the layout.
        makeFrame(QSize(200, 100));
        m_frame->DrawBorder(true);
        m_frame->resize(150, 80);
        m_frame->DrawBorder(true);
        const QImage shown = m_frame->grab().toImage();
        QCOMPARE(shown.size(), QSize(150, 80));
        const QRgb white = qRgb(255, 255, 255), grey = qRgb(128, 128, 128);
        QCOMPARE(shown.pixel(75, 0), white);
        QCOMPARE(shown.pixel(0, 40), white);
        QCOMPARE(shown.pixel(75, 79), grey);
        QCOMPARE(shown.pixel(149, 40), grey);

        // Drawn without clearing, the old edges stay in the kept drawing.
        m_frame->resize(200, 100);
        // Growing back to 200x100 without clearing keeps the right edge drawn at 149 beside the
        // new one at 199.
        m_frame->DrawBorder(false);
        const QImage both = m_frame->grab().toImage();
        QCOMPARE(both.pixel(149, 40), grey);
        QCOMPARE(both.pixel(199, 40), grey);
        m_frame->DrawBorder(true);
        QVERIFY(m_frame->grab().toImage().pixel(149, 40) != grey);
    }

    // "MS Sans Serif" 9.75 pt bold, which Liberation Sans stands in for.
    void titleLabelFont()
    {
        makeFrame(QSize(300, 200));
        // The label is found by object name, so renaming it in the frame breaks these tests.
        const auto *label = m_frame->findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Marco"));
        QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(label->font().pointSizeF(), 9.75);
        QCOMPARE(label->font().weight(), QFont::Bold);
        // QFontInfo reports the family actually resolved, while font() keeps the family that was
        // asked for.
        QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
    }

    void titleDragFollowsThePointer_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void titleDragFollowsThePointer()
    {
        QFETCH(Qt::MouseButton, button);
        DialogFrame::DragFields fields;
        makeFrame(QSize(300, 200), &fields);
        m_frame->move(100, 50);
        auto *label = m_frame->findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(label);

        sendMouse(label, QEvent::MouseButtonPress, QPoint(10, 5), button, button);
        // StartX and StartY are the press point in label coordinates times 15: (10,5) gives
        // (150,75).
        QCOMPARE(fields.Dragging, Checked::True);
        QCOMPARE(fields.StartX, 150.0f);
        QCOMPARE(fields.StartY, 75.0f);
        // The pointer moved by (+20, +7) within the label: so does the window.
        sendMouse(label, QEvent::MouseMove, QPoint(30, 12), Qt::NoButton, button);
        QCOMPARE(m_frame->pos(), QPoint(120, 57));
        // Outside the label the grab holds; the grabbed point comes back under the pointer.
        sendMouse(label, QEvent::MouseMove, QPoint(-40, 300), Qt::NoButton, button);
        // The window moves by the pointer's offset from the start point (10,5): (-50,+295) from
        // (120,57) gives (70,352).
        QCOMPARE(m_frame->pos(), QPoint(70, 352));

        sendMouse(label, QEvent::MouseButtonRelease, QPoint(10, 5), button, Qt::NoButton);
        QCOMPARE(fields.Dragging, Checked::False);
        // Once released, moves no longer shift the window.
        sendMouse(label, QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::NoButton);
        QCOMPARE(m_frame->pos(), QPoint(70, 352));
        // No error was reported through ErrorBox during the drag.
        QVERIFY(m_failures.isEmpty());
    }

    void releasingEitherOfTwoButtonsEndsTheDrag()
    {
        DialogFrame::DragFields fields;
        makeFrame(QSize(300, 200), &fields);
        auto *label = m_frame->findChild<QLabel *>(QStringLiteral("Label1"));
        sendMouse(label, QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton, Qt::LeftButton);
        // A second press while the first button is held overwrites the start point: (6,2) gives
        // (90,30).
        sendMouse(label, QEvent::MouseButtonPress, QPoint(6, 2), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        QCOMPARE(fields.StartX, 90.0f);
        QCOMPARE(fields.StartY, 30.0f);
        // Left is still held, yet releasing right alone ends the drag.
        sendMouse(label, QEvent::MouseButtonRelease, QPoint(6, 2), Qt::RightButton, Qt::LeftButton);
        QCOMPARE(fields.Dragging, Checked::False);
    }

    void dragStateOutlivesTheWindow()
    {
        DialogFrame::DragFields fields;
        makeFrame(QSize(300, 200), &fields);
        sendMouse(m_frame->findChild<QLabel *>(QStringLiteral("Label1")), QEvent::MouseButtonPress, QPoint(3, 2),
                  Qt::LeftButton, Qt::LeftButton);
        // The fields belong to the test, not the frame, so they keep their values after the window
        // is gone.
        delete m_frame.data();
        QCOMPARE(fields.Dragging, Checked::True);
        QCOMPARE(fields.StartX, 45.0f);
        makeFrame(QSize(300, 200), &fields);
        // Building a new frame on the same fields does not reset them.
        QCOMPARE(fields.StartY, 30.0f);
    }

    void pressOnTheBandOutsideTheLabelDoesNotMove()
    {
        DialogFrame::DragFields fields;
        makeFrame(QSize(480, 200), &fields);
        m_frame->move(10, 10);
        // The point lies within the band's 29-pixel height but is sent to the frame itself rather
        // than to the label.
        sendMouse(m_frame, QEvent::MouseButtonPress, QPoint(440, 10), Qt::LeftButton, Qt::LeftButton);
        sendMouse(m_frame, QEvent::MouseMove, QPoint(460, 40), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(fields.Dragging, Checked::False);
        QCOMPARE(m_frame->pos(), QPoint(10, 10));
    }

    void closeImageClickUnloads()
    {
        makeFrame(QSize(300, 200));
        auto *image = m_frame->findChild<QLabel *>(QStringLiteral("Image1"));
        QVERIFY(image);
        QCOMPARE(image->toolTip(), QStringLiteral("Cerrar la ventana"));
        m_frame->show();
        QTest::mouseClick(image, Qt::RightButton, {}, QPoint(8, 8));
        // qWait(0) processes pending events, so a close queued by the right click would have taken
        // effect by now.
        QTest::qWait(0);
        QVERIFY(m_frame);
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(8, 8));
        // The frame may be destroyed only after the click returns, so this polls until the
        // QPointer becomes null.
        QTRY_VERIFY(m_frame.isNull());
    }

private:
    void makeFrame(QSize size, DialogFrame::DragFields *fields = nullptr)
    {
        // The pixel size is scaled by Twips::PerPixel because the layout is given in twips.
        const DialogFrame::Layout layout{QStringLiteral("Marco"), QPoint(3000, 120),
                                         size * Twips::PerPixel};
        // Tests that do not observe the drag share m_fields.
        m_frame = new DialogFrame(fields ? *fields : m_fields, Qt::Tool, layout);
    }

    QPointer<DialogFrame> m_frame;
    DialogFrame::DragFields m_fields;
    QList<Failure> m_failures;
    ErrorBox::Presenter m_previousPresenter;
};

// QTEST_MAIN supplies main and the QApplication; the moc include is needed because the Q_OBJECT
// class lives in this file.
QTEST_MAIN(DialogFrameTest)
#include "tst_dialogframe.moc"
