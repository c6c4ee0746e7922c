// Start-up to the first painted card, side by side with a bare Qt Widgets
// program that shows a 312 x 177 picture. Whole processes are timed: each side
// is this program started again with "figure" or "bare", which starts exactly
// as the real program does (or as the bare one), and ends as soon as its picture
// has been painted once. Both run in alternation in one run, so the machine's
// load falls on both alike; the medians and their ratio are printed.
//
// "memory" and "bare-memory" end the same way after showing the large benchmark
// figure (applied, or a bare window showing the same picture at the same size),
// printing the resident memory at that moment; without arguments the memory
// medians and their ratio are printed too.

#include "figure/figurefolder.h"
#include "figurefixture.h"
#include "forms/character.h"
#include "forms/form.h"
#include "forms/programlifetime.h"
#include "forms/applyfigure.h"
#include "resources/artwork.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 15;
constexpr int MemoryRounds = 5;

// Ends the program once the watched widget has been painted.
class EndAfterPaint : public QObject
{
public:
    explicit EndAfterPaint(QWidget *widget, bool reportMemory)
        : m_reportMemory(reportMemory)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, [this] { end(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void end()
    {
        if (m_reportMemory) {
            QFile status(QStringLiteral("/proc/self/status"));
            status.open(QIODevice::ReadOnly);
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmRSS:"))
                    std::printf("%lld\n", line.mid(6).trimmed().split(' ').first().toLongLong());
            }
            std::fflush(stdout);
        }
        QCoreApplication::exit(0);
    }

    bool m_reportMemory;
};

int runFigure(int argc, char *argv[], const QString &folder)
{
    // As main.cpp does.
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    ProgramLifetime lifetime;
    form<Character>().show();
    if (!folder.isEmpty())
        ApplyFigure(folder);
    EndAfterPaint ender(form<Character>().window()->image(), !folder.isEmpty());
    return app.exec();
}

int runBare(int argc, char *argv[], const QString &picturePath)
{
    QApplication app(argc, argv);
    QLabel label;
    label.setPixmap(QPixmap(picturePath));
    label.setFixedSize(label.pixmap().size());
    label.show();
    EndAfterPaint ender(&label, picturePath.endsWith(QLatin1String("image.bmp")));
    return app.exec();
}

// Runs this program with the arguments; returns the wall time, and the process's
// output in *output.
qint64 runSelf(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(), arguments);
    process.waitForFinished(60000);
    const qint64 elapsed = timer.nsecsElapsed();
    if (process.exitCode() != 0)
        std::fprintf(stderr, "%s failed\n", qPrintable(arguments.join(' ')));
    if (output)
        *output = process.readAllStandardOutput();
    return elapsed;
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    const QString mode = argc > 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == QLatin1String("figure"))
        return runFigure(argc, argv, {});
    if (mode == QLatin1String("memory"))
        return runFigure(argc, argv, path);
    if (mode == QLatin1String("bare") || mode == QLatin1String("bare-memory"))
        return runBare(argc, argv, path);

    QGuiApplication app(argc, argv); // drawing the card needs fonts
    QTemporaryDir temp;
    const QString card = temp.filePath(QStringLiteral("card.bmp"));
    Artwork::instructionCard().save(card, "BMP");
    FigureFixture::write(temp.path());
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("xcb"));

    runSelf({QStringLiteral("figure"), card});
    runSelf({QStringLiteral("bare"), card});
    std::vector<double> figure, bare;
    for (int round = 0; round < Rounds; ++round) {
        figure.push_back(runSelf({QStringLiteral("figure"), card}) / 1e6);
        bare.push_back(runSelf({QStringLiteral("bare"), card}) / 1e6);
    }
    std::printf("start-up to the first painted picture (%s), whole processes, median of %d rounds each, alternating\n",
                qPrintable(platform), Rounds);
    std::printf("  Quelvarino, instruction card:      %8.2f ms\n", median(figure));
    std::printf("  bare Qt program, 312 x 177 picture: %8.2f ms\n", median(bare));
    std::printf("  ratio: %.2f (target at most 1.15)\n", median(figure) / median(bare));

    std::vector<double> applied, plain;
    for (int round = 0; round < MemoryRounds; ++round) {
        QByteArray out;
        runSelf({QStringLiteral("memory"), temp.path()}, &out);
        applied.push_back(out.trimmed().toDouble() / 1024);
        runSelf({QStringLiteral("bare-memory"), FigureFolder::picturePath(temp.path())}, &out);
        plain.push_back(out.trimmed().toDouble() / 1024);
    }
    std::printf("resident memory once painted (%s), median of %d rounds each\n", qPrintable(platform), MemoryRounds);
    std::printf("  Quelvarino, %d x %d figure applied: %8.1f MB\n", FigureFixture::Width, FigureFixture::Height,
                median(applied));
    std::printf("  bare Qt program, same picture:        %8.1f MB\n", median(plain));
    std::printf("  ratio: %.2f (target at most 1.20)\n", median(applied) / median(plain));
    return 0;
}
