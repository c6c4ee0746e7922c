// Opening a folder of 5,000 subfolders in the open dialog, side by side with
// the work it cannot avoid: listing that folder with QDir, and showing the
// dialog with an empty folder list. Both are timed in alternation in one run,
// so the machine's load falls on both alike; the medians and their ratio are
// printed. With an argument "open" or "baseline" it runs that side once, for
// counting instructions with valgrind --tool=callgrind, for example
//   valgrind --tool=callgrind --toggle-collect='*openSide*' bench_openfolder open
//   valgrind --tool=callgrind --toggle-collect='*baselineSide*' bench_openfolder baseline
// Build with optimisation (RelWithDebInfo) before reading any figure.

#include "benchreport.h"
#include "forms/form.h"
#include "forms/openchar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Subfolders = 5000;
constexpr int Rounds = 15;

void showDialog()
{
    OpenChar *dialog = form<OpenChar>().show();
    dialog->repaint();
}

// The dialog opens at the folder it runs in; that is the folder with 5,000 entries.
qint64 openSide(const QString &big)
{
    QDir::setCurrent(big);
    QElapsedTimer timer;
    timer.start();
    showDialog();
    const qint64 elapsed = timer.nsecsElapsed();
    form<OpenChar>().unload();
    return elapsed;
}

qint64 baselineSide(const QString &big, const QString &empty)
{
    QDir::setCurrent(empty);
    QElapsedTimer timer;
    timer.start();
    const QStringList names = QDir(big).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    showDialog();
    const qint64 elapsed = timer.nsecsElapsed();
    form<OpenChar>().unload();
    if (names.size() != Subfolders)
        std::fprintf(stderr, "QDir listed %lld entries\n", qint64(names.size()));
    return elapsed;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir temp;
    const QString big = temp.filePath(QStringLiteral("big"));
    const QString empty = temp.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    for (int i = 0; i < Subfolders; ++i)
        QDir().mkpath(big + QStringLiteral("/Carpeta %1").arg(i, 4, 10, QLatin1Char('0')));

    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (only == QLatin1String("open")) {
        openSide(big);
        return 0;
    }
    if (only == QLatin1String("baseline")) {
        baselineSide(big, empty);
        return 0;
    }

    // One round of each first, so both start from a warm file-system cache.
    openSide(big);
    baselineSide(big, empty);
    std::vector<double> open, baseline; // ms
    for (int round = 0; round < Rounds; ++round) {
        open.push_back(openSide(big) / 1e6);
        baseline.push_back(baselineSide(big, empty) / 1e6);
    }
    std::printf("folder with %d subfolders, median of %d rounds each, alternating\n", Subfolders, Rounds);
    BenchReport::compare("dialog opened at that folder", open, "QDir listing + dialog at empty folder", baseline,
                         "ms", 1.50);
    return 0;
}
