// Dragging the 3840 x 2160 figure with its 30,000-point outline, both ways the
// figure window shows it: the exact cut of a desktop without a compositor and
// the soft edges of one with a compositor (the window told so, as the compositor
// watch tells it). A drag only moves the window, so whatever is painted during it
// is what the window system asked for; the paint events and the pixels they
// cover are counted for each way, with the time a move takes. The window starts
// partly off the screen and each move brings more of it on, which is where a
// window system without a compositor asks for content. The ways alternate in one
// run; medians are printed. Run it on a real X server (QT_QPA_PLATFORM=xcb), with
// and without a compositing manager, to see what the window system asks for
// there; the default offscreen platform asks for nothing.

#include "benchreport.h"
#include "figurefixture.h"
#include "forms/applyfigure.h"
#include "forms/character.h"
#include "forms/form.h"
#include "widgets/figureedges.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 7;
constexpr int Moves = 60;
const QPoint Grip(1920, 1080); // the middle of the figure, inside its outline

// Counts the paint events of the window and its picture control, and the
// pixels they cover.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(Character *window)
    {
        window->installEventFilter(this);
        window->image()->installEventFilter(this);
    }
    qint64 events = 0;
    qint64 pixels = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++events;
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                pixels += qint64(rect.width()) * rect.height();
        }
        return false;
    }
};

void send(QLabel *image, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(image->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(image, &event);
}

// Lets the window system and Qt finish what they have to do.
void settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Drag
{
    qint64 nanosecondsPerMove = 0;
    qint64 paintEvents = 0;
    qint64 paintedPixels = 0;
};

Drag drag(Character *window, bool compositing)
{
    window->edges()->followCompositor(compositing);
    window->move(-200, -150);
    settle();
    PaintCounter paints(window);
    QElapsedTimer timer;
    timer.start();
    send(window->image(), QEvent::MouseButtonPress, Grip, Qt::LeftButton, Qt::LeftButton);
    for (int move = 1; move <= Moves; ++move) {
        send(window->image(), QEvent::MouseMove, Grip + QPoint(3, 2), Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    send(window->image(), QEvent::MouseButtonRelease, Grip, Qt::LeftButton, Qt::NoButton);
    settle();
    return {timer.nsecsElapsed() / Moves, paints.events, paints.pixels};
}

double median(const std::vector<qint64> &values)
{
    return BenchReport::median(std::vector<double>(values.begin(), values.end()));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir temp;
    FigureFixture::write(temp.path());
    form<Character>().show();
    ApplyFigure(form<Character>(), temp.path());
    Character *window = form<Character>().window();

    std::vector<double> cutTime, softTime; // ms a move
    std::vector<qint64> cutEvents, softEvents, cutPixels, softPixels;
    for (int round = 0; round < Rounds; ++round) {
        const Drag cut = drag(window, false);
        cutTime.push_back(cut.nanosecondsPerMove / 1e6);
        cutEvents.push_back(cut.paintEvents);
        cutPixels.push_back(cut.paintedPixels);
        const Drag soft = drag(window, true);
        softTime.push_back(soft.nanosecondsPerMove / 1e6);
        softEvents.push_back(soft.paintEvents);
        softPixels.push_back(soft.paintedPixels);
    }
    std::printf("%d x %d figure, %d-point outline, drags of %d moves, median of %d rounds each, alternating, %s "
                "platform\n",
                FigureFixture::Width, FigureFixture::Height, FigureFixture::Points, Moves, Rounds,
                qPrintable(QGuiApplication::platformName()));
    std::printf("  painted during a drag, exact cut:  %.0f paint events covering %.0f pixels\n", median(cutEvents),
                median(cutPixels));
    std::printf("  painted during a drag, soft edges: %.0f paint events covering %.0f pixels\n", median(softEvents),
                median(softPixels));
    BenchReport::compare("a move, soft edges", softTime, "a move, exact cut", cutTime, "ms");
    form<Character>().unload();
    return 0;
}
