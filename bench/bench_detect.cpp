// "Detectar" in the creator, each case measured side by side in one run with the
// OpenCV work it cannot do without, alternating the two sides round by round so
// that the shared machine's load falls on both alike; medians of wall and CPU
// time and their ratios are printed.
//
// The canvas is as large as it gets on a 1080-pixel screen: the creator made
// 1080 pixels tall gives an inner area of 245 x 948 (245 x 949 on Xvfb), and
// the picture fills it.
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
//   marking it with the salient-object network. A press with the model already
//   read, against one pass of the model at the full 1024 x 1024 input it was
//   exported for, read with OpenCV's ONNX reader in this process (the picture
//   scaled to the square and the mask scaled back and cut included): held to
//   0.35x. The same press, and one with the photo's rough outline clicked (where
//   GrabCut runs as well), against the network's pass alone as detection runs
//   it (SalientNetwork::mask on the same stored image): held to 1.15x. The first
//   press, on a creator of its own (the helper started and the model read),
//   against reading the model afresh plus one 1024 x 1024 pass: held to 0.6x.
//   The helper's peak resident memory after two presses, held to 468 MB; the
//   window's process's before the first press and after two. CPU time counts
//   the helper's as well as this process's.
//   On the xcb platform the benchmark stands in for the window manager meanwhile
//   (there must be none, as under a bare Xvfb): it pings the creator
//   (_NET_WM_PING) every 20 ms during each press and prints the longest the
//   creator took to answer, held to 100 ms.
//
//   bench_detect [SAMPLES [NETWORK_SAMPLES]]   (7 and 3 by default)
//
// Runs on the xcb platform where DISPLAY is set, on the offscreen one
// otherwise, unless QT_QPA_PLATFORM says which:
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_detect

#include "../tests/childprocesses.h"
#include "benchreport.h"
#include "creator/outlinemodel.h"
#include "detect/outlinedetector.h"
#include "detect/salientnetwork.h"
#include "forms/createchar.h"
#include "scenekit.h"
#include "widgets/outlinelist.h"
#include "widgets/tracingcanvas.h"
#include "windowmanagerping.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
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

// One pass of the model at the full 1024 x 1024 input it was exported for, read
// with OpenCV's ONNX reader in this process: the picture scaled to the square,
// the network run, its mask scaled back to the picture and cut at one half.
class FullSizePass
{
public:
    static constexpr int Side = 1024;

    explicit FullSizePass(const QString &model)
        : m_net(cv::dnn::readNetFromONNX(model.toStdString()))
    {
        // The model's first output, its finest mask where it has side outputs
        // too: OpenCV numbers the layers in the model's order.
        for (const std::string &name : m_net.getUnconnectedOutLayersNames())
            if (m_output.empty() || m_net.getLayerId(name) < m_net.getLayerId(m_output))
                m_output = name;
    }

    // The mask's share of figure, to show the pass found one.
    double run(const cv::Mat &rgb)
    {
        const cv::Size side(Side, Side);
        const bool shrinks = rgb.cols > Side || rgb.rows > Side;
        cv::Mat square;
        cv::resize(rgb, square, side, 0, 0, shrinks ? cv::INTER_AREA : cv::INTER_LINEAR);
        // IS-Net was trained on RGB scaled to 0..1 less one half.
        m_net.setInput(cv::dnn::blobFromImage(square, 1.0 / 255.0, side, cv::Scalar::all(127.5)));
        const cv::Mat output = m_net.forward(m_output);
        const cv::Mat networkMask(output.size[output.dims - 2], output.size[output.dims - 1], CV_32F,
                                  const_cast<float *>(output.ptr<float>()));
        cv::Mat scaled, mask;
        cv::resize(networkMask, scaled, rgb.size(), 0, 0, cv::INTER_LINEAR);
        cv::threshold(scaled, mask, 0.5, 255, cv::THRESH_BINARY);
        return cv::countNonZero(mask) / double(mask.total());
    }

private:
    cv::dnn::Net m_net;
    std::string m_output;
};

// Presses "Detectar" with the window manager pinging the creator meanwhile,
// where there is one, and keeps the longest the creator took to answer.
struct PingedPress
{
    WindowManagerPing *windowManager = nullptr;
    double longestAnswerMs = 0;

    int operator()(Creator &creator, const QPolygon &rough = {})
    {
        if (windowManager)
            windowManager->startPinging(xcb_window_t(creator.window->winId()));
        const int lines = creator.detect(rough);
        if (windowManager)
            longestAnswerMs = std::max(longestAnswerMs, windowManager->stopPinging());
        return lines;
    }
};

