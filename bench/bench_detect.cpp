// "Detectar" in the creator, each case measured side by side in one run with the
// OpenCV work it cannot do without, alternating the two sides round by round so
// that the shared machine's load falls on both alike; medians of wall and CPU
// time and their ratios are printed.
//
// The canvas is as large as it gets on a 1080-pixel screen: the creator made
// 1080 pixels tall gives an inner area of 245 x 948, and the picture fills it.
//
// photo: a press of "Detectar" with a photo on that canvas and no traced points,
//   against cv::grabCut alone with the same rounds: on the same working copy of
//   the picture, from the textbook start (all but a twentieth of each side may
//   be figure), run in one call for as many rounds as the press needed to
//   settle. What the press does beyond GrabCut (its first guess of the figure,
//   its colours, its soft edges, the outline) is the difference. Held to 1.3x,
//   and to a second of wall time. Twice: a grainy photo that settles quickly,
//   and one with little grain whose edge wavers longer. Then the grainy photo
//   with a rough outline clicked round its figure, against GrabCut from all the
//   clicks enclose with the rounds of the answer kept: the press runs GrabCut
//   twice there, from its own first guess and from all the clicks enclose.
// transparency: a press of "Detectar" with a cut-out on that canvas, against one
//   pass over its alpha channel into a mask plus cv::findContours on that mask.
//   Held to 2x.
// Both run as without the salient-object model: the data folders are pointed
// at an empty one for them.
//
// network, where the model is installed: the same photo, "Detectar" now
//   marking it with the salient-object network, against the network's pass
//   alone (SalientNetwork::mask, its scaling in and out included) on the same
//   stored image. Held to 1.15x. Then with the photo's rough outline clicked,
//   where GrabCut runs as well, in case the network lost a part the clicks go
//   round. The first press, which reads the model, is
//   timed apart, and reading the model alone once; the window's process's peak
//   resident memory is printed before the first press and after the presses,
//   and the helper's, which holds the model, before the benchmark reads a
//   network of its own. CPU time counts the helper's as well as this process's.
//
//   bench_detect [SAMPLES [NETWORK_SAMPLES]]   (7 and 3 by default)
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "../tests/childprocesses.h"
#include "benchreport.h"
#include "creator/outlinemodel.h"
#include "detect/outlinedetector.h"
#include "detect/salientnetwork.h"
#include "forms/createchar.h"
#include "scenekit.h"
#include "widgets/outlinelist.h"
#include "widgets/tracingcanvas.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <opencv2/imgproc.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

// The processes this one started and that still run: the detection helper.
QStringList helperProcesses()
{
    return childProcesses(QCoreApplication::applicationPid());
}

// User and system time of this process and of the running helper, where the
// detection's work is done (the helper's in clock ticks, from /proc).
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    double total = ms(usage.ru_utime) + ms(usage.ru_stime);
    for (const QString &helper : helperProcesses()) {
        QFile file(QStringLiteral("/proc/%1/stat").arg(helper));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = file.readAll();
        // After the command's closing parenthesis: the state, then utime and stime as the 12th and 13th fields.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            total += (fields[11].toDouble() + fields[12].toDouble()) * 1e3 / double(sysconf(_SC_CLK_TCK));
    }
    return total;
}

double peakResidentMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The running helper's peak resident memory, where the network lies; 0 with none.
double helperPeakResidentMb()
{
    for (const QString &helper : helperProcesses()) {
        QFile file(QStringLiteral("/proc/%1/status").arg(helper));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : file.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Samples
{
    std::vector<double> wall;
    std::vector<double> cpu;

    void measure(const std::function<void()> &work)
    {
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = cpuMs();
        work();
        cpu.push_back(cpuMs() - cpuBefore);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
};

void report(const char *what, const char *measured, const Samples &a, const char *baseline, const Samples &b,
            double target)
{
    std::printf("%s, wall time:\n", what);
    BenchReport::compare(measured, a.wall, baseline, b.wall, "ms", target);
    std::printf("%s, CPU time:\n", what);
    BenchReport::compare(measured, a.cpu, baseline, b.cpu, "ms", target);
}

// A creator window as tall as a 1080-pixel screen, with a picture on its
// canvas; detect() presses "Detectar".
struct Creator
{
    CreateChar::Fields fields;
    CreateChar *window = new CreateChar(fields);
    TracingCanvas *canvas = window->findChild<TracingCanvas *>(QStringLiteral("Picture1"));
    OutlineList *list = window->findChild<OutlineList *>(QStringLiteral("List1"));

    Creator()
    {
        window->show();
        window->resize(window->width(), 1080);
        QCoreApplication::processEvents();
    }
    ~Creator() { delete window; }

    QSize canvasSize() const { return canvas->document().canvasSize(); }
    void setPicture(const QImage &picture) { canvas->document().setPicture(picture); }

    // "Borrar", the rough outline clicked if there is one, and "Detectar",
    // until the answer is in the list: detection runs in the helper program.
    int detect(const QPolygon &rough = {})
    {
        window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        if (!rough.isEmpty())
            list->model().replaceOutline(rough);
        auto *button = window->findChild<QPushButton *>(QStringLiteral("detectButton"));
        button->click();
        while (!button->isEnabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return list->model().lineCount();
    }
};

// GrabCut's textbook start on a whole picture: all but a twentieth of each side
// may be figure.
cv::Mat wholePictureMask(cv::Size size)
{
    cv::Mat mask(size, CV_8UC1, cv::Scalar(cv::GC_BGD));
    mask(cv::Rect(size.width / 20, size.height / 20, size.width - size.width / 20 * 2,
                  size.height - size.height / 20 * 2))
        .setTo(cv::GC_PR_FGD);
    return mask;
}

// GrabCut's textbook start: what the rough outline encloses may be figure, or
// without one, all but a twentieth of each side.
cv::Mat textbookStart(cv::Size size, const QPolygon &rough, double scaleX, double scaleY)
{
    if (rough.isEmpty())
        return wholePictureMask(size);
    cv::Mat mask(size, CV_8UC1, cv::Scalar(cv::GC_BGD));
    std::vector<cv::Point> clicks;
    for (const QPoint &point : rough)
        clicks.emplace_back(int(std::lround(point.x() * scaleX)), int(std::lround(point.y() * scaleY)));
    cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{clicks}, cv::Scalar(cv::GC_PR_FGD));
    return mask;
}

void photo(const char *what, const std::function<QImage(QSize)> &makePicture, int samples,
           const std::function<QPolygon(QSize)> &makeRough = {})
{
    Creator creator;
    const QSize size = creator.canvasSize();
    creator.setPicture(makePicture(size));
    const QPolygon rough = makeRough ? makeRough(size) : QPolygon();

    const QImage stored = creator.canvas->document().storedImage();
    QImage copy = stored.scaled(OutlineDetector::workingSize(stored.size()), Qt::IgnoreAspectRatio,
                                Qt::FastTransformation)
                      .convertToFormat(QImage::Format_RGB888);
    const cv::Mat colours(copy.height(), copy.width(), CV_8UC3, copy.bits(), std::size_t(copy.bytesPerLine()));
    const cv::Mat start = textbookStart(colours.size(), rough, double(copy.width()) / stored.width(),
                                        double(copy.height()) / stored.height());
    // The rounds the press runs, as the detector counts them.
    const int rounds = OutlineDetector::detect({stored, stored, rough, {}}).grabCutRounds;
    const int lines = creator.detect(rough); // the helper started, outside the timing

    Samples detected, grabCut;
    for (int sample = 0; sample < samples; ++sample) {
        detected.measure([&] { creator.detect(rough); });
        grabCut.measure([&] {
            cv::Mat mask = start.clone();
            cv::Mat background, foreground;
            cv::theRNG() = cv::RNG();
            cv::grabCut(colours, mask, cv::Rect(), background, foreground, rounds, cv::GC_INIT_WITH_MASK);
        });
    }
    std::printf("%s %d x %d on the canvas, GrabCut on %d x %d, %d rounds to settle: "
                "%d list lines\n",
                what, size.width(), size.height(), colours.cols, colours.rows, rounds, lines);
    report(what, "Detectar", detected, "grabCut alone", grabCut, 1.3);
    std::printf("  Detectar's median wall time: %.0f ms (held to at most 1000 ms)\n",
                BenchReport::median(detected.wall));
}

void transparency(int samples)
{
    Creator creator;
    const QImage picture = SceneKit::make(SceneKit::cutOutPerson(creator.canvasSize(), 4)).picture;
    creator.setPicture(picture);

    Samples detected, alphaAndContours;
    int lines = creator.detect();
    std::size_t contours = 0;
    for (int sample = 0; sample < samples; ++sample) {
        detected.measure([&] { lines = creator.detect(); });
        alphaAndContours.measure([&] {
            cv::Mat mask(picture.height(), picture.width(), CV_8UC1);
            for (int y = 0; y < picture.height(); ++y) {
                const auto *in = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
                uchar *out = mask.ptr<uchar>(y);
                for (int x = 0; x < picture.width(); ++x)
                    out[x] = qAlpha(in[x]) >= 128 ? 255 : 0;
            }
            std::vector<std::vector<cv::Point>> found;
            cv::findContours(mask, found, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
            contours = found.size();
        });
    }
    std::printf("cut-out %d x %d on the canvas: %d list lines (%zu regions)\n", picture.width(), picture.height(),
                lines, contours);
    report("transparency", "Detectar", detected, "alpha pass + findContours", alphaAndContours, 2.0);
}

void network(const QString &model, int samples)
{
    const double peakBefore = peakResidentMb();
    Creator creator;
    const QSize size = creator.canvasSize();
    creator.setPicture(SceneKit::make(SceneKit::personOnLeaves(size)).picture);
    int lines = 0;
    const double firstPress = elapsedMs([&] { lines = creator.detect(); });

    Samples detected;
    detected.measure([&] { creator.detect(); });
    const double peakAfter = peakResidentMb();
    const double helperPeak = helperPeakResidentMb();

    const QImage stored = creator.canvas->document().storedImage();
    std::optional<SalientNetwork> alone;
    const double reading = elapsedMs([&] { alone.emplace(model); });
    const QPolygon rough = SceneKit::make(SceneKit::personOnLeaves(size)).rough;
    Samples pass, detectedWithin;
    pass.measure([&] { alone->mask(stored); });
    detectedWithin.measure([&] { creator.detect(rough); });
    for (int sample = 1; sample < samples; ++sample) {
        detected.measure([&] { creator.detect(); });
        pass.measure([&] { alone->mask(stored); });
        detectedWithin.measure([&] { creator.detect(rough); });
    }
    std::printf("network: photo %d x %d on the canvas, %d list lines (%s)\n", size.width(), size.height(), lines,
                qPrintable(model));
    report("network", "Detectar", detected, "network pass alone", pass, 1.15);
    report("network, rough outline", "Detectar", detectedWithin, "network pass alone", pass, 1.15);
    std::printf("  first press, reading the model: %.0f ms; reading the model alone: %.0f ms\n", firstPress,
                reading);
    std::printf("  peak resident memory of the window's process: %.0f MB before the first press, %.0f MB after two "
                "presses; of the helper: %.0f MB\n",
                peakBefore, peakAfter, helperPeak);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int samples = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const int networkSamples = argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    const QString model = SalientNetwork::installedModel();
    {
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
        const QTemporaryDir noModel;
        qputenv("XDG_DATA_HOME", noModel.path().toLocal8Bit());
        qputenv("XDG_DATA_DIRS", noModel.path().toLocal8Bit());
        photo("photo", [](QSize size) { return SceneKit::make(SceneKit::personOnLeaves(size)).picture; }, samples);
        photo("photo, little grain",
              [](QSize size) { return SceneKit::make(SceneKit::personOnLeaves(size, 7, 2)).picture; }, samples);
        photo(
            "photo, rough outline",
            [](QSize size) { return SceneKit::make(SceneKit::personOnLeaves(size)).picture; }, samples,
              [](QSize size) { return SceneKit::make(SceneKit::personOnLeaves(size)).rough; });
        transparency(samples);
        const auto restore = [](const char *name, const QByteArray &value) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        restore("XDG_DATA_HOME", dataHome);
        restore("XDG_DATA_DIRS", dataDirs);
    }
    if (model.isEmpty())
        std::printf("network: no salient-object model installed (%s): ./scripts/model prepares it\n",
                    SalientNetwork::ModelFile);
    else
        network(model, networkSamples);
    return 0;
}
