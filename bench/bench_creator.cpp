// Two costs of the creator, each measured side by side in one run, alternating
// the two sides so that the shared machine's load falls on both alike; the
// medians and their ratio are printed.
//
// click: one press on the canvas (list append, segment, repaint, the list's own
//   re-layout) with 10,000 points in the list, against the same press with 10.
//   No per-click work may grow with the outline: the ratio should stay near 1.
// save: FigureSaver::save with a 3840 x 2160 picture and a 30,000-line list,
//   against QImage::save of the same picture as BMP plus writing the same lines
//   with a plain text stream. Neither side flushes (that is `flush` below): the
//   pair costs the journal and renames on top; it should stay within 1.3x.
// flush: FigureSaver::save of a 1920 x 1080 picture and a 400-point outline,
//   flushing files and folder to the disk as every save does, against the same
//   save without the flushes: the flushes' cost. Run it on the disk the figures
//   go to, not a memory file system: `bench_creator flush FOLDER` saves into
//   FOLDER (default: a temporary folder), and the file system is printed. The
//   whole save should stay well under 100 ms.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "benchreport.h"
#include "figure/figuresaver.h"
#include "forms/createchar.h"
#include "widgets/outlinelist.h"
#include "widgets/tracingcanvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void report(const char *what, const char *a, const std::vector<double> &as, const char *b,
            const std::vector<double> &bs)
{
    std::printf("%s:\n", what);
    BenchReport::compare(a, as, b, bs, "ms");
}

// A creator window whose list holds `points` traced points.
struct Creator
{
    CreateChar::Fields fields;
    CreateChar *window;
    TracingCanvas *canvas;
    OutlineList *list;

    explicit Creator(int points)
        : window(new CreateChar(fields))
        , canvas(window->findChild<TracingCanvas *>(QStringLiteral("Picture1")))
        , list(window->findChild<OutlineList *>(QStringLiteral("List1")))
    {
        window->show();
        for (int i = 0; i < points; ++i)
            press(i);
        QCoreApplication::processEvents();
    }
    ~Creator() { delete window; }

    void press(int i)
    {
        const QPoint at(2 + (i * 37) % 240, 2 + (i * 53) % 300);
        QMouseEvent event(QEvent::MouseButtonPress, at, canvas->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &event);
    }

    // The clicks measured, then taken back so the list keeps its size.
    double clicks(int count)
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i) {
            press(i);
            QCoreApplication::processEvents(); // the repaint and the list's layout
        }
        const double elapsed = timer.nsecsElapsed() / 1e6 / count;
        const QStringList kept = list->lines().mid(0, list->count() - 2 * count);
        list->clear();
        for (const QString &line : kept)
            list->append(line);
        QCoreApplication::processEvents();
        return elapsed;
    }
};

void benchClick()
{
    Creator few(10);
    Creator many(10000);
    std::vector<double> fewTimes, manyTimes;
    for (int round = 0; round < 31; ++round) {
        fewTimes.push_back(few.clicks(50));
        manyTimes.push_back(many.clicks(50));
    }
    report("click", "10,000 points", manyTimes, "10 points", fewTimes);
}

void benchSave()
{
    QImage picture(3840, 2160, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    QStringList lines;
    for (int i = 0; i < 30000; ++i)
        lines << QString::number(i % 3840);

    QTemporaryDir dir;
    const QString saver = dir.filePath(QStringLiteral("saver"));
    const QString plain = dir.filePath(QStringLiteral("plain"));
    QDir().mkpath(saver);
    QDir().mkpath(plain);
    FigureSaver::Options withoutFlushes;
    withoutFlushes.flush = false;
    std::vector<double> saverTimes, plainTimes;
    QElapsedTimer timer;
    for (int round = 0; round < 11; ++round) {
        timer.start();
        FigureSaver::save(saver, picture, lines, withoutFlushes);
        saverTimes.push_back(timer.nsecsElapsed() / 1e6);

        timer.start();
        picture.save(plain + QStringLiteral("/image.bmp"), "BMP");
        QFile file(plain + QStringLiteral("/area.dat"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QTextStream out(&file);
        for (const QString &line : lines)
            out << line << "\r\n";
        out.flush();
        file.close();
        plainTimes.push_back(timer.nsecsElapsed() / 1e6);
    }
    report("save", "FigureSaver::save", saverTimes, "QImage::save + text stream", plainTimes);
}

void benchFlush(const QString &place)
{
    QImage picture(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    QStringList lines{QStringLiteral("800")};
    for (int i = 0; i < 400; ++i)
        lines << QString::number(960 + (i % 20) * 40) << QString::number(100 + (i / 20) * 40);

    QTemporaryDir dir(place.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench_creator-XXXXXX")
                                      : place + QStringLiteral("/bench_creator-XXXXXX"));
    const QStorageInfo disk(dir.path());
    std::printf("flush: in %s, %s on %s\n", qPrintable(dir.path()), disk.fileSystemType().constData(),
                disk.device().constData());
    const QString flushed = dir.filePath(QStringLiteral("flushed"));
    const QString unflushed = dir.filePath(QStringLiteral("unflushed"));
    QDir().mkpath(flushed);
    QDir().mkpath(unflushed);
    FigureSaver::Options withoutFlushes;
    withoutFlushes.flush = false;
    std::vector<double> flushedTimes, unflushedTimes;
    QElapsedTimer timer;
    for (int round = 0; round < 21; ++round) {
        timer.start();
        FigureSaver::save(flushed, picture, lines);
        flushedTimes.push_back(timer.nsecsElapsed() / 1e6);

        timer.start();
        FigureSaver::save(unflushed, picture, lines, withoutFlushes);
        unflushedTimes.push_back(timer.nsecsElapsed() / 1e6);
    }
    report("flush (1920 x 1080)", "save, flushed", flushedTimes, "save, not flushed", unflushedTimes);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (only.isEmpty() || only == QLatin1String("click"))
        benchClick();
    if (only.isEmpty() || only == QLatin1String("save"))
        benchSave();
    if (only.isEmpty() || only == QLatin1String("flush"))
        benchFlush(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    return 0;
}