void network(const QString &model, int samples, WindowManagerPing *windowManager)
{
    const double peakBefore = peakResidentMb();
    PingedPress pressFirst{windowManager}, press{windowManager};
    Samples firstPress, readingAndPass;
    double helperPeak = 0;
    QImage stored;
    cv::Mat rgb;
    {
        Creator creator;
        const QSize size = creator.canvasSize();
        const SceneKit::Scene scene = SceneKit::make(SceneKit::personOnLeaves(size));
        creator.setPicture(scene.picture);
        int lines = 0;
        firstPress.measure([&] { lines = pressFirst(creator); });
        // The helper keeps the network's last mask for the same picture and
        // traced points, and answers a press that asks the same again without
        // a pass: the presses timed below take turns with and without the
        // rough outline, so that each runs the network.
        press(creator, scene.rough);
        const double peakAfter = peakResidentMb();
        helperPeak = helperPeakResidentMb();

        stored = creator.canvas->document().storedImage().convertToFormat(QImage::Format_RGB888);
        rgb = cv::Mat(stored.height(), stored.width(), CV_8UC3, stored.bits(), std::size_t(stored.bytesPerLine()));
        std::optional<FullSizePass> fullSize;
        double figureShare = 0;
        readingAndPass.measure([&] {
            fullSize.emplace(model);
            figureShare = fullSize->run(rgb);
        });
        std::optional<SalientNetwork> alone;
        const double reading = elapsedMs([&] { alone.emplace(model); });
        if (!alone->isReady()) {
            std::printf("network: the model cannot be read (%s)\n", qPrintable(alone->errorString()));
            return;
        }
        alone->mask(stored);

        Samples detected, detectedWithin, fullSizePass, pass;
        for (int sample = 0; sample < samples; ++sample) {
            detected.measure([&] { press(creator); });
            fullSizePass.measure([&] { fullSize->run(rgb); });
            detectedWithin.measure([&] { press(creator, scene.rough); });
            pass.measure([&] { alone->mask(stored); });
        }
        std::printf("network: photo %d x %d on the canvas, %d list lines (%s); the full-size pass marks %.0f %% of "
                    "it as figure\n",
                    size.width(), size.height(), lines, qPrintable(model), figureShare * 100);
        report("network, model read", "Detectar", detected, "one 1024 x 1024 pass", fullSizePass, 0.35);
        report("network, model read", "Detectar", detected, "the network's pass alone", pass, 1.15);
        report("network, rough outline", "Detectar", detectedWithin, "the network's pass alone", pass, 1.15);
        std::printf("  reading the model alone: %.0f ms\n", reading);
        std::printf("  peak resident memory of the window's process: %.0f MB before the first press, %.0f MB after "
                    "two presses\n",
                    peakBefore, peakAfter);
    }
    // Each first press on a creator of its own, which starts a helper that
    // reads the model, against reading the model afresh and one pass.
    for (int sample = 1; sample < samples; ++sample) {
        {
            Creator creator;
            creator.setPicture(SceneKit::make(SceneKit::personOnLeaves(creator.canvasSize())).picture);
            firstPress.measure([&] { pressFirst(creator); });
        }
        readingAndPass.measure([&] { FullSizePass(model).run(rgb); });
    }
    report("network, first press", "Detectar, helper started and model read", firstPress,
           "reading the model + one 1024 x 1024 pass", readingAndPass, 0.6);
    std::printf("  peak resident memory of the helper after two presses: %.0f MB (target at most 468 MB, half of "
                "936 MB)\n",
                helperPeak);
    if (windowManager)
        std::printf("  the window manager's ping, every 20 ms during the presses: %d answered, the longest answer "
                    "%.0f ms during first presses and %.0f ms during the others (target at most 100 ms)\n",
                    windowManager->answered(), pressFirst.longestAnswerMs, press.longestAnswerMs);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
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
    else if (QGuiApplication::platformName() != QLatin1String("xcb"))
        network(model, networkSamples, nullptr);
    else {
        WindowManagerPing windowManager(20);
        if (!windowManager.isReady())
            std::printf("network: no window manager's ping (%s)\n", qPrintable(windowManager.errorString()));
        network(model, networkSamples, windowManager.isReady() ? &windowManager : nullptr);
    }
    return 0;
}
