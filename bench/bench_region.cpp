// The window's shape built by EvenOddRegion against Qt's own
// QRegion(QPolygon, Qt::OddEvenFill) clipped to the window, for two outlines on
// a 1920 x 1080 picture: a zig-zag of 16,383 points, the most the creator saves,
// where every edge spans every row and the teeth of 1.2 passes across the width
// overlap into a different pattern on nearly every row; and a smooth ring of
// 30,000 points. The two
// builders alternate round by round, so the machine's load falls on both alike;
// the medians and their ratio are printed. Both must give the same pixels.
//   bench_region              both outlines
//   bench_region ours|qt      one zig-zag build, for valgrind --tool=callgrind

#include "hardoutlines.h"
#include "region/evenoddregion.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegion>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr QSize Window(1920, 1080);

QRegion ours(const QPolygon &outline)
{
    return EvenOddRegion::of(outline, QRect(QPoint(0, 0), Window));
}

QRegion qts(const QPolygon &outline)
{
    return QRegion(outline, Qt::OddEvenFill) & QRect(QPoint(0, 0), Window);
}

// Pixel by pixel, through each region's own rectangles.
bool samePixels(const QRegion &a, const QRegion &b)
{
    const auto paint = [](const QRegion &region) {
        std::vector<bool> pixels(size_t(Window.width()) * size_t(Window.height()));
        for (const QRect &rect : region) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x)
                    pixels[size_t(y) * size_t(Window.width()) + size_t(x)] = true;
            }
        }
        return pixels;
    };
    return paint(a) == paint(b);
}

double medianMs(std::vector<qint64> samples)
{
    std::sort(samples.begin(), samples.end());
    return double(samples[samples.size() / 2]) / 1e6;
}

template <typename Build>
qint64 timed(Build &&build, const QPolygon &outline, int &rects)
{
    QElapsedTimer timer;
    timer.start();
    const QRegion region = build(outline);
    const qint64 elapsed = timer.nsecsElapsed();
    rects = region.rectCount();
    return elapsed;
}

void compare(const char *name, const QPolygon &outline, int rounds, double target)
{
    const QRegion mine = ours(outline), theirs = qts(outline);
    if (!samePixels(mine, theirs)) {
        std::printf("%s: the regions differ\n", name);
        std::exit(1);
    }
    std::vector<qint64> oursTimes, qtTimes;
    int oursRects = 0, qtRects = 0;
    for (int round = 0; round < rounds; ++round) {
        oursTimes.push_back(timed(ours, outline, oursRects));
        qtTimes.push_back(timed(qts, outline, qtRects));
    }
    const double oursMs = medianMs(oursTimes), qtMs = medianMs(qtTimes);
    std::printf("%s, %lld points on %d x %d, median of %d rounds each, alternating, same pixels\n", name,
                qint64(outline.size()), Window.width(), Window.height(), rounds);
    std::printf("  EvenOddRegion:               %9.3f ms  (%d rectangles)\n", oursMs, oursRects);
    std::printf("  QRegion(polygon) & window:   %9.3f ms  (%d rectangles)\n", qtMs, qtRects);
    std::printf("  ratio: %.4f (target at most %.2f)\n", oursMs / qtMs, target);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QPolygon zigZag = HardOutlines::zigZag(16383, Window, 1.2);
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (only == QLatin1String("ours"))
        return ours(zigZag).isEmpty();
    if (only == QLatin1String("qt"))
        return qts(zigZag).isEmpty();
    compare("zig-zag", zigZag, 7, 0.05);
    compare("smooth ring", HardOutlines::smoothRing(30000, Window), 31, 1.0);
    return 0;
}
