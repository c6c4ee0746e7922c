// ApplyFigure with a 3840 x 2160 BMP and a 30,000-point outline, side by side
// with the work it cannot avoid: decoding that BMP with QImageReader and building
// the even-odd QRegion of the outline. Both are timed in alternation in one run,
// so the machine's load falls on both alike; the medians and their ratio are
// printed. With an argument "apply" or "baseline" it runs that side once, for
// counting instructions with valgrind --tool=callgrind.

#include "benchreport.h"
#include "figure/figurefolder.h"
#include "figurefixture.h"
#include "forms/character.h"
#include "forms/form.h"
#include "forms/applyfigure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPolygon>
#include <QRegion>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 11;

qint64 applySide(const QString &folder)
{
    QElapsedTimer timer;
    timer.start();
    ApplyFigure(folder);
    const qint64 elapsed = timer.nsecsElapsed();
    form<Character>().unload();
    form<Character>().show();
    return elapsed;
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

    QTemporaryDir temp;
    FigureFixture::write(temp.path());
    const QPolygon polygon = outlinePolygon(temp.path());
    form<Character>().show();

    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (only == QLatin1String("apply")) {
        applySide(temp.path());
    } else if (only == QLatin1String("baseline")) {
        baselineSide(temp.path(), polygon);
    } else {
        applySide(temp.path());
        baselineSide(temp.path(), polygon);
        std::vector<double> apply, baseline; // ms
        for (int round = 0; round < Rounds; ++round) {
            apply.push_back(applySide(temp.path()) / 1e6);
            baseline.push_back(baselineSide(temp.path(), polygon) / 1e6);
        }
        std::printf("%d x %d BMP, %lld-point outline, median of %d rounds each, alternating\n",
                    FigureFixture::Width, FigureFixture::Height, qint64(polygon.size()), Rounds);
        BenchReport::compare("ApplyFigure", apply, "QImageReader decode + QRegion build", baseline, "ms", 1.30);
    }
    form<Character>().unload();
    return 0;
}
