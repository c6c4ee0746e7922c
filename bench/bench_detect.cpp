// "Detectar" in the creator, each case measured side by side in one run with the
// OpenCV work it cannot do without, alternating the two sides round by round so
// that the shared machine's load falls on both alike; medians of wall and CPU
// time and their ratios are printed.
//
// photo: a press of "Detectar" with a 1920 x 1080 photo on the canvas and no
//   traced points (the whole picture less its margins may be figure), against
//   cv::grabCut alone, as many rounds, on the same picture already scaled to the
//   same working size with the same starting mask. Held to 1.3x, and to under a
//   second of wall time.
// transparency: a press of "Detectar" with a 3840 x 2160 cut-out on the canvas,
//   against one pass over its alpha channel into a mask plus cv::findContours
//   on that mask. Held to 2x.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "../tests/figurepictures.h"
#include "benchreport.h"
#include "creator/outlinedetector.h"
#include "creator/outlinemodel.h"
#include "forms/createchar.h"
#include "widgets/outlinelist.h"
#include "widgets/tracingcanvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <opencv2/imgproc.hpp>

#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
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

// A creator window with a picture on its canvas; detect() presses "Detectar".
struct Creator
{
    CreateChar::Fields fields;
    CreateChar *window = new CreateChar(fields);
    OutlineList *list = window->findChild<OutlineList *>(QStringLiteral("List1"));

    explicit Creator(const QImage &picture)
    {
        window->findChild<TracingCanvas *>(QStringLiteral("Picture1"))->setPicture(picture);
        window->show();
        QCoreApplication::processEvents();
    }
    ~Creator() { delete window; }

    int detect()
    {
        window->findChild<QPushButton *>(QStringLiteral("Command1"))->click(); // no traced points
        window->findChild<QPushButton *>(QStringLiteral("detectButton"))->click();
        QCoreApplication::processEvents();
        return list->model().lineCount();
    }
};

void photo(int rounds)
{
    const QImage picture = FigurePictures::photo({1920, 1080});
    Creator creator(picture);

    const QSize working = OutlineDetector::workingSize(picture.size());
    QImage copy = picture.scaled(working, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                      .convertToFormat(QImage::Format_RGB888);
    const cv::Mat colours(copy.height(), copy.width(), CV_8UC3, copy.bits(), std::size_t(copy.bytesPerLine()));
    cv::Mat start(colours.size(), CV_8UC1, cv::Scalar(cv::GC_BGD));
    start(cv::Rect(working.width() / 20, working.height() / 20, working.width() - working.width() / 20 * 2,
                   working.height() - working.height() / 20 * 2))
        .setTo(cv::GC_PR_FGD);

    Samples detected, grabCut;
    int lines = 0;
    for (int round = 0; round < rounds; ++round) {
        detected.measure([&] { lines = creator.detect(); });
        grabCut.measure([&] {
            cv::Mat mask = start.clone();
            cv::Mat background, foreground;
            cv::grabCut(colours, mask, cv::Rect(), background, foreground, OutlineDetector::GrabCutRounds,
                        cv::GC_INIT_WITH_MASK);
        });
    }
    std::printf("photo 1920 x 1080, working copy %d x %d, %d GrabCut rounds: %d list lines\n", working.width(),
                working.height(), OutlineDetector::GrabCutRounds, lines);
    report("photo", "Detectar", detected, "grabCut alone", grabCut, 1.3);
    std::printf("  Detectar's median wall time: %.0f ms (held to under 1000 ms)\n", BenchReport::median(detected.wall));
}

void transparency(int rounds)
{
    const QImage picture = FigurePictures::softCutOut({3840, 2160}, 4);
    Creator creator(picture);

    Samples detected, alphaAndContours;
    int lines = 0;
    std::size_t contours = 0;
    for (int round = 0; round < rounds; ++round) {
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
    std::printf("cut-out 3840 x 2160: %d list lines (%zu regions)\n", lines, contours);
    report("transparency", "Detectar", detected, "alpha pass + findContours", alphaAndContours, 2.0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    photo(rounds);
    transparency(rounds);
    return 0;
}
