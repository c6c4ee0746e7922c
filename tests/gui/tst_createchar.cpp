#include "../childprocesses.h"
#include "scenekit.h"
#include "creator/outlinelistlines.h"
#include "folders/folderlist.h"
#include "forms/character.h"
#include "forms/createchar.h"
#include "forms/form.h"
#include "forms/programwindows.h"
#include "platform/errorbox.h"
#include "widgets/outlinelist.h"
#include "widgets/tracingcanvas.h"
#include "region/evenoddregion.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

// Registers Failure::Kind with the meta-type system so it can be a QTest data column, as in
// failedDropChangesNothing_data and failedSaveKeepsEverything_data.
Q_DECLARE_METATYPE(Failure::Kind)

namespace {

// Sends one mouse event straight to the target, bypassing QTest, so a press, a move with the
// button held and a release can be separate steps, which the grip-resize tests need.
void sendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    // A release reports no buttons still held, following Qt's rule that buttons() leaves out the
    // button just released; a press or move reports the given button as held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Clicks a canvas pixel given in inner-area coordinates; callers pass picture pixels such as {40,
// 20}, and those land as (42, 22) on the widget.
void click(QWidget *canvas, QPoint pixel, Qt::MouseButton button = Qt::LeftButton)
{
    // Pixels of the inner area, inside the two-pixel border.
    QTest::mouseClick(canvas, button, {}, pixel + QPoint(2, 2));
}

// A left drag from one point of the inner area to another, the keys held.
void dragOver(QWidget *canvas, QPoint from, QPoint to, Qt::KeyboardModifiers keys)
{
    // The same two-pixel border offset that click() adds, applied to every event of the drag.
    const QPoint border(2, 2);
    const auto send = [&](QEvent::Type type, QPoint at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at + border, canvas->mapToGlobal(at + border), Qt::LeftButton, held, keys);
        QApplication::sendEvent(canvas, &event);
    };
    // A press, a move to the midpoint, a move to the end and a release; the midpoint move makes
    // the drag pass through an intermediate position instead of jumping from start to end.
    send(QEvent::MouseButtonPress, from);
    send(QEvent::MouseMove, (from + to) / 2);
    send(QEvent::MouseMove, to);
    send(QEvent::MouseButtonRelease, to);
}

// Shortcut for the list's text lines, which the tests compare against literal QStringLists such as
// {"40", "20"}.
QStringList lines(const OutlineList *list)
{
    return list->model().lines();
}

// Each pixel has a different red and green (x and y modulo 256), so any scaling, shift or crop
// shows up when two images are compared pixel for pixel.
QImage stripes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 200));
    return image;
}

// Takes ownership of carried; the unique_ptr frees the mime data after both events have been sent
// and processed, so callers hand over the result of files() or a new QMimeData.
void drop(QWidget *canvas, QMimeData *carried)
{
    const std::unique_ptr<QMimeData> data(carried);
    // Qt delivers a drop only to the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &enter);
    // The drop goes to the same point (20, 20) as the enter event and offers a copy action.
    QDropEvent event(QPointF(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
    QCoreApplication::processEvents(); // the drop is handled once it is over
}

// The processes this one has started and not yet waited for.
QStringList childProcesses()
{
    // Asks the shared childProcesses helper about this test process, so the tests can check that
    // no detection helper is left running after cancelling, failing or closing.
    return ::childProcesses(QCoreApplication::applicationPid());
}

// A stand-in detection helper: a shell script that does what body says.
QString standInHelper(const QTemporaryDir &dir, const QByteArray &body)
{
    // The script goes into the caller's temporary directory; it is deleted with that directory
    // when the test ends.
    const QString path = dir.filePath(QStringLiteral("helper.sh"));
    QFile file(path);
    // An empty return means the file could not be written; detectHelperFails checks for that
    // before using the path.
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body + "\n") < 0)
        return {};
    file.close();
    // Adds owner-execute to whatever permissions the new file got, so the path can be started
    // directly as a program.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// The requests a stand-in helper kept, one file each (see strokeDetectsAgain),
// as far as they have come whole.
QList<OutlineDetection::Request> keptRequests(const QTemporaryDir &dir)
{
    QList<OutlineDetection::Request> requests;
    // One file per request: the stroke test's script names each file request.<its process id>, so
    // every helper started leaves its own file.
    for (const QFileInfo &kept : QDir(dir.path()).entryInfoList({QStringLiteral("request.*")}, QDir::Files)) {
        QFile file(kept.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A file may still be partly written while the helper runs; the reader returns no message
        // until a whole frame is there, and such files are skipped, so QTRY_COMPARE callers simply
        // retry.
        DetectionProtocol::FrameReader reader(DetectionProtocol::MostRequestBytes);
        reader.append(file.readAll());
        if (const std::optional<QByteArray> message = reader.next())
            if (const std::optional<OutlineDetection::Request> request = DetectionProtocol::readRequest(*message))
                requests << *request;
    }
    return requests;
}

// Builds drop data carrying local-file URLs in the given order; dropLoadsTheFirstFile relies on
// that order to check that only the first file is loaded. The caller owns the result until it is
// passed to drop().
QMimeData *files(const QStringList &paths)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// Presses "Detectar" and waits until detection, which runs beside the event
// loop, is over and its answer taken.
void detect(QWidget *window)
{
    // The button is disabled while detection runs and enabled again when it ends, whether it
    // found, failed or was dropped, so waiting for it to re-enable covers every outcome.
    auto *button = window->findChild<QPushButton *>("detectButton");
    button->click();
    // A 60-second ceiling, because detection on a real picture can take much longer than QTRY's
    // default timeout.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 60000);
}

// Answers the next modal box, recording what it showed.
struct BoxAnswer
{
    // Filled in when the box is seen; until then text and title stay empty and seen stays false,
    // which failedSaveKeepsEverything uses to assert that no box appeared.
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool seen = false;

    // Call this just before the click that opens the box. The zero-delay timer only fires once the
    // box's own modal event loop runs, and by then the box is the active modal widget.
    void expect()
    {
        QTimer::singleShot(0, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // If no modal box is up when the timer fires, it gives up for good instead of
            // retrying, so a box that appears later is not answered and seen stays false.
            if (!box)
                return;
            seen = true;
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            // Counts the box's standard buttons; savesTheFigure expects exactly one, the Ok that
            // gets clicked here.
            buttons = int(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        });
    }
};

// Answers the question whether to fit a big picture with a key, once it shows
// (after the drop is over), recording what it asked.
struct FitAnswer
{
    // The question text and the labels of the default and escape buttons, recorded so the test can
    // check the wording of "Sí" and "No".
    QString asked;
    QString yes;
    QString no;
    // Polls instead of firing once, because the fit question only appears after the drop handling
    // ends, and that moment is unknown when the drop is sent.
    QTimer watch;

    explicit FitAnswer(Qt::Key key)
    {
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [this, key] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Only a box named fitBox is answered; any other modal box is left for other handlers,
            // and the timer keeps polling.
            if (!box || box->objectName() != QLatin1String("fitBox"))
                return;
            // Stops after the first match so the same answer is not sent twice. The timer is a
            // member, so it also stops when the FitAnswer goes out of scope, even if no box was
            // ever asked; asked then stays empty.
            watch.stop();
            asked = box->text();
            yes = box->defaultButton()->text();
            no = box->escapeButton()->text();
            // Return picks the default button ("Sí", reduce) and Escape the escape button ("No",
            // keep the size).
            QTest::keyClick(box, key);
        });
        watch.start();
    }
};

} // namespace

class CreateCharTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, and for every data row.
    void init()
    {
        m_failures.clear();
        // Failures are collected instead of being shown as boxes, so a test can count them and
        // read their kind and text without a modal dialog blocking it.
        ErrorBox::setPresenter([this](const Failure &failure) { m_failures << failure; });
        // The form's fields outlive the window (reopeningLoadsAfreshButKeepsTheLastPoint shows
        // LastX surviving an unload), so they are reset here to keep one test's last point out of
        // the next.
        form<CreateChar>().fields() = CreateChar::Fields{};
    }
    void cleanup()
    {
        // Closes the creator so the next test's show() builds a fresh window. The presenter is
        // then cleared so failures after the test are not appended to a list the next init empties
        // anyway.
        form<CreateChar>().unload();
        ErrorBox::setPresenter({});
    }

    // Opens the creator from the figure window's menu item named mCreateChar, and checks that a
    // second trigger reuses the open window.
    void figureWindowMenuShowsTheOneCreator()
    {
        const ProgramWindows windows([] {});
        Character *figure = form<Character>().show();
        QAction *item = figure->findChild<QAction *>(QStringLiteral("mCreateChar"));
        QVERIFY(item);
        item->trigger();
        CreateChar *window = form<CreateChar>().window();
        QVERIFY(window && window->isVisible());
        // One click on the canvas writes its two coordinate lines, so the count of 2 below shows
        // the second trigger neither rebuilt nor reset the window.
        click(window->findChild<TracingCanvas *>("Picture1"), {40, 20});
        item->trigger(); // while open: the same window, nothing reset
        QCOMPARE(form<CreateChar>().window(), window);
        QCOMPARE(window->findChild<OutlineList *>("List1")->model().lineCount(), 2);
        // The figure window is unloaded here, since cleanup only unloads the creator.
        form<Character>().unload();
    }

    void windowAtLoad()
    {
        CreateChar *window = form<CreateChar>().show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Creador de caracteres"));
        // The masked type is exactly Qt::Window, and the frameless flag is set on top of it, so
        // the window draws its own border and is resized by the arr grip.
        QCOMPARE(window->windowFlags() & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window->size(), QSize(499, 459));
        const QRect screen = window->screen()->geometry();
        // Centred on its screen at the load size: the offset is half the screen's spare width and
        // height, using integer division.
        QCOMPARE(window->pos(), screen.topLeft() + QPoint((screen.width() - 499) / 2, (screen.height() - 459) / 2));
        QCOMPARE(window->findChild<QLabel *>("Label1")->text(), QStringLiteral("Creador de caracteres"));
        QCOMPARE(window->findChild<QGroupBox *>("Frame1")->title(), QStringLiteral("Caracter"));
        QCOMPARE(window->findChild<QGroupBox *>("Frame2")->title(), QStringLiteral("Frame2"));
        QCOMPARE(window->findChild<QGroupBox *>("Frame3")->title(), QStringLiteral("Guardando"));
        QCOMPARE(window->findChild<QPushButton *>("Command1")->text(), QStringLiteral("Borrar"));
        QCOMPARE(window->findChild<QPushButton *>("Command2")->text(), QStringLiteral("Guardar"));
        auto *detectar = window->findChild<QPushButton *>("detectButton");
        auto *borrar = window->findChild<QPushButton *>("Command1");
        QCOMPARE(detectar->text(), QStringLiteral("Detectar"));
        // Detectar is checked to share Borrar's font, palette and style, so the added button looks
        // like the others.
        QCOMPARE(detectar->font(), borrar->font());
        QCOMPARE(detectar->palette(), borrar->palette());
        QCOMPARE(detectar->style(), borrar->style());
        auto *estado = window->findChild<QLabel *>("estado");
        QCOMPARE(estado->text(), CreateChar::welcomeText());
        // The status line fills its own light-grey background, which needs autoFillBackground in
        // addition to the palette colour.
        QCOMPARE(estado->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
        QVERIFY(estado->autoFillBackground());
        auto *arr = window->findChild<QLabel *>("arr");
        QCOMPARE(arr->cursor().shape(), Qt::SizeFDiagCursor);
        // The grip shows neither text nor picture; only its diagonal resize cursor marks it.
        QVERIFY(arr->pixmap().isNull() && arr->text().isEmpty());
        // The border of the load size.
        QCOMPARE(QColor(window->drawing().pixel(498, 200)), QColor(128, 128, 128));
        QCOMPARE(QColor(window->drawing().pixel(200, 458)), QColor(128, 128, 128));
    }

    // Every control where its stored layout puts it; the first re-layout, run when
    // the window is first displayed, has moved the status line and grown the canvas.
    void controlsAtTheirLayout_data()
    {
        // Expected geometries are relative to the named parent, so the row and the in-window row
        // for detectButton check the same control in two frames of reference.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Label1") << "Label1" << "CreateChar" << QRect(8, 8, 369, 17);
        QTest::newRow("Image1") << "Image1" << "CreateChar" << QRect(456, 8, 32, 32);
        QTest::newRow("Frame1") << "Frame1" << "CreateChar" << QRect(8, 40, 281, 366);
        QTest::newRow("Picture1") << "Picture1" << "Frame1" << QRect(16, 24, 249, 332);
        QTest::newRow("estado") << "estado" << "CreateChar" << QRect(8, 431, 439, 17);
        QTest::newRow("Frame2") << "Frame2" << "CreateChar" << QRect(296, 40, 153, 169);
        QTest::newRow("List1") << "List1" << "Frame2" << QRect(8, 16, 137, 121);
        QTest::newRow("Command1") << "Command1" << "Frame2" << QRect(8, 144, 57, 17);
        QTest::newRow("detectButton") << "detectButton" << "Frame2" << QRect(73, 144, 72, 17);
        // 369, 184 is Frame2's origin (296, 40) plus detectButton's place in Frame2 (73, 144).
        QTest::newRow("detectButton in the window") << "detectButton" << "CreateChar" << QRect(369, 184, 72, 17);
        QTest::newRow("Frame3") << "Frame3" << "CreateChar" << QRect(296, 216, 153, 177);
        QTest::newRow("Dir1") << "Dir1" << "Frame3" << QRect(8, 40, 137, 96);
        QTest::newRow("Drive1") << "Drive1" << "Frame3" << QRect(8, 16, 137, 21);
        QTest::newRow("Command2") << "Command2" << "Frame3" << QRect(8, 144, 57, 25);
        // The grip's 9 x 9 square sits at the bottom-right corner: 499 - 9 - 2 = 488 and 459 - 9 -
        // 2 = 448.
        QTest::newRow("arr") << "arr" << "CreateChar" << QRect(488, 448, 9, 9);
    }
    void controlsAtTheirLayout()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        CreateChar *window = form<CreateChar>().show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *control = window->findChild<QWidget *>(name);
        QVERIFY(control);
        // Placed within the named control, directly or through a picker of its own.
        QWidget *container = window->objectName() == parent ? window : window->findChild<QWidget *>(parent);
        QVERIFY(container && container->isAncestorOf(control));
        // Maps the control's origin into the container's coordinates, so controls nested deeper
        // (Drive1 and Dir1 inside Frame3) are measured against the named frame.
        QCOMPARE(QRect(control->mapTo(container, QPoint(0, 0)), control->size()), geometry);
    }

    // Tab goes through the controls in the order of their tab positions, the
    // canvas first.
    void tabOrder()
    {
        CreateChar *window = form<CreateChar>().show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *canvas = window->findChild<QWidget *>("Picture1");
        canvas->setFocus();
        QCOMPARE(window->focusWidget(), canvas);
        // The last entry is the canvas again, which checks that Tab wraps from Command2 back to
        // the start.
        for (const char *next : {"List1", "Command1", "detectButton", "Dir1", "Drive1", "Command2", "Picture1"}) {
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
            QCOMPARE(window->focusWidget()->objectName(), QLatin1String(next));
        }
    }

    void firstRelayoutKeepsExactValues()
    {
        CreateChar *window = form<CreateChar>().show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The layout keeps fractional pixel values instead of rounding them at each step; 431.2
        // and 439.2 are checked exactly, while the widgets sit at the rounded 431 and 439.
        QCOMPARE(window->layout().estadoTop, 431.2);
        QCOMPARE(window->layout().estadoWidth, 439.2);
        // Frame1's height is stored in fifteenths of a pixel: 5485 / 15 = 365.67, shown as 366 px,
        // and Picture1's 4975 / 15 = 331.67, shown as 332 px.
        QCOMPARE(window->layout().frame1Height * 15, 5485.0);
        QCOMPARE(window->layout().picture1Height, 4975.0);
        // The 249 x 332 canvas less its two-pixel border on each side leaves 245 x 328, the inner
        // area that the fit and save tests use.
        QCOMPARE(window->findChild<TracingCanvas *>("Picture1")->contentsRect().size(), QSize(245, 328));
    }

    // Every mouse button resizes through the grip, not only the left one.
    void gripDragResizes_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }
    void gripDragResizes()
    {
        QFETCH(int, button);
        const auto b = Qt::MouseButton(button);
        CreateChar *window = form<CreateChar>().show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *arr = window->findChild<QLabel *>("arr");
        sendMouse(arr, QEvent::MouseButtonPress, {4, 4}, b);
        // The first move, even without leaving the press point, already sizes the window from the
        // pointer: grip pixel (4, 4) sits at window (492, 452), giving 497 x 457. The move by
        // (100, 50) then gives 597 x 507.
        sendMouse(arr, QEvent::MouseMove, {4, 4}, b);
        QCOMPARE(window->size(), QSize(497, 457));
        sendMouse(arr, QEvent::MouseMove, {104, 54}, b);
        QCOMPARE(window->size(), QSize(597, 507));
        // The grip follows the new corner, 9 pixels in from each edge of 597 x 507.
        QCOMPARE(arr->geometry(), QRect(588, 498, 9, 9));
        QCOMPARE(window->findChild<QWidget *>("Frame1")->height(), 414); // (7605 - 1400) / 15 = 413.67
        // The button keeps its place inside Frame2; only the frames stretch with the window.
        QCOMPARE(window->findChild<QWidget *>("detectButton")->geometry(), QRect(73, 144, 72, 17));
        // Only the border at the new size is left.
        QCOMPARE(QColor(window->drawing().pixel(596, 300)), QColor(128, 128, 128));
        // The old border column and row are cleared to transparent, so the drawing holds one
        // border only, at the new size.
        QCOMPARE(window->drawing().pixel(498, 300), qRgba(0, 0, 0, 0));
        QCOMPARE(window->drawing().pixel(300, 458), qRgba(0, 0, 0, 0));
        sendMouse(arr, QEvent::MouseButtonRelease, {104, 54}, b);
        // The release ends the resize; the following buttonless move is checked to leave the size
        // alone.
        QCOMPARE(form<CreateChar>().fields().Resizing, Checked::False);
        sendMouse(arr, QEvent::MouseMove, {40, 40}, Qt::NoButton);
        QCOMPARE(window->size(), QSize(597, 507));
    }

    void tracingFillsTheList()
    {
        CreateChar *window = form<CreateChar>().show();
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        auto *list = window->findChild<OutlineList *>("List1");
        // A left click and a middle click each add an x, y pair of lines and draw from the last
        // point. The right click at (1, 1) writes the leading count 4, which is the number of
        // coordinate lines, and draws nothing.
        click(canvas, {40, 20});
        click(canvas, {60, 30}, Qt::MiddleButton);
        click(canvas, {1, 1}, Qt::RightButton);
        QCOMPARE(lines(list), QStringList({"4", "40", "20", "60", "30"}));
        // LastX and LastY are in fifteenths of a pixel: the middle click at (60, 30) gives 900 and
        // 450, and the right click leaves them unchanged.
        QCOMPARE(form<CreateChar>().fields().LastX, 900.0f);
        QCOMPARE(form<CreateChar>().fields().LastY, 450.0f);
        // The first click draws a zero-length segment at its own point (600, 300); the second runs
        // from there to (900, 450).
        QCOMPARE(canvas->document().outline().segments(), QList<QLineF>({{600, 300, 600, 300}, {600, 300, 900, 450}}));

        auto *estado = window->findChild<QLabel *>("estado");
        QTest::mouseMove(canvas, {30, 30});
        // Moving over the canvas replaces the status text with the drop hint.
        QCOMPARE(estado->text(), CreateChar::dropHintText());

        // Borrar empties the list but leaves LastX and the drawn segments as they were, so the
        // next click at (70, 30) starts a new list with just its own pair.
        window->findChild<QPushButton *>("Command1")->click();
        QCOMPARE(list->model().lineCount(), 0);
        QCOMPARE(form<CreateChar>().fields().LastX, 900.0f);
        QCOMPARE(canvas->document().outline().segments().size(), 2);
        click(canvas, {70, 30});
        QCOMPARE(lines(list), QStringList({"70", "30"}));
        QVERIFY(m_failures.isEmpty());
    }

    void fullListAddsAndDrawsNothing()
    {
        CreateChar *window = form<CreateChar>().show();
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        auto *list = window->findChild<OutlineList *>("List1");
        click(canvas, {10, 10});
        // Filled by presses on the same point, which leave the last point as it is.
        for (int i = list->model().lineCount(); i < 32766; i += 2)
            list->model().tracePoint(150, 150);
        const QList<QLineF> segmentsBefore = canvas->document().outline().segments();
        click(canvas, {100, 100});
        // A click needs two more lines, which do not fit; it is refused with a single ListFull
        // failure, and it draws nothing and leaves LastX at 10 x 15 = 150.
        QCOMPARE(m_failures.size(), 1);
        QCOMPARE(m_failures[0].kind(), Failure::Kind::ListFull);
        QCOMPARE(list->model().lineCount(), 32766);
        QCOMPARE(canvas->document().outline().segments(), segmentsBefore);
        QCOMPARE(form<CreateChar>().fields().LastX, 150.0f);
        // The right click adds only the one count line, "32766", in front, which still fits where
        // the two lines of a point did not, and it reports no new failure.
        click(canvas, {100, 100}, Qt::RightButton); // one line still fits
        QCOMPARE(list->model().lines().first(), QStringLiteral("32766"));
        QCOMPARE(m_failures.size(), 1);
    }

    void dropLoadsTheFirstFile()
    {
        QTemporaryDir dir;
        const QImage first = stripes({30, 20});
        QVERIFY(first.save(dir.filePath("first.png")));
        QVERIFY(stripes({5, 5}).save(dir.filePath("second.bmp")));
        CreateChar *window = form<CreateChar>().show();
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        click(canvas, {40, 20});
        // The click before the drop writes a list pair, which the drop must keep. Of the two
        // files, only the PNG, listed first, is loaded.
        drop(canvas, files({dir.filePath("first.png"), dir.filePath("second.bmp")}));
        QVERIFY(m_failures.isEmpty());
        // Compared after conversion to RGB32, the format stripes() uses, so only the pixel values
        // count and not the format the loader chose.
        QCOMPARE(canvas->document().picture().convertToFormat(QImage::Format_RGB32), first);
        // A new picture wipes the segments from view; the list keeps its lines.
        QVERIFY(canvas->document().outline().segments().isEmpty());
        QCOMPARE(window->findChild<OutlineList *>("List1")->model().lineCount(), 2);
    }

    // A dropped picture larger than the canvas's inner area (245 x 328) is offered
    // to be reduced to fit it whole; "Sí" (Return) reduces it, "No" (Escape) keeps it.
    void bigPictureIsOfferedToFit_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<QString>("answer"); // the key pressed on the box; "" when none is asked
        QTest::addColumn<QSize>("shown");
        // 245 / 980 = 0.25, so 490 high becomes 122.5, shown as 123; the tall row likewise has 328
        // / 1312 = 0.25, giving 75 x 328.
        QTest::newRow("big wide, Sí") << QSize(980, 490) << "Return" << QSize(245, 123);
        QTest::newRow("big wide, No") << QSize(980, 490) << "Escape" << QSize(980, 490);
        QTest::newRow("big tall, Sí") << QSize(300, 1312) << "Return" << QSize(75, 328);
        QTest::newRow("exactly fitting") << QSize(245, 328) << "" << QSize(245, 328);
        // One pixel too wide already triggers the question: 328 x 245 / 246 = 326.67 becomes 327.
        QTest::newRow("one pixel too wide, Sí") << QSize(246, 328) << "Return" << QSize(245, 327);
        QTest::newRow("one pixel too wide, No") << QSize(246, 328) << "Escape" << QSize(246, 328);
    }
    void bigPictureIsOfferedToFit()
    {
        QFETCH(QSize, pictureSize);
        QFETCH(QString, answer);
        QFETCH(QSize, shown);
        QTemporaryDir dir;
        const QImage picture = stripes(pictureSize);
        QVERIFY(picture.save(dir.filePath("photo.png")));
        CreateChar *window = form<CreateChar>().show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        // The view is zoomed before the drop so the check below can show that loading a picture
        // resets the zoom to 1.
        canvas->zoomIn({10, 10});

        // Built before the drop so its polling timer is already running when the box appears; with
        // no answer in the row, Return is armed but never used, and asked stays empty.
        FitAnswer fit(answer == "Escape" ? Qt::Key_Escape : Qt::Key_Return);
        drop(canvas, files({dir.filePath("photo.png")}));
        QVERIFY(m_failures.isEmpty());
        if (answer.isEmpty()) {
            QCOMPARE(fit.asked, QString());
        } else {
            QCOMPARE(fit.asked, QStringLiteral("La imagen mide %1 x %2 y el lienzo 245 x 328. ¿Reducirla para que quepa "
                                           "entera?")
                                .arg(pictureSize.width())
                                .arg(pictureSize.height()));
            QCOMPARE(fit.yes, QStringLiteral("Sí"));
            QCOMPARE(fit.no, QStringLiteral("No"));
        }
        QCOMPARE(canvas->document().picture().size(), shown);
        QCOMPARE(canvas->view().zoom(), 1);
        // The reduced picture is what a picture of that size would have been: at the
        // top-left, and what "Guardar" saves.
        const QImage expected = shown == pictureSize ? picture
                                                     : picture.scaled(shown, Qt::IgnoreAspectRatio,
                                                                      Qt::SmoothTransformation);
        QCOMPARE(canvas->document().picture().convertToFormat(QImage::Format_RGB32), expected);
        const QImage stored = canvas->document().storedImage();
        // Only the part both images cover is compared: the stored image and the picture may differ
        // in size, so the region is the shown size clipped to the stored size.
        QCOMPARE(stored.copy(QRect(QPoint(), shown.boundedTo(stored.size()))),
                 expected.copy(QRect(QPoint(), shown.boundedTo(stored.size()))));
    }

    // Ctrl+Z takes back the last step, Ctrl+Shift+Z and Ctrl+Y do it again.
    void stepsAreTakenBackAndRedone()
    {
        CreateChar *window = form<CreateChar>().show();
        // Waits for the window to be active, not just exposed, because the key shortcuts sent to
        // it need it to have focus.
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        auto *list = window->findChild<OutlineList *>("List1");
        click(canvas, {40, 20});
        click(canvas, {60, 30});
        click(canvas, {0, 0}, Qt::RightButton);
        // Two undos take back the right click's count line and then the second click, leaving the
        // first pair and its zero-length segment.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(lines(list), QStringList({"40", "20"}));
        QCOMPARE(canvas->document().outline().segments(), QList<QLineF>({{600, 300, 600, 300}}));
        QCOMPARE(form<CreateChar>().fields().LastX, 600.0f);
        QCOMPARE(form<CreateChar>().fields().LastY, 300.0f);
        // Both redo shortcuts are exercised, one each, to restore the two steps in order.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(lines(list), QStringList({"4", "40", "20", "60", "30"}));
        QCOMPARE(form<CreateChar>().fields().LastX, 900.0f);

        // "Borrar" goes back to 100 % and can be taken back too.
        canvas->zoomIn({10, 10});
        window->findChild<QPushButton *>("Command1")->click();
        QCOMPARE(canvas->view().zoom(), 1);
        QCOMPARE(list->model().lineCount(), 0);
        // A single undo restores the whole list that Borrar cleared.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(lines(list), QStringList({"4", "40", "20", "60", "30"}));
        QVERIFY(m_failures.isEmpty());
    }

    void browserDropLoadsThePictureItCarries()
    {
        // A browser offers the picture's web address and the picture itself, no file.
        const QImage picture = stripes({40, 30});
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
        auto *data = new QMimeData;
        data->setUrls({QUrl(QStringLiteral("https://example.org/foto.png"))});
        data->setHtml(QStringLiteral("<img src=\"https://example.org/foto.png\">"));
        data->setData(QStringLiteral("image/png"), png);
        CreateChar *window = form<CreateChar>().show();
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        drop(canvas, data);
        QVERIFY(m_failures.isEmpty());
        QCOMPARE(canvas->document().picture().convertToFormat(QImage::Format_RGB32), picture);
    }

    void failedDropChangesNothing_data()
    {
        QTest::addColumn<QString>("carried");
        QTest::addColumn<Failure::Kind>("kind");
        // An empty carried value means a drop with text only and no URL.
        QTest::newRow("text only") << "" << Failure::Kind::NoFileDropped;
        QTest::newRow("web address alone") << "https://example.org/foto.jpg" << Failure::Kind::NoFileDropped;
        QTest::newRow("not a picture") << "notes.txt" << Failure::Kind::BadPicture;
        QTest::newRow("missing file") << "gone.bmp" << Failure::Kind::FileNotFound;
        QTest::newRow("folder") << "carpeta" << Failure::Kind::BadPicture;
    }
    void failedDropChangesNothing()
    {
        QFETCH(QString, carried);
        QFETCH(Failure::Kind, kind);
        QTemporaryDir dir;
        // Set up as the starting state: a loaded picture, a text file, and a folder, all in the
        // temporary directory.
        QVERIFY(stripes({8, 8}).save(dir.filePath("old.bmp")));
        QFile notes(dir.filePath("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("hola") == 4);
        notes.close();
        QVERIFY(QDir(dir.path()).mkdir("carpeta"));
        CreateChar *window = form<CreateChar>().show();
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        // An earlier good drop and click fix the state that the failed drop must leave alone: this
        // picture, its segment, the list pair and LastX 600.
        drop(canvas, files({dir.filePath("old.bmp")}));
        click(canvas, {40, 20});
        const QImage picture = canvas->document().picture();
        const QList<QLineF> segments = canvas->document().outline().segments();
        auto *data = new QMimeData;
        if (carried.startsWith("https:"))
            data->setUrls({QUrl(carried)});
        else if (!carried.isEmpty())
            data->setUrls({QUrl::fromLocalFile(dir.filePath(carried))});
        // Every row also carries text, so the text-only row differs from the others only by having
        // no URL.
        data->setText(QStringLiteral("texto"));
        drop(canvas, data);
        QCOMPARE(m_failures.size(), 1);
        QCOMPARE(m_failures[0].kind(), kind);
        // Each says in Spanish what was dropped instead of a picture.
        const QString said = m_failures[0].userText();
        if (carried.startsWith("https:"))
            QVERIFY2(said.contains(carried) && said.contains(QStringLiteral("dirección web")), qPrintable(said));
        if (carried == "carpeta")
            QVERIFY2(said.contains(QStringLiteral("Es una carpeta")), qPrintable(said));
        // No override cursor is left behind, so a busy cursor set during loading was taken down on
        // the failure path too.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(canvas->document().picture(), picture);
        QCOMPARE(canvas->document().outline().segments(), segments);
        QCOMPARE(lines(window->findChild<OutlineList *>("List1")), QStringList({"40", "20"}));
        QCOMPARE(form<CreateChar>().fields().LastX, 600.0f);
    }

    void savesTheFigure_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        // The larger picture is kept at its size by the Escape answer below and saved cropped to
        // the canvas; the smaller one is saved onto the canvas background.
        QTest::newRow("larger than the canvas") << QSize(400, 500);
        QTest::newRow("smaller than the canvas") << QSize(50, 40);
    }
    void savesTheFigure()
    {
        QFETCH(QSize, pictureSize);
        QTemporaryDir dir;
        const QImage picture = stripes(pictureSize);
        QVERIFY(picture.save(dir.filePath("photo.bmp")));
        QVERIFY(QDir(dir.path()).mkdir("figura"));
        const QString folder = dir.filePath("figura");
        CreateChar *window = form<CreateChar>().show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        // Built before the drop; for the 50 x 40 row no question is asked and the watcher just
        // runs out with the test.
        FitAnswer keepItsSize(Qt::Key_Escape); // a larger picture is saved cut to the canvas
        drop(canvas, files({dir.filePath("photo.bmp")}));
        click(canvas, {40, 20});
        click(canvas, {60, 30});
        click(canvas, {0, 0}, Qt::RightButton);
        // Sets the save folder through the folder list, which is where Guardar takes its
        // destination from.
        window->findChild<FolderList *>("Dir1")->setPath(folder);

        BoxAnswer answer;
        answer.expect();
        // Guardar confirms with one information box with no title; the box is answered by
        // BoxAnswer and shows no failure.
        window->findChild<QPushButton *>("Command2")->click();
        QVERIFY(m_failures.isEmpty());
        QVERIFY(answer.seen);
        QCOMPARE(answer.text, QStringLiteral("Caracter guardado satisfactoriamente."));
        QCOMPARE(answer.title, QString());
        QCOMPARE(answer.icon, QMessageBox::Information);
        QCOMPARE(answer.buttons, 1);

        QFile outline(folder + "/area.dat");
        QVERIFY(outline.open(QIODevice::ReadOnly));
        // The list is saved line by line with CRLF endings: the count 4 and then the two clicked
        // pairs.
        QCOMPARE(outline.readAll(), QByteArray("4\r\n40\r\n20\r\n60\r\n30\r\n"));
        const QImage saved = QImage(folder + "/image.bmp").convertToFormat(QImage::Format_RGB32);
        // The saved image is always the canvas's 245 x 328 inner area, whatever the picture's own
        // size.
        QCOMPARE(saved.size(), QSize(245, 328));
        const QRgb background = canvas->palette().color(canvas->backgroundRole()).rgb();
        // (49, 39) is the last pixel of the 50 x 40 picture and (50, 25) just past it; for the 400
        // x 500 picture, (244, 327) is the canvas's last pixel, still inside the picture.
        for (const QPoint &p : {QPoint(0, 0), QPoint(40, 20), QPoint(50, 25), QPoint(49, 39), QPoint(244, 327),
                                QPoint(100, 10), QPoint(10, 300)}) {
            const QRgb expected = picture.rect().contains(p) ? picture.pixel(p) : background;
            QCOMPARE(QColor(saved.pixel(p)), QColor(expected));
        }
        // Saving leaves the five list lines in place.
        QCOMPARE(window->findChild<OutlineList *>("List1")->model().lineCount(), 5);
    }

    void failedSaveKeepsEverything_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<Failure::Kind>("kind");
        QTest::newRow("folder removed after it was chosen") << "removed" << Failure::Kind::FolderNotFound;
        QTest::newRow("a folder named area.dat") << "area.dat" << Failure::Kind::WriteFailed;
    }
    void failedSaveKeepsEverything()
    {
        QFETCH(QString, fault);
        QFETCH(Failure::Kind, kind);
        QTemporaryDir dir;
        const QString folder = dir.filePath("figura");
        // mkpath here creates a folder named area.dat, so writing the list file there fails. The
        // old image.bmp written below lets the test check that nothing was overwritten.
        QVERIFY(QDir().mkpath(folder + "/area.dat"));
        QFile old(folder + "/image.bmp");
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        CreateChar *window = form<CreateChar>().show();
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        click(canvas, {40, 20});
        window->findChild<FolderList *>("Dir1")->setPath(folder);
        // In the removed row the folder is deleted after Dir1 was set to it, so the save finds its
        // destination gone.
        if (fault == "removed")
            QVERIFY(QDir(folder).removeRecursively());

        BoxAnswer answer;
        answer.expect();
        window->findChild<QPushButton *>("Command2")->click();
        // A failed save shows no success box; it reports one failure whose text names the folder.
        QVERIFY(!answer.seen);
        QCOMPARE(m_failures.size(), 1);
        QCOMPARE(m_failures[0].kind(), kind);
        QVERIFY(m_failures[0].userText().contains(folder));
        if (fault != "removed") {
            // The folder still holds exactly the same two entries, and image.bmp still contains
            // "old", so the image was not written before the list failed.
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList({"area.dat", "image.bmp"}));
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
        QCOMPARE(lines(window->findChild<OutlineList *>("List1")), QStringList({"40", "20"}));
    }

    // "Detectar" writes the list as if the outline had been clicked and the right
    // button pressed, draws it and leaves the last point where a click would.
    void detectFillsTheList_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<bool>("roughClicks");
        QTest::addColumn<bool>("photo"); // no model here: the hint that it finds figures in photos
        // A picture that fits the canvas, the figure some 70 pixels wide: a pixel's
        // tolerance costs more here than on the larger pictures whose figures the
        // detector's own test measures.
        const QSize size(200, 250);
        QTest::newRow("cut-out") << SceneKit::make(SceneKit::cutOutPerson(size)).picture << false << false;
        // The rough row replaces the list with points clicked roughly around the figure and closes
        // it with a right click, so detection works within those points; the other rows detect on
        // the whole picture.
        QTest::newRow("photo, rough clicks") << SceneKit::make(SceneKit::personOnLeaves(size)).picture << true << true;
        QTest::newRow("photo alone") << SceneKit::make(SceneKit::personOnLeaves(size)).picture << false << true;
    }
    void detectFillsTheList()
    {
        QFETCH(QImage, picture);
        QFETCH(bool, roughClicks);
        QFETCH(bool, photo);
        QTemporaryDir dir;
        QVERIFY(picture.save(dir.filePath("figura.png")));
        CreateChar *window = form<CreateChar>().show();
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        auto *list = window->findChild<OutlineList *>("List1");
        drop(canvas, files({dir.filePath("figura.png")}));
        // The stray click is in the list when detection starts, in the rows without rough clicks,
        // which shows that detection replaces the list instead of adding to it.
        click(canvas, {240, 320}); // a stray click, far from the figure
        if (roughClicks) {
            list->model().clearList();
            for (const QPoint &point : SceneKit::make(SceneKit::personOnLeaves(picture.size())).rough)
                click(canvas, point);
            click(canvas, {0, 0}, Qt::RightButton);
        }
        auto *estado = window->findChild<QLabel *>("estado");
        // The status text from before detection, which the cut-out row expects to see again
        // afterwards.
        const QString status = estado->text();

        // While it works the window answers, saying what it does.
        auto *detectButton = window->findChild<QPushButton *>("detectButton");
        detectButton->click();
        // Checked right after the click without waiting: the button is already disabled and the
        // busy cursors are up, so detection has not blocked the event loop.
        QVERIFY(!detectButton->isEnabled());
        QCOMPARE(estado->text(), QStringLiteral("Buscando la figura en la imagen..."));
        QCOMPARE(window->cursor().shape(), Qt::BusyCursor);
        QCOMPARE(canvas->cursor().shape(), Qt::BusyCursor);
        QTRY_VERIFY_WITH_TIMEOUT(detectButton->isEnabled(), 60000);
        QVERIFY(m_failures.isEmpty());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // Photos end with the hint about the model, since no model is installed here; the cut-out
        // gets its earlier status back.
        QCOMPARE(estado->text(), photo ? QStringLiteral("El modelo (./scripts/model) encuentra mejor las figuras en fotos.")
                                       : status);
        // The canvas goes back to its crosshair once the busy state ends.
        QCOMPARE(canvas->cursor().shape(), Qt::CrossCursor);
        const QStringList written = list->model().lines();
        // At least the count line plus three points (7 lines), and always an odd number, because
        // the count comes first and points take two lines each.
        QVERIFY(written.size() >= 7 && written.size() % 2 == 1);
        QCOMPARE(written.first(), QString::number(written.size() - 1));
        const QPolygon outline = OutlineListLines::tracedPoints(written);
        // tracedPoints reads the pairs after the count line, so the number of points times two
        // matches the lines after the first.
        QCOMPARE(outline.size() * 2, written.size() - 1);
        const double measured =
            SceneKit::intersectionOverUnion(SceneKit::make(SceneKit::personOnLeaves(picture.size())).figure,
                                            EvenOddRegion::of(outline, QRect(QPoint(0, 0), picture.size())));
        // The detected outline is filled with the even-odd rule inside the picture's rectangle and
        // compared with the known figure mask; an overlap of 0.93 or more passes.
        QVERIFY2(measured >= 0.93, qPrintable(QString::number(measured)));
        QCOMPARE(QPointF(form<CreateChar>().fields().LastX, form<CreateChar>().fields().LastY),
                 QPointF(outline.last() * 15));
        // The outline is drawn as clicking would draw it, in place of the earlier segments.
        QList<QLineF> drawn;
        for (qsizetype i = 1; i < outline.size(); ++i)
            drawn << QLineF(outline[i - 1] * 15, outline[i] * 15);
        QCOMPARE(canvas->document().outline().segments(), drawn);
        // The next click goes on from the last point, as after a click.
        click(canvas, {5, 5});
        QCOMPARE(list->model().lineCount(), written.size() + 2);
        QCOMPARE(canvas->document().outline().segments().last(), QLineF(outline.last() * 15, QPointF(75, 75)));
    }

    // One Ctrl+Z takes the whole detection back: the list, the segments and the
    // last point as they were; Ctrl+Y brings it back.
    void detectionIsOneStep()
    {
        QTemporaryDir dir;
        QVERIFY(SceneKit::make(SceneKit::cutOutPerson({200, 250})).picture.save(dir.filePath("figura.png")));
        CreateChar *window = form<CreateChar>().show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        auto *list = window->findChild<OutlineList *>("List1");
        drop(canvas, files({dir.filePath("figura.png")}));
        // Two clicks put two steps on the undo stack before detection, so the test can check that
        // detection adds exactly one.
        click(canvas, {40, 20});
        click(canvas, {60, 30});
        const QList<QLineF> segmentsBefore = canvas->document().outline().segments();
        detect(window);
        const QStringList found = list->model().lines();
        const QList<QLineF> foundSegments = canvas->document().outline().segments();
        const QPointF foundLast(form<CreateChar>().fields().LastX, form<CreateChar>().fields().LastY);
        // More than 7 lines, meaning more than three points were found.
        QVERIFY(found.size() > 7);

        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(lines(list), QStringList({"40", "20", "60", "30"}));
        QCOMPARE(canvas->document().outline().segments(), segmentsBefore);
        // Undo restores LastX and LastY from before detection (the (60, 30) click, times 15), not
        // just the list.
        QCOMPARE(form<CreateChar>().fields().LastX, 900.0f);
        QCOMPARE(form<CreateChar>().fields().LastY, 450.0f);

        QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(list->model().lines(), found);
        QCOMPARE(canvas->document().outline().segments(), foundSegments);
        QCOMPARE(QPointF(form<CreateChar>().fields().LastX, form<CreateChar>().fields().LastY), foundLast);
        // The clicks before it are steps of their own.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(lines(list), QStringList({"40", "20"}));
        QVERIFY(m_failures.isEmpty());
    }

    void detectFindsNothing_data()
    {
        QTest::addColumn<QImage>("picture");
        // The three rows give no picture, a fully transparent one and a single plain colour; none
        // has a figure for colour detection to find.
        QImage clear(120, 90, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        QImage plain(120, 90, QImage::Format_RGB32);
        plain.fill(qRgb(90, 140, 60));
        QTest::newRow("no picture") << QImage();
        QTest::newRow("all transparent") << clear;
        QTest::newRow("one plain colour") << plain;
    }
    void detectFindsNothing()
    {
        QFETCH(QImage, picture);
        QTemporaryDir dir;
        CreateChar *window = form<CreateChar>().show();
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        if (!picture.isNull()) {
            QVERIFY(picture.save(dir.filePath("nada.png")));
            drop(canvas, files({dir.filePath("nada.png")}));
        }
        // The click's pair, its segment and LastX 600, 300 must all come through the empty
        // detection unchanged.
        click(canvas, {40, 20});
        const QList<QLineF> segments = canvas->document().outline().segments();
        detect(window);
        QVERIFY(m_failures.isEmpty());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(window->findChild<QLabel *>("estado")->text(),
                 QStringLiteral("No se encontró ninguna figura en la imagen."));
        QCOMPARE(lines(window->findChild<OutlineList *>("List1")), QStringList({"40", "20"}));
        QCOMPARE(canvas->document().outline().segments(), segments);
        QCOMPARE(form<CreateChar>().fields().LastX, 600.0f);
        QCOMPARE(form<CreateChar>().fields().LastY, 300.0f);
    }

    // A detection whose picture or list changes while it works, or whose window
    // closes, is dropped: the list never changes behind the user's back.
    void detectionDroppedOnChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("left"); // the list once it is over
        // Each row gives the list left once the change is done: the drop keeps both pairs, the
        // click adds "5", "6", and the undo takes back the second click.
        QTest::newRow("a new picture dropped") << "drop" << QStringList({"40", "20", "60", "30"});
        QTest::newRow("Borrar") << "Borrar" << QStringList();
        QTest::newRow("a click on the canvas") << "click" << QStringList({"40", "20", "60", "30", "5", "6"});
        QTest::newRow("Ctrl+Z") << "Ctrl+Z" << QStringList({"40", "20"});
        QTest::newRow("the creator closed") << "close" << QStringList();
    }
    void detectionDroppedOnChange()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, left);
        QTemporaryDir dir;
        // The 245 x 328 photo fills the canvas exactly, so no fit question interrupts the drop,
        // and detection on a photo runs long enough for the change below to come first.
        QVERIFY(SceneKit::make(SceneKit::personOnLeaves({245, 328})).picture.save(dir.filePath("foto.png")));
        QVERIFY(SceneKit::make(SceneKit::cutOutPerson({100, 100})).picture.save(dir.filePath("otra.png")));
        CreateChar *window = form<CreateChar>().show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        auto *list = window->findChild<OutlineList *>("List1");
        auto *estado = window->findChild<QLabel *>("estado");
        drop(canvas, files({dir.filePath("foto.png")}));
        click(canvas, {40, 20});
        click(canvas, {60, 30});
        const QString status = estado->text();
        auto *detectar = window->findChild<QPushButton *>("detectButton");
        detectar->click();
        // Confirms that detection is running before the change is made.
        QVERIFY(!detectar->isEnabled());

        if (change == "drop")
            drop(canvas, files({dir.filePath("otra.png")}));
        else if (change == "Borrar")
            window->findChild<QPushButton *>("Command1")->click();
        else if (change == "click")
            click(canvas, {5, 6});
        else if (change == "Ctrl+Z")
            QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        else
            QTest::mouseClick(window->findChild<QLabel *>("Image1"), Qt::LeftButton, {}, {5, 5});

        // Delivers the posted events and then runs the event loop, so deferred handling triggered
        // by the change, such as a close or a cancellation, has happened before the checks.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(m_failures.isEmpty());
        if (change == "close") {
            // After the close, the form unloads, the helper is gone and the fields still hold the
            // last click's 900, as the reopen test expects.
            QTRY_VERIFY(!form<CreateChar>().isLoaded());
            QCOMPARE(childProcesses(), QStringList());
            QCOMPARE(form<CreateChar>().fields().LastX, 900.0f);
            return;
        }
        // The helper has been ended at once.
        QCOMPARE(childProcesses(), QStringList());
        QCOMPARE(lines(list), left);
        QVERIFY(detectar->isEnabled());
        QCOMPARE(estado->text(), status);
        // Plain arrow on the window again, so the busy cursor is cleared on the cancel path.
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    }

    // Shift + drag and Ctrl + drag paint strokes; with a key held, a click is
    // still a point. A stroke where the list holds the outline "Detectar"
    // found, or while it looks for one, sends detection again with every
    // stroke and the points the outline was found within; over points clicked
    // by hand it sends nothing. "Borrar" and a new picture wipe the strokes.
    void strokeDetectsAgain()
    {
        using Side = OutlineDetection::Stroke::Side;
        QTemporaryDir dir;
        // Keeps each request it is sent, and never answers.
        DetectionHelper::setProgram(standInHelper(dir, "exec cat > \"${0%/*}/request.$$\""));
        // Puts back the default helper program on every exit from the test, failures included.
        const auto restore = qScopeGuard([] { DetectionHelper::setProgram({}); });
        QVERIFY(stripes({200, 250}).save(dir.filePath("figura.png")));
        CreateChar *window = form<CreateChar>().show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        auto *list = window->findChild<OutlineList *>("List1");
        auto *detectar = window->findChild<QPushButton *>("detectButton");
        CreatorDocument &document = canvas->document();
        drop(canvas, files({dir.filePath("figura.png")}));
        click(canvas, {20, 20});
        // With Shift or Ctrl held, a click without movement is still an ordinary point, so the
        // list holds three clicked points and no strokes.
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(150, 30) + QPoint(2, 2));
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier, QPoint(100, 200) + QPoint(2, 2));
        const QPolygon clicked({QPoint(20, 20), QPoint(150, 30), QPoint(100, 200)});
        // mid(1) drops the count line that outlineLines puts first, since no right click has
        // written one.
        QCOMPARE(lines(list), OutlineListLines::outlineLines(clicked).mid(1));

        // A Shift drag paints a figure stroke 10 wide. Over hand-clicked points nothing is sent:
        // the button stays enabled and no helper starts.
        dragOver(canvas, {40, 60}, {80, 60}, Qt::ShiftModifier);
        QCOMPARE(document.strokes().size(), 1);
        QCOMPARE(document.strokes()[0].side, Side::Figure);
        QCOMPARE(document.strokes()[0].width, 10.0);
        QVERIFY(detectar->isEnabled());
        QCOMPARE(childProcesses(), QStringList());

        // Marks the list as holding a found outline, which is the state in which a stroke triggers
        // detection again.
        document.putFoundOutline({QPoint(30, 30), QPoint(140, 40), QPoint(90, 180)});
        dragOver(canvas, {60, 100}, {60, 140}, Qt::ControlModifier);
        QVERIFY(!detectar->isEnabled());
        // The helper writes its request asynchronously, so the test polls until one whole request
        // file can be read.
        QTRY_COMPARE(keptRequests(dir).size(), 1);
        const OutlineDetection::Request sent = keptRequests(dir).first();
        QCOMPARE(sent.strokes, document.strokes());
        QCOMPARE(sent.strokes.size(), 2);
        QCOMPARE(sent.strokes[1].side, Side::Background);
        // The request carries every stroke so far, the points the outline was found within (the
        // three clicked ones), and the stored canvas image.
        QCOMPARE(sent.rough, clicked);
        QCOMPARE(sent.stored, document.storedImage());

        // While it looks, a stroke sends it again, the first helper ended.
        dragOver(canvas, {120, 100}, {120, 60}, Qt::ShiftModifier);
        QTRY_COMPARE(keptRequests(dir).size(), 2);
        // One helper left running: the second stroke ended the first, and the sorted stroke counts
        // show that the two requests carried 2 and 3 strokes.
        QCOMPARE(childProcesses().size(), 1);
        QList<qsizetype> strokesSent;
        for (const OutlineDetection::Request &request : keptRequests(dir))
            strokesSent << request.strokes.size();
        std::sort(strokesSent.begin(), strokesSent.end());
        QCOMPARE(strokesSent, QList<qsizetype>({2, 3}));

        // Ctrl+Z takes the stroke back, and the detection with it.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(document.strokes().size(), 2);
        QCOMPARE(childProcesses(), QStringList());
        QVERIFY(detectar->isEnabled());
        // Borrar wipes the strokes, undo brings both back, and a new drop wipes them again without
        // sending another request; the count stays at two.
        window->findChild<QPushButton *>("Command1")->click();
        QCOMPARE(document.strokes().size(), 0);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(document.strokes().size(), 2);
        drop(canvas, files({dir.filePath("figura.png")}));
        QCOMPARE(document.strokes().size(), 0);
        QCOMPARE(keptRequests(dir).size(), 2);
        QVERIFY(m_failures.isEmpty());
    }

    // Where the salient-object model is installed, "Detectar" marks the figure
    // with it (here a small network that takes strong red for figure, where
    // colours alone find nothing in one plain colour); the network read once
    // is kept while the creator is open and freed when it closes.
    void detectWithTheNetwork()
    {
        QTemporaryDir data;
        QTemporaryDir dir;
        // The model is placed where the program looks for it under XDG_DATA_HOME, which is pointed
        // at a temporary directory below and restored by the guard.
        const QString model = data.filePath(QStringLiteral("quelvarino/modelo/isnet.onnx"));
        QVERIFY(QDir().mkpath(QFileInfo(model).path()));
        QVERIFY(QFile::copy(QStringLiteral(SALIENT_TEST_MODELS "/mask.onnx"), model));
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataHome); });
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        QImage red(120, 90, QImage::Format_RGB32);
        // A single colour, so colour detection alone would find nothing (see detectFindsNothing);
        // the whole-picture outline can only come from the network.
        red.fill(qRgb(220, 90, 200));
        QVERIFY(red.save(dir.filePath("roja.png")));
        // Count 8 and then the four corners of the 120 x 90 picture, (0, 0), (0, 90), (120, 90)
        // and (120, 0), which is the outline of a mask covering everything.
        const QStringList wholePicture({"8", "0", "0", "0", "90", "120", "90", "120", "0"});

        CreateChar *window = form<CreateChar>().show();
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        auto *list = window->findChild<OutlineList *>("List1");
        drop(canvas, files({dir.filePath("roja.png")}));
        detect(window);
        QCOMPARE(lines(list), wholePicture);
        // Within the traced points only.
        window->findChild<QPushButton *>("Command1")->click();
        // Three clicks set a triangle; the network's result is kept within those traced points, so
        // the found outline's box runs from (10, 10) up to just past (60, 60).
        click(canvas, {10, 10});
        click(canvas, {60, 10});
        click(canvas, {10, 60});
        detect(window);
        const QStringList foundLines = lines(list);
        const QPolygon found = OutlineListLines::tracedPoints(foundLines);
        QCOMPARE(foundLines.first().toInt(), 2 * found.size());
        QCOMPARE(found.boundingRect(), QRect(QPoint(10, 10), QPoint(61, 61)));

        // The model file is deleted, but the next detection still finds the whole picture, because
        // the network already read stays in memory while the creator is open.
        QVERIFY(QFile::remove(model));
        window->findChild<QPushButton *>("Command1")->click();
        detect(window);
        QCOMPARE(lines(list), wholePicture);

        // Closing frees the network and leaves no process; after reopening, the model file is
        // gone, so detection falls back to colours and finds nothing.
        form<CreateChar>().unload();
        QCOMPARE(childProcesses(), QStringList());
        window = form<CreateChar>().show();
        drop(window->findChild<TracingCanvas *>("Picture1"), files({dir.filePath("roja.png")}));
        detect(window);
        QCOMPARE(lines(window->findChild<OutlineList *>("List1")), QStringList());
        QCOMPARE(window->findChild<QLabel *>("estado")->text(),
                 QStringLiteral("No se encontró ninguna figura en la imagen."));
        QVERIFY(m_failures.isEmpty());
    }

    // Whatever the helper does wrong, the status line says so in one sentence
    // (no path), the list stays as it was, no helper is left running, and the
    // next press starts the real helper afresh.
    void detectHelperFails_data()
    {
        // An empty script makes the test point the program at a path where no file exists, which
        // is the row where starting fails.
        QTest::addColumn<QByteArray>("helper"); // the stand-in's script; empty: no program there
        QTest::addColumn<QString>("said");
        const QString interrupted = QStringLiteral("La detección de la figura se interrumpió por un fallo.");
        const QString nonsense = QStringLiteral("La detección de la figura dio una respuesta no válida.");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("No se pudo iniciar la detección de la figura.");
        QTest::newRow("killed mid-pass") << QByteArray("head -c 4 >/dev/null\nkill -KILL $$") << interrupted;
        QTest::newRow("ended without answering") << QByteArray("head -c 4 >/dev/null\nexit 0") << interrupted;
        QTest::newRow("nonsense answer") << QByteArray("head -c 4 >/dev/null\nprintf '\\000\\000\\000\\005hello'\nexec sleep 60")
                                         << nonsense;
        QTest::newRow("oversized answer") << QByteArray("head -c 4 >/dev/null\nprintf '\\177\\377\\377\\377'\nexec sleep 60")
                                          << nonsense;
        QTest::newRow("no answer") << QByteArray("exec sleep 60")
                                   << QStringLiteral("La detección de la figura no respondió a tiempo.");
    }
    void detectHelperFails()
    {
        QFETCH(QByteArray, helper);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString program = helper.isEmpty() ? dir.filePath(QStringLiteral("quelvarino-detectar"))
                                                 : standInHelper(dir, helper);
        QVERIFY(!program.isEmpty());
        DetectionHelper::setProgram(program);
        // Shortens the time the program waits for an answer, and the guard below puts back both
        // the program and the answer time.
        DetectionHelper::setAnswerTime(std::chrono::milliseconds(300));
        const auto restore = qScopeGuard([] {
            DetectionHelper::setProgram({});
            DetectionHelper::setAnswerTime({});
        });
        QVERIFY(SceneKit::make(SceneKit::cutOutPerson({200, 250})).picture.save(dir.filePath("figura.png")));
        CreateChar *window = form<CreateChar>().show();
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        auto *list = window->findChild<OutlineList *>("List1");
        auto *estado = window->findChild<QLabel *>("estado");
        drop(canvas, files({dir.filePath("figura.png")}));
        click(canvas, {40, 20});
        const QString status = estado->text();

        detect(window);
        // Helper faults are shown in the status line only, never as failure boxes, so m_failures
        // stays empty.
        QVERIFY(m_failures.isEmpty());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(estado->text(), said);
        QCOMPARE(lines(list), QStringList({"40", "20"}));
        QCOMPARE(canvas->document().outline().segments().size(), 1);
        QCOMPARE(form<CreateChar>().fields().LastX, 600.0f);
        // Whatever the fault, no helper process is left running afterwards.
        QCOMPARE(childProcesses(), QStringList());

        // The status line goes back to what it said before the failure.
        DetectionHelper::setProgram({});
        DetectionHelper::setAnswerTime({});
        detect(window);
        QCOMPARE(estado->text(), status);
        QVERIFY(list->model().lineCount() > 7);
    }

    // A damaged model is named in the status line with the way to prepare it
    // again; the outline found by colours is still put in.
    void detectWithADamagedModel()
    {
        QTemporaryDir data;
        QTemporaryDir dir;
        const QString model = data.filePath(QStringLiteral("quelvarino/modelo/isnet.onnx"));
        QVERIFY(QDir().mkpath(QFileInfo(model).path()));
        QFile garbage(model);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // 4096 bytes of one repeated value, which cannot be read as a model.
        garbage.write(QByteArray(4096, '\x5a'));
        garbage.close();
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataHome); });
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        QVERIFY(SceneKit::make(SceneKit::personOnLeaves({200, 250})).picture.save(dir.filePath("foto.png")));

        CreateChar *window = form<CreateChar>().show();
        drop(window->findChild<TracingCanvas *>("Picture1"), files({dir.filePath("foto.png")}));
        detect(window);
        // The status names the unreadable model and how to reinstall it, while the list still gets
        // the outline found by colours.
        QCOMPARE(window->findChild<QLabel *>("estado")->text(),
                 QStringLiteral("Modelo ilegible: se buscó por colores. Reinstálelo con ./scripts/model."));
        QVERIFY(window->findChild<OutlineList *>("List1")->model().lineCount() > 7);
        QVERIFY(m_failures.isEmpty());
    }

    // Without the model, the hint that it finds figures in photos is given
    // once each time the creator is opened, and only for a photo.
    void modelHintOncePerOpening()
    {
        QTemporaryDir dir;
        QVERIFY(SceneKit::make(SceneKit::cutOutPerson({200, 250})).picture.save(dir.filePath("figura.png")));
        QVERIFY(SceneKit::make(SceneKit::personOnLeaves({200, 250})).picture.save(dir.filePath("foto.png")));
        const QString hint = QStringLiteral("El modelo (./scripts/model) encuentra mejor las figuras en fotos.");
        // Two openings, to show the hint is given again after a close and reopen.
        for (int opening = 0; opening < 2; ++opening) {
            CreateChar *window = form<CreateChar>().show();
            auto *canvas = window->findChild<TracingCanvas *>("Picture1");
            auto *estado = window->findChild<QLabel *>("estado");
            const QString status = estado->text();
            drop(canvas, files({dir.filePath("figura.png")}));
            // The cut-out gives no hint, the photo gives it once, and a second detection on the
            // same photo within the same opening does not repeat it, so the earlier status comes
            // back.
            detect(window);
            QCOMPARE(estado->text(), status);
            drop(canvas, files({dir.filePath("foto.png")}));
            detect(window);
            QCOMPARE(estado->text(), hint);
            detect(window);
            QCOMPARE(estado->text(), status);
            form<CreateChar>().unload();
            QCOMPARE(childProcesses(), QStringList());
        }
    }

    // A picture larger than the canvas and kept at its own size is looked at only
    // as far as the canvas shows it, as "Guardar" saves it: the outline never
    // reaches past the stored image (its right and bottom edges included, where
    // the figure reaches them).
    void detectStaysOnTheCanvas_data()
    {
        QTest::addColumn<QImage>("picture");
        // The figure runs past the canvas's right and bottom edges.
        QTest::newRow("cut-out") << SceneKit::make(SceneKit::cutOutPerson({400, 640})).picture;
        // A small figure on the canvas, a large one beyond it.
        QImage photo = SceneKit::make(SceneKit::personOnLeaves({600, 700})).picture;
        QPainter painter(&photo);
        painter.drawImage(20, 20, SceneKit::make(SceneKit::personOnLeaves({200, 280}, 11)).picture);
        painter.end();
        QTest::newRow("photo") << photo;
    }
    void detectStaysOnTheCanvas()
    {
        QFETCH(QImage, picture);
        QTemporaryDir dir;
        QVERIFY(picture.save(dir.filePath("grande.png")));
        CreateChar *window = form<CreateChar>().show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        // Escape keeps the picture at its own size, which the size check after the drop confirms.
        FitAnswer fit(Qt::Key_Escape);
        drop(canvas, files({dir.filePath("grande.png")}));
        QCOMPARE(canvas->document().picture().size(), picture.size());

        detect(window);
        QVERIFY(m_failures.isEmpty());
        const QPolygon outline = OutlineListLines::tracedPoints(window->findChild<OutlineList *>("List1")->model().lines());
        QVERIFY(outline.size() >= 3);
        const QSize stored = canvas->document().storedImage().size();
        // The stored image is the canvas's 245 x 328 area even though the picture is larger.
        QCOMPARE(stored, QSize(245, 328));
        for (const QPoint &point : outline)
            QVERIFY2(QRect(QPoint(0, 0), stored + QSize(1, 1)).contains(point),
                     qPrintable(QStringLiteral("%1, %2").arg(point.x()).arg(point.y())));
    }

    void reopeningLoadsAfreshButKeepsTheLastPoint()
    {
        QTemporaryDir dir;
        CreateChar *window = form<CreateChar>().show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A second show() while loaded returns the same window, not a new one.
        QCOMPARE(form<CreateChar>().show(), window); // one instance
        QCOMPARE(window->findChild<FolderList *>("Dir1")->path(), QDir::currentPath());
        auto *arr = window->findChild<QLabel *>("arr");
        // Grows the window through the grip, moves it, clicks a point, hovers the canvas and
        // changes the folder, so each can be checked as undone after reopening.
        sendMouse(arr, QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton);
        sendMouse(arr, QEvent::MouseMove, {54, 24}, Qt::LeftButton);
        sendMouse(arr, QEvent::MouseButtonRelease, {54, 24}, Qt::LeftButton);
        window->move(0, 0);
        click(window->findChild<TracingCanvas *>("Picture1"), {40, 20});
        QTest::mouseMove(window->findChild<TracingCanvas *>("Picture1"), {30, 30});
        window->findChild<FolderList *>("Dir1")->setPath(dir.path());

        QTest::mouseClick(window->findChild<QLabel *>("Image1"), Qt::LeftButton, {}, {5, 5});
        // Waits until the click on Image1 has unloaded the form.
        QTRY_VERIFY(!form<CreateChar>().isLoaded());

        window = form<CreateChar>().show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Back to the load size, centred on the screen, with an empty list, the welcome text, the
        // status line at its loaded geometry and Dir1 at the current directory.
        QCOMPARE(window->size(), QSize(499, 459));
        const QRect screen = window->screen()->geometry();
        QCOMPARE(window->pos(), screen.topLeft() + QPoint((screen.width() - 499) / 2, (screen.height() - 459) / 2));
        QCOMPARE(window->findChild<OutlineList *>("List1")->model().lineCount(), 0);
        QCOMPARE(window->findChild<QLabel *>("estado")->text(), CreateChar::welcomeText());
        QCOMPARE(window->findChild<QLabel *>("estado")->geometry(), QRect(8, 431, 439, 17));
        QCOMPARE(window->findChild<FolderList *>("Dir1")->path(), QDir::currentPath());
        // Only the last point survives the close, held in the form's fields: 40 x 15 and 20 x 15
        // from the click before closing.
        QCOMPARE(form<CreateChar>().fields().LastX, 600.0f);
        QCOMPARE(form<CreateChar>().fields().LastY, 300.0f);
        // The first click draws from the point traced before closing.
        auto *canvas = window->findChild<TracingCanvas *>("Picture1");
        click(canvas, {60, 20});
        // The first click after reopening draws from that kept point (600, 300) to (60, 20) times
        // 15, that is (900, 300).
        QCOMPARE(canvas->document().outline().segments(), QList<QLineF>({{600, 300, 900, 300}}));
    }

private:
    // Failures collected by the presenter set in init, in the order they were reported; init
    // clears them before each test.
    QList<Failure> m_failures;
};

// Creates the QApplication that the widget tests need and runs every private slot, with init and
// cleanup around each one.
QTEST_MAIN(CreateCharTest)
#include "tst_createchar.moc"
