// The worst figure folders within the limits, opened as "Abrir" opens them
// (ApplyFigure), side by side with decoding their picture alone with
// QImageReader: wall time and the peak of resident memory above where each
// started. The picture is the largest allowed, 5120 x 3276 (64 MiB decoded, a
// 50 MB BMP). The folders:
//  - worst that applies: 100,000 points (the most read) that cost the region
//    builder nearly all of its steps and nearly as many rectangles as it hands
//    over: a comb of teeth a pixel wide, a line walked back and forth across the
//    whole picture, and the rest of the points repeated;
//  - the same outline on the same picture as a progressive JPEG with as many
//    scans as that size allows (59), each a pass over the whole picture: its
//    first scan, the colours of every component with their coded data, over
//    and over;
//  - one point too many: 100,001 points on that picture;
//  - an endless value: one value of 4 MB, no line end;
//  - the largest picture cut off at its end.
// Reading the folder alone (the outline, the picture, the shape: all that is
// done before the window is touched) is measured too. Each is measured in
// alternation, round by round; medians of wall and CPU time are printed, and
// the highest peak.
// The window is cut under an X server (QT_QPA_PLATFORM=xcb under Xvfb); the
// default offscreen platform decodes and builds all the same but does not cut.

#include "figure/figurefolder.h"
#include "figure/jpegscans.h"
#include "figure/outlinefile.h"
#include "figure/picturefile.h"
#include "forms/applyfigure.h"
#include "forms/character.h"
#include "forms/form.h"
#include "region/evenoddregion.h"
#include "region/shapedfigure.h"
#include "runtime/failure.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QPainter>
#include <QPolygon>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr QSize Picture(5120, 3276); // 64 MiB decoded, the most allowed
constexpr int Rounds = 5;

qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Measure
{
    qint64 ns = 0;
    double cpuMs = 0; // user and system time: what the work itself cost on a shared machine
    qint64 peakKiB = 0; // above the resident memory at the start
    QString outcome;
};

