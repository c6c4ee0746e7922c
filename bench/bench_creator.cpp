// The costs of the creator, each measured side by side in one run, alternating
// the two sides so that the shared machine's load falls on both alike; the
// medians and their ratio are printed.
//
// click: one press on the canvas (list append, segment, undo step, repaint, the
//   list's own re-layout) at 800 % with 16,383 points in the list, against the
//   same press at 100 % with 10. No per-click work may grow with the outline or
//   the zoom: at most 2x.
// fit: a 6000 x 4000 photo (JPEG) dropped on the creator and "Sí" answered,
//   until the canvas has painted it, against decoding the same JPEG whole with
//   QImageReader alone. Decoding at a reduced scale must win: at most 0.6x.
// repaint: a full repaint of a 1920 x 1080 canvas at 800 % with 16,383 points
//   traced, against drawing the same visible part of the picture alone with
//   QPainter. Only the segments in view may cost: at most 1.5x.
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
#include "creator/creatordocument.h"
#include "creator/listcapacity.h"
#include "figure/figuresaver.h"
#include "forms/createchar.h"
#include "widgets/outlinelist.h"
#include "widgets/tracingcanvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

void report(const char *what, const char *a, const std::vector<double> &as, const char *b,
            const std::vector<double> &bs, double target = 0)
{
    std::printf("%s:\n", what);
    BenchReport::compare(a, as, b, bs, "ms", target);
}

// A wavy closed outline of `points` whole pixels around the middle of `area`.
QList<QPoint> outline(int points, QSize area)
{
    QList<QPoint> result;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * std::numbers::pi * i / points;
        const double wave = 1 + 0.12 * std::sin(17 * angle);
        result.append(QPoint(int(area.width() / 2 + 0.4 * area.width() * wave * std::cos(angle)),
                             int(area.height() / 2 + 0.4 * area.height() * wave * std::sin(angle))));
    }
    return result;
}

// A photo's worth of detail: smooth shading with grain, which JPEG cannot
// compress away as it would a flat picture.
QImage photo(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator grain(17);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(grain.bounded(24));
            row[x] = qRgb((x * 255 / size.width() + noise) & 255, (y * 255 / size.height() + noise) & 255,
                          ((x + y) / 16 + noise) & 255);
        }
    }
    return image;
}

// A creator window whose list holds `points` traced points, the last one traced
// at `zoom` where the clicks measured follow it, as a hand traces an edge.
struct Creator
{
    CreateChar::Fields fields;
    CreateChar *window;
    TracingCanvas *canvas;
    OutlineList *list;

    Creator(int points, int zoom)
        : window(new CreateChar(fields))
        , canvas(window->findChild<TracingCanvas *>(QStringLiteral("Picture1")))
        , list(window->findChild<OutlineList *>(QStringLiteral("List1")))
    {
        window->show();
        for (int i = 0; i < points - 1; ++i)
            press(QPoint((i * 37) % 240, (i * 53) % 300));
        while (canvas->view().zoom() < zoom)
            canvas->zoomIn(Start);
        press(Start);
        QCoreApplication::processEvents();
    }
    ~Creator() { delete window; }

    // A press at a screen pixel of the canvas's inner area.
    void press(QPoint inner)
    {
        const QPoint at = inner + QPoint(2, 2);
        QMouseEvent event(QEvent::MouseButtonPress, at, canvas->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &event);
    }

    // One click a few screen pixels from the last point, measured, then taken
    // back so the list keeps its size.
    double click(int i)
    {
        QElapsedTimer timer;
        timer.start();
        press(Start + QPoint((i * 7) % 41 - 20, (i * 11) % 41 - 20));
        QCoreApplication::processEvents(); // the repaint and the list's layout
        const double elapsed = timer.nsecsElapsed() / 1e6;
        list->model().undoStack().undo();
        QCoreApplication::processEvents();
        return elapsed;
    }

    static constexpr QPoint Start{120, 160};
};

