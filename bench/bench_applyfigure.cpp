// ApplyFigure with a 3840 x 2160 BMP and a 30,000-point outline, side by side
// with the work it cannot avoid: decoding that BMP with QImageReader and building
// the even-odd QRegion of the outline. ApplyFigure runs both ways the figure
// window has: the exact cut of a desktop without a compositor, and the soft edges
// of one with a compositor (the window told so, as the compositor watch tells it;
// the soft way includes giving the card's window an alpha channel, as a first
// figure does). The soft edges are painted, not made in advance, so a full
// repaint of the applied figure is timed too, both ways. Everything is timed in
// alternation in one run, so the machine's load falls on all alike; the medians
// and their ratios are printed. With an argument "apply", "soft" or "baseline" it
// runs that side once, for counting instructions with valgrind --tool=callgrind.
//
// Memory: every side needs a few buffers of 25 to 33 MB. The C library maps such
// buffers afresh or reuses freed ones depending on what was freed before, and on
// a virtual machine a fresh page can cost a hundred times its reuse, so whichever
// side happens to map pays for it and the ratios swing either way from one run to
// the next. So all sides reuse freed memory (the work compared is the program's);
// with "--fresh" all map every buffer afresh instead.

#include "benchreport.h"
#include "figure/figurefolder.h"
#include "figurefixture.h"
#include "forms/applyfigure.h"
#include "forms/character.h"
#include "forms/form.h"
#include "widgets/figureedges.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPolygon>
#include <QRegion>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

constexpr int Rounds = 11;

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

struct Timing
{
    qint64 apply = 0;
    qint64 repaint = 0;
};

Timing applySide(const QString &folder, bool compositing)
{
    Character *window = form<Character>().window();
    window->edges()->followCompositor(compositing);
    Timing timing;
    QElapsedTimer timer;
    timer.start();
    ApplyFigure(form<Character>(), folder);
    timing.apply = timer.nsecsElapsed();

    // The first paints, as the window system exposes the window and Qt updates
    // it, may cover only what is on the screen; the whole figure is then painted
    // once more, the timed paint.
    PaintCounter paints(window->image());
    const QDeadlineTimer patience(5000);
    while (paints.count == 0 && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const int before = paints.count;
    timer.restart();
    window->repaint();
    timing.repaint = timer.nsecsElapsed();
    if (paints.count == before)
        std::fprintf(stderr, "the applied figure was never painted\n");

    form<Character>().unload();
    form<Character>().show();
    return timing;
}

// The outline as the polygon Qt needs; read outside the timing, since turning
// text into numbers is the program's own work.
QPolygon outlinePolygon(const QString &folder)
{
    QFile file(FigureFolder::outlinePath(folder));
    file.open(QIODevice::ReadOnly);
    const QList<QByteArray> lines = file.readAll().split('\n');
    QPolygon polygon;
    for (qsizetype i = 1; i + 1 < lines.size(); i += 2)
        polygon << QPoint(lines[i].trimmed().toInt(), lines[i + 1].trimmed().toInt());
    return polygon;
}

qint64 baselineSide(const QString &folder, const QPolygon &polygon)
{
    QElapsedTimer timer;
    timer.start();
    QImageReader reader(FigureFolder::picturePath(folder));
    const QImage image = reader.read();
    const QRegion region(polygon, Qt::OddEvenFill);
    const qint64 elapsed = timer.nsecsElapsed();
    if (image.isNull() || region.isEmpty())
        std::fprintf(stderr, "baseline failed\n");
    return elapsed;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool fresh = arguments.contains(QLatin1String("--fresh"));
    mallopt(M_MMAP_THRESHOLD, fresh ? 128 * 1024 : 1024 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, fresh ? 128 * 1024 : 1024 * 1024 * 1024);

    QTemporaryDir temp;
    FigureFixture::write(temp.path());
    const QPolygon polygon = outlinePolygon(temp.path());
    form<Character>().show();

    const QString only = arguments.size() > 1 ? arguments.at(1) : QString();
    if (only == QLatin1String("apply")) {
        applySide(temp.path(), false);
    } else if (only == QLatin1String("soft")) {
        applySide(temp.path(), true);
    } else if (only == QLatin1String("baseline")) {
        baselineSide(temp.path(), polygon);
    } else {
        applySide(temp.path(), false);
        applySide(temp.path(), true);
        baselineSide(temp.path(), polygon);
        std::vector<double> apply, applyRepaint, soft, softRepaint, baseline; // ms
        for (int round = 0; round < Rounds; ++round) {
            const Timing cut = applySide(temp.path(), false);
            apply.push_back(cut.apply / 1e6);
            applyRepaint.push_back(cut.repaint / 1e6);
            const Timing smooth = applySide(temp.path(), true);
            soft.push_back(smooth.apply / 1e6);
            softRepaint.push_back(smooth.repaint / 1e6);
            baseline.push_back(baselineSide(temp.path(), polygon) / 1e6);
        }
        std::printf("%d x %d BMP, %lld-point outline, median of %d rounds each, alternating, %s platform, %s\n",
                    FigureFixture::Width, FigureFixture::Height, qint64(polygon.size()), Rounds,
                    qPrintable(QGuiApplication::platformName()),
                    fresh ? "every buffer mapped afresh" : "freed memory reused");
        BenchReport::compare("ApplyFigure, exact cut", apply, "QImageReader decode + QRegion build", baseline, "ms",
                             1.30);
        BenchReport::compare("ApplyFigure, soft edges", soft, "ApplyFigure, exact cut", apply, "ms", 1.30);
        BenchReport::compare("full repaint, soft edges", softRepaint, "full repaint, exact cut", applyRepaint, "ms");
    }
    form<Character>().unload();
    return 0;
}