// Runs work once and measures it; the kernel's peak mark is reset first (Linux
// 4.0 and later), so the peak is this work's own.
Measure measure(const std::function<QString()> &work)
{
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    reset.close();
    const qint64 before = statusKiB("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = cpuMs();
    Measure result;
    result.outcome = work();
    result.ns = timer.nsecsElapsed();
    result.cpuMs = cpuMs() - cpuBefore;
    result.peakKiB = statusKiB("VmHWM:") - before;
    return result;
}

QString read(const QString &folder)
{
    try {
        const ShapedFigure figure = ShapedFigure::read(folder, {});
        return QStringLiteral("read, %1 rectangles").arg(figure.shape.rectCount());
    } catch (const Failure &failure) {
        return QStringLiteral("fails: ") + Failure::kindText(failure.kind());
    }
}

QString apply(const QString &folder)
{
    try {
        ApplyFigure(form<Character>(), folder);
        QCoreApplication::processEvents(); // the window shown and painted
        return QStringLiteral("applies");
    } catch (const Failure &failure) {
        return QStringLiteral("fails: ") + Failure::kindText(failure.kind());
    }
}

QString decodeAlone(const QString &picture)
{
    QImageReader reader(picture);
    reader.setAllocationLimit(0);
    const QImage image = reader.read();
    return image.isNull() ? QStringLiteral("not decoded") : QStringLiteral("decoded");
}

void writeOutline(const QString &folder, const QPolygon &points)
{
    QByteArray text = QByteArray::number(qsizetype(points.size()) * 2) + "\r\n";
    for (const QPoint &point : points)
        text += QByteArray::number(point.x()) + "\r\n" + QByteArray::number(point.y()) + "\r\n";
    QFile file(FigureFolder::outlinePath(folder));
    file.open(QIODevice::WriteOnly);
    file.write(text);
}

// Teeth one pixel wide and one apart, slanting down a band of rows, so that
// every row of the band is a different run of rectangles, one per tooth; then a
// line walked back and forth from corner to corner, which cuts nothing away but
// costs the builder a step per row each way; then the last point repeated.
QPolygon worstOutline(qint64 stepBudget, qsizetype rectangleBudget, qsizetype points)
{
    QPolygon outline;
    const int teeth = (Picture.width() - 8) / 2;
    const int band = int(rectangleBudget / teeth) - 8; // rows, leaving room for the line's triangle
    const int slant = band;
    for (int x = 0; 2 * x + slant + 3 < Picture.width(); ++x) {
        const int left = 2 * x;
        outline << QPoint(left, 0) << QPoint(left + 1, 0) << QPoint(left + 1 + slant, band)
                << QPoint(left + 2 + slant, band);
    }
    // Each tooth's two slanting edges take a step per column they cross; each
    // crossing from corner to corner a step per row; a few thousand to spare.
    const qint64 combSteps = qint64(outline.size() / 4) * 2 * (slant + 1);
    const QPoint corner(Picture.width() - 1, Picture.height() - 1);
    const qint64 crossings = (stepBudget - combSteps - 20'000) / Picture.height();
    for (qint64 i = 0; i < crossings; ++i)
        outline << (i % 2 == 0 ? corner : QPoint(0, 0));
    while (outline.size() < points)
        outline << QPoint(0, 0);
    return outline;
}

// The picture as a progressive JPEG whose first scan is repeated until it holds
// as many scans as its size allows.
QByteArray jpegAtItsScanLimit(const QImage &picture)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setQuality(100);
    writer.write(picture);
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    const qint64 written = JpegScans::count(buffer);
    const qint64 allowed = PictureFile::MaxJpegScanPixels / (qint64(picture.width()) * picture.height());
    // The first scan runs from its marker to the next marker that is not a
    // stuffed zero or a restart.
    const qsizetype start = jpeg.indexOf("\xFF\xDA");
    qsizetype end = start + 2 + (quint8(jpeg[start + 2]) << 8 | quint8(jpeg[start + 3]));
    while (!(quint8(jpeg[end]) == 0xFF && jpeg[end + 1] != 0 && (quint8(jpeg[end + 1]) & 0xF8) != 0xD0))
        ++end;
    const QByteArray firstScan = jpeg.mid(start, end - start);
    return jpeg.chopped(2) + firstScan.repeated(allowed - written) + jpeg.right(2);
}

double medianMs(std::vector<Measure> samples)
{
    std::sort(samples.begin(), samples.end(), [](const Measure &a, const Measure &b) { return a.ns < b.ns; });
    return double(samples[samples.size() / 2].ns) / 1e6;
}

double medianCpuMs(std::vector<Measure> samples)
{
    std::sort(samples.begin(), samples.end(), [](const Measure &a, const Measure &b) { return a.cpuMs < b.cpuMs; });
    return samples[samples.size() / 2].cpuMs;
}

double peakMiB(const std::vector<Measure> &samples)
{
    qint64 peak = 0;
    for (const Measure &sample : samples)
        peak = std::max(peak, sample.peakKiB);
    return double(peak) / 1024;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The repeated scan makes the decoder warn of its progression on every read.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));
    QTemporaryDir temp;

    // The picture, once; the folders link to it.
    const QString picture = temp.filePath(QStringLiteral("largest.bmp"));
    const QString manyScans = temp.filePath(QStringLiteral("many-scans.jpg"));
    {
        QImage image(Picture, QImage::Format_RGB32);
        image.fill(QColor(30, 60, 120));
        QPainter painter(&image);
        painter.setBrush(QColor(250, 176, 40));
        painter.drawEllipse(QRect(QPoint(0, 0), Picture).adjusted(400, 200, -400, -200));
        painter.end();
        image.save(picture, "BMP");
        QFile jpeg(manyScans);
        jpeg.open(QIODevice::WriteOnly);
        jpeg.write(jpegAtItsScanLimit(image));
    }
    const auto folder = [&](const char *name, const QString &itsPicture) {
        const QString path = temp.filePath(QLatin1String(name)) + QLatin1Char('/');
        QDir().mkpath(path);
        QFile::link(itsPicture, FigureFolder::picturePath(path));
        return path;
    };

    const QString worst = folder("worst", picture);
    const QPolygon worstPoints =
        worstOutline(EvenOddRegion::MaxSteps, EvenOddRegion::MaxRectangles, OutlineFile::MaxPointsRead);
    writeOutline(worst, worstPoints);
    const QString worstScans = folder("worst-scans", manyScans);
    writeOutline(worstScans, worstPoints);
    const QString tooMany = folder("too-many-points", picture);
    QPolygon ring;
    for (qsizetype i = 0; i <= OutlineFile::MaxPointsRead; ++i)
        ring << QPoint(int(2560 + 1500 * std::cos(double(i) * 6.283185 / 100001)),
                      int(1638 + 1500 * std::sin(double(i) * 6.283185 / 100001)));
    writeOutline(tooMany, ring);
    const QString endless = folder("endless-value", picture);
    {
        QFile file(FigureFolder::outlinePath(endless));
        file.open(QIODevice::WriteOnly);
        file.write("6\r\n" + QByteArray(4'000'000, 'x'));
    }
    const QString cutOff = temp.filePath(QStringLiteral("cut-off/"));
    QDir().mkpath(cutOff);
    QFile::copy(FigureFolder::outlinePath(worst), FigureFolder::outlinePath(cutOff));
    {
        QFile whole(picture);
        whole.open(QIODevice::ReadOnly);
        QFile part(FigureFolder::picturePath(cutOff));
        part.open(QIODevice::WriteOnly);
        part.write(whole.read(whole.size() - 1000));
    }

    struct Case
    {
        const char *name;
        QString folder;
        QString picture;
        std::vector<Measure> read = {}, apply = {}, decode = {};
    };
    std::vector<Case> cases{{"worst that applies", worst, picture},
                            {"the same as a JPEG at its scan limit", worstScans, manyScans},
                            {"one point too many", tooMany, picture},
                            {"an endless value", endless, picture},
                            {"the picture cut off", cutOff, picture}};

    form<Character>().show();
    for (int round = 0; round < Rounds; ++round) {
        for (Case &c : cases) {
            c.read.push_back(measure([&] { return read(c.folder); }));
            c.apply.push_back(measure([&] { return apply(c.folder); }));
            form<Character>().unload();
            form<Character>().show();
            QCoreApplication::processEvents();
            c.decode.push_back(measure([&] { return decodeAlone(c.picture); }));
        }
    }

    std::printf("Largest picture %d x %d (%.1f MiB decoded), %s platform, median of %d rounds, alternating\n",
                Picture.width(), Picture.height(), double(Picture.width()) * Picture.height() * 4 / 1048576,
                qPrintable(QGuiApplication::platformName()), Rounds);
    try {
        const QRegion shape = EvenOddRegion::of(worstPoints, QRect(QPoint(0, 0), Picture));
        std::printf("worst outline: %lld points, %d rectangles in its shape\n", qint64(worstPoints.size()),
                    shape.rectCount());
    } catch (const Failure &failure) {
        std::printf("worst outline fails: %s\n", qPrintable(failure.userText()));
    }
    {
        QFile jpeg(manyScans);
        jpeg.open(QIODevice::ReadOnly);
        std::printf("JPEG at its scan limit: %lld scans, %.1f MB\n", JpegScans::count(jpeg), double(jpeg.size()) / 1e6);
    }
    const auto line = [](const char *what, const std::vector<Measure> &samples) {
        std::printf("  %-34s %8.1f ms wall, %8.1f ms CPU, peak %6.1f MiB above the start\n", what,
                    medianMs(samples), medianCpuMs(samples), peakMiB(samples));
    };
    for (const Case &c : cases) {
        std::printf("%s: %s; %s\n", c.name, qPrintable(c.read.front().outcome),
                    qPrintable(c.apply.front().outcome));
        line("reading the folder (ShapedFigure):", c.read);
        line("ApplyFigure, until painted:", c.apply);
        line("decoding the picture alone:", c.decode);
    }
    form<Character>().unload();
    return 0;
}