void benchClick()
{
    Creator few(10, 1);
    // The press measured is the 16,383rd point, the most the list holds.
    Creator many(ListCapacity::MaxPoints - 1, CanvasView::MaxZoom);
    std::vector<double> fewTimes, manyTimes;
    for (int round = 0; round < 301; ++round) {
        fewTimes.push_back(few.click(round));
        manyTimes.push_back(many.click(round));
    }
    report("click", "16,383 points at 800 %", manyTimes, "10 points at 100 %", fewTimes, 2);
}

// Drops the file on the canvas and answers the fit question with its default, "Sí".
void dropAndAnswer(TracingCanvas *canvas, const QString &path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &drop);
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->defaultButton()->click();
    });
    QCoreApplication::processEvents(); // the drop's handler, the question, the load
    canvas->repaint();
}

void benchFit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("foto.jpg"));
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    if (!writer.write(photo({6000, 4000}))) {
        std::printf("fit: no JPEG writer\n");
        return;
    }
    CreateChar::Fields fields;
    CreateChar window(fields);
    window.show();
    auto *canvas = window.findChild<TracingCanvas *>(QStringLiteral("Picture1"));
    std::vector<double> fitTimes, wholeTimes;
    QElapsedTimer timer;
    for (int round = 0; round < 11; ++round) {
        timer.start();
        dropAndAnswer(canvas, path);
        fitTimes.push_back(timer.nsecsElapsed() / 1e6);
        const QImage &shown = canvas->document().picture();
        if (shown.size() != QSize(245, 163))
            std::printf("fit: the canvas shows %d x %d\n", shown.width(), shown.height());

        timer.start();
        QImageReader reader(path);
        reader.setAllocationLimit(0);
        const QImage whole = reader.read();
        wholeTimes.push_back(timer.nsecsElapsed() / 1e6);
        if (whole.size() != QSize(6000, 4000))
            std::printf("fit: QImageReader read %d x %d\n", whole.width(), whole.height());
    }
    report("fit", "drop 6000 x 4000 JPEG + Sí", fitTimes, "QImageReader, whole", wholeTimes, 0.6);
}

void benchRepaint()
{
    const QSize size(1920, 1080);
    OutlineListLines::LastPoint last;
    CreatorDocument document(last);
    document.setCanvasSize(size);
    TracingCanvas canvas(document);
    canvas.resize(size + QSize(4, 4)); // the inner area inside the two-pixel border
    const QImage picture = photo(size);
    document.setPicture(picture);
    const QList<QPoint> points = outline(ListCapacity::MaxPoints, size);
    document.outline().replaceOutline(QPolygon(points));
    // Zoomed about a point of the outline, so that segments cross the view.
    const QPoint about = points[points.size() / 8];
    while (canvas.view().zoom() < CanvasView::MaxZoom)
        canvas.zoomIn(about);

    QImage target(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    const QRect part = canvas.view().canvasPixelsIn(QRect(QPoint(), size)) & picture.rect();
    const QRect screen(canvas.view().blockOrigin(part.topLeft()) + QPoint(2, 2), part.size() * CanvasView::MaxZoom);
    std::vector<double> canvasTimes, pictureTimes;
    QElapsedTimer timer;
    for (int round = 0; round < 51; ++round) {
        timer.start();
        canvas.render(&target);
        canvasTimes.push_back(timer.nsecsElapsed() / 1e6);

        timer.start();
        {
            QPainter painter(&target);
            painter.setClipRect(QRect(QPoint(2, 2), size));
            painter.drawImage(screen, picture, part);
        }
        pictureTimes.push_back(timer.nsecsElapsed() / 1e6);
    }
    report("repaint", "canvas at 800 %, 16,383 points", canvasTimes, "QPainter, the picture's part", pictureTimes,
           1.5);
}

// The many-coloured picture both save benchmarks write.
QImage patternedPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    return picture;
}

void benchSave()
{
    const QImage picture = patternedPicture(QSize(3840, 2160));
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
    const QImage picture = patternedPicture(QSize(1920, 1080));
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
    if (only.isEmpty() || only == QLatin1String("fit"))
        benchFit();
    if (only.isEmpty() || only == QLatin1String("repaint"))
        benchRepaint();
    if (only.isEmpty() || only == QLatin1String("save"))
        benchSave();
    if (only.isEmpty() || only == QLatin1String("flush"))
        benchFlush(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    return 0;
}
