// Reading and writing an "area.dat" of 30,000 points, against the least any
// reader must do: one pass over the same bytes that parses every number with
// std::from_chars.
//   bench_outlinefile                       QBENCHMARK figures for each function
//   bench_outlinefile readingAgainstBaseline   the ratio, timed side by side
//   bench_outlinefile -callgrind            instruction counts (under valgrind)
#include "benchreport.h"
#include "outlinegenerator.h"

#include "figure/outlinefile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

constexpr int Points = 30000;

// The baseline: read the file, split at commas and line ends, parse each value.
double fromCharsPass(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(path));
    const QByteArray bytes = file.readAll();
    std::vector<double> values;
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    while (p < end) {
        double value = 0;
        const auto result = std::from_chars(p, end, value);
        if (result.ec != std::errc())
            qFatal("not a number at byte %td", p - bytes.constData());
        values.push_back(value);
        p = result.ptr;
        while (p < end && (*p == ',' || *p == '\r' || *p == '\n'))
            ++p;
    }
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum;
}

double readerPass(const QString &path)
{
    const Outline outline = OutlineFile::read(path);
    double sum = outline.count;
    for (const OutlinePoint &point : outline.points)
        sum += point.x + point.y;
    return sum;
}

} // namespace

class OutlineFileBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_lines = generatedOutlineLines(Points);
        m_path = m_dir.filePath("area.dat");
        OutlineFile::write(m_path, m_lines);
        // Both passes must see the same numbers, or the comparison means nothing.
        QCOMPARE(readerPass(m_path), fromCharsPass(m_path));
        QCOMPARE(OutlineFile::read(m_path).points.size(), size_t(Points));
        qInfo("area.dat: %d points, %lld bytes", Points, QFileInfo(m_path).size());
    }

    void read()
    {
        double sum = 0;
        QBENCHMARK {
            sum += readerPass(m_path);
        }
        QVERIFY(sum > 0);
    }

    void fromCharsBaseline()
    {
        double sum = 0;
        QBENCHMARK {
            sum += fromCharsPass(m_path);
        }
        QVERIFY(sum > 0);
    }

    void write()
    {
        const QString path = m_dir.filePath("written.dat");
        QBENCHMARK {
            OutlineFile::write(path, m_lines);
        }
        QCOMPARE(QFileInfo(path).size(), QFileInfo(m_path).size());
    }

    // The two passes alternate, so drift of a shared machine hits both alike;
    // the figure is the median of the per-pair ratios.
    void readingAgainstBaseline()
    {
        constexpr int Pairs = 41;
        std::vector<double> ratios;
        std::vector<double> readerTimes, baselineTimes;
        double sink = 0;
        QElapsedTimer timer;
        for (int i = 0; i < Pairs + 2; ++i) {
            timer.start();
            sink += readerPass(m_path);
            const qint64 reader = timer.nsecsElapsed();
            timer.start();
            sink += fromCharsPass(m_path);
            const qint64 baseline = timer.nsecsElapsed();
            if (i < 2)
                continue; // warm-up: page cache, allocator
            readerTimes.push_back(reader);
            baselineTimes.push_back(baseline);
            ratios.push_back(double(reader) / double(baseline));
        }
        QVERIFY(sink > 0);
        std::sort(ratios.begin(), ratios.end());
        qInfo("reader: median %.3f ms; from_chars pass: median %.3f ms", BenchReport::median(readerTimes) / 1e6,
              BenchReport::median(baselineTimes) / 1e6);
        qInfo("reading / from_chars pass: median ratio %.2fx (min %.2fx, max %.2fx) over %d pairs",
              BenchReport::median(ratios), ratios.front(), ratios.back(), Pairs);
    }

private:
    QTemporaryDir m_dir;
    QStringList m_lines;
    QString m_path;
};

QTEST_GUILESS_MAIN(OutlineFileBench)
#include "bench_outlinefile.moc"
