// Start-up of the real program, side by side with a bare Qt Widgets program that
// shows a 312 x 177 picture (bench_bareqt). Whole processes: each executable is
// started as a child on the X server named by DISPLAY and timed from its start
// to the moment the server maps its window, seen through a watch on the root
// window's children; then it is ended. The two alternate in one run, so the
// machine's load falls on both alike; the medians and their ratio are printed.
//
// Then the resident memory once painted: the program started by its own start-up
// function with the 3840 x 2160 benchmark figure applied, against the bare
// program showing the same picture.
//
//   bench_startup                 both measurements (under an X server)
//   bench_startup memory FOLDER   the program with the figure in FOLDER applied,
//                                 printing its resident memory in kB once painted

#include "benchreport.h"
#include "figure/figurefolder.h"
#include "figurefixture.h"
#include "forms/character.h"
#include "forms/form.h"
#include "forms/programstart.h"
#include "memoryreport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <vector>

namespace {

constexpr int Rounds = 15;
constexpr int MemoryRounds = 5;
constexpr int PatienceMs = 30000;

// The X server's announcements of windows being mapped, as any client can ask
// for them: a watch on the root window's children.
class MapWatch
{
public:
    MapWatch()
        : m_display(XOpenDisplay(nullptr))
    {
        if (m_display) {
            XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
            XSync(m_display, False);
        }
    }
    ~MapWatch()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    bool connected() const { return m_display != nullptr; }

    // Forgets what was announced so far.
    void drain()
    {
        XSync(m_display, False);
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
    }

    // Waits for a top-level window of the process pid to be mapped; returns the
    // time on timer when the announcement arrived, or nothing after PatienceMs.
    std::optional<qint64> waitForMap(qint64 pid, const QElapsedTimer &timer)
    {
        const int connection = ConnectionNumber(m_display);
        while (timer.elapsed() < PatienceMs) {
            if (!XPending(m_display)) {
                pollfd wait{connection, POLLIN, 0};
                poll(&wait, 1, 100);
                continue;
            }
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != MapNotify || event.xmap.override_redirect)
                continue;
            const qint64 mappedAt = timer.nsecsElapsed();
            if (windowPid(event.xmap.window) == pid)
                return mappedAt;
        }
        return std::nullopt;
    }

private:
    qint64 windowPid(Window window)
    {
        const Atom property = XInternAtom(m_display, "_NET_WM_PID", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char *data = nullptr;
        qint64 pid = -1;
        if (XGetWindowProperty(m_display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                               &remaining, &data)
                == Success
            && data) {
            if (count == 1 && format == 32)
                pid = qint64(*reinterpret_cast<const unsigned long *>(data));
            XFree(data);
        }
        return pid;
    }

    Display *m_display;
};

// Starts the executable and times it to its first mapped window, in ms; then
// ends it. Negative if it never showed a window.
double timeToMappedWindow(MapWatch &watch, const QString &executable)
{
    watch.drain();
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(executable, {});
    const std::optional<qint64> mapped =
        process.waitForStarted() ? watch.waitForMap(process.processId(), timer) : std::nullopt;
    process.terminate();
    if (!process.waitForFinished(PatienceMs))
        process.kill();
    process.waitForFinished();
    if (!mapped)
        std::fprintf(stderr, "%s showed no window\n", qPrintable(executable));
    return mapped ? *mapped / 1e6 : -1;
}

// Runs the executable to its end and returns what it printed, read as a number.
double printedNumber(const QString &executable, const QStringList &arguments)
{
    QProcess process;
    process.start(executable, arguments);
    if (!process.waitForFinished(PatienceMs) || process.exitCode() != 0)
        std::fprintf(stderr, "%s %s failed\n", qPrintable(executable), qPrintable(arguments.join(' ')));
    return process.readAllStandardOutput().trimmed().toDouble();
}

int showFigureAndReportMemory(int argc, char *argv[], const QString &folder)
{
    return runProgram(argc, argv, [&](ProgramWindows &windows) {
        windows.applyFigure(folder);
        MemoryReport::printOnceThisPaints(form<Character>().window()->image());
    });
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 2 && qstrcmp(argv[1], "memory") == 0)
        return showFigureAndReportMemory(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    MapWatch watch;
    if (!watch.connected()) {
        std::fprintf(stderr, "bench_startup needs an X server: run it under xvfb-run -a\n");
        return 1;
    }
    const QString program = QStringLiteral(QUELVARINO_PROGRAM);
    const QString bare = QStringLiteral(BAREQT_PROGRAM);

    timeToMappedWindow(watch, program);
    timeToMappedWindow(watch, bare);
    std::vector<double> programTimes, bareTimes;
    // Whichever starts right after the other has ended runs a little slower, so
    // each round swaps which side goes first.
    for (int round = 0; round < Rounds; ++round) {
        if (round % 2 == 0) {
            programTimes.push_back(timeToMappedWindow(watch, program));
            bareTimes.push_back(timeToMappedWindow(watch, bare));
        } else {
            bareTimes.push_back(timeToMappedWindow(watch, bare));
            programTimes.push_back(timeToMappedWindow(watch, program));
        }
    }
    const auto failed = [](const std::vector<double> &times) {
        return std::any_of(times.cbegin(), times.cend(), [](double time) { return time < 0; });
    };
    if (failed(programTimes) || failed(bareTimes))
        return 1;
    std::printf("start-up to the window being mapped, whole processes, median of %d rounds each, alternating,\n"
                "each side first in every other round\n",
                Rounds);
    BenchReport::compare("quelvarino, instruction card", programTimes, "bare Qt program, 312 x 177 picture", bareTimes,
                         "ms", 1.10);

    QTemporaryDir temp;
    FigureFixture::write(temp.path());
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> applied, plain;
    for (int round = 0; round < MemoryRounds; ++round) {
        applied.push_back(printedNumber(self, {QStringLiteral("memory"), temp.path()}) / 1024);
        plain.push_back(printedNumber(bare, {FigureFolder::picturePath(temp.path())}) / 1024);
    }
    std::printf("resident memory once painted, median of %d rounds each\n", MemoryRounds);
    BenchReport::compare("quelvarino, 3840 x 2160 figure applied", applied, "bare Qt program, same picture", plain,
                         "MB", 1.20);
    return 0;
}
