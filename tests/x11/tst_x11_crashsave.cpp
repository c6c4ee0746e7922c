#include "../figurefolder.h"
#include "controls.h"
#include "creatorsteps.h"
#include "x11support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

using Snapshot = QMap<QString, QByteArray>;

// Everything in a folder, hidden files included, with each file's bytes.
Snapshot snapshot(const QString &folder)
{
    Snapshot files;
    for (const QFileInfo &entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(entry.filePath());
        files.insert(entry.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

void writeOldFigure(const QString &folder)
{
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(qRgb(30, 160, 60));
    QVERIFY(FigureFolder::write(folder, picture, QPolygon({{10, 5}, {110, 5}, {60, 80}})));
}

// One rename system call the program made: which call it is and its number
// among that thread's calls of it, as strace's fault injection counts them.
struct RenameCall
{
    QString syscall;
    int number = 0;
};

// The renames of the save into `folder`, read from strace's record of the
// program's rename calls, where the folder's descriptor is shown with its path.
QList<RenameCall> renamesInto(const QString &traceFile, const QString &folder)
{
    QFile trace(traceFile);
    if (!trace.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression call(QStringLiteral("^(\\d+) +(rename|renameat|renameat2)\\((.*)$"));
    QMap<QString, int> counted; // by thread and call
    QList<RenameCall> renames;
    for (const QByteArray &line : trace.readAll().split('\n')) {
        const QRegularExpressionMatch match = call.match(QString::fromLocal8Bit(line));
        if (!match.hasMatch())
            continue;
        const int number = ++counted[match.captured(1) + QLatin1Char(' ') + match.captured(2)];
        if (match.captured(3).contains(QLatin1Char('<') + folder + QLatin1Char('>')))
            renames.append({match.captured(2), number});
    }
    return renames;
}

// The program started in `start` under strace, which records its renames and,
// given one, kills it at that call. strace lets its program run on when it is
// itself ended, so the program is ended by its own process id.
class TracedProgram
{
public:
    TracedProgram(const QString &start, const QString &traceFile, const RenameCall &killAt = {})
        : m_pidFile(traceFile + QStringLiteral(".pid"))
        , m_strace(start, QStringLiteral("strace"), arguments(traceFile, killAt))
    {
    }
    ~TracedProgram()
    {
        QFile pid(m_pidFile);
        if (pid.open(QIODevice::ReadOnly))
            ::kill(pid.readAll().trimmed().toInt(), SIGKILL);
    }

    bool waitUntilKilled() { return m_strace.process().waitForFinished(X11::PatienceMs); }

private:
    QStringList arguments(const QString &traceFile, const RenameCall &killAt) const
    {
        // -y: the save renames within the folder's descriptor, shown with its path.
        QStringList arguments{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"),
                              QStringLiteral("-o"), traceFile,
                              QStringLiteral("-e"), QStringLiteral("trace=rename,renameat,renameat2")};
        if (killAt.number > 0)
            arguments << QStringLiteral("-e")
                      << QStringLiteral("inject=%1:signal=KILL:when=%2").arg(killAt.syscall).arg(killAt.number);
        // The shell becomes the program (exec), keeping its process id.
        return arguments << QStringLiteral("sh") << QStringLiteral("-c")
                         << QStringLiteral("echo $$ > \"$0\" && exec \"$1\"") << m_pidFile
                         << QStringLiteral(QUELVARINO_PROGRAM);
    }

    QString m_pidFile;
    X11::Program m_strace;
};

// Traces a triangle in the creator and presses "Guardar" with the folder list
// opened at the start folder's only subfolder.
bool saveFromCreator()
{
    const unsigned long creator = X11::CreatorSteps::open();
    if (!creator)
        return false;
    const QPoint canvas = X11::windowGeometry(creator).topLeft() + X11::Controls::creatorCanvas();
    for (const QPoint &point : {QPoint(20, 20), QPoint(180, 30), QPoint(90, 200)})
        X11::click(canvas + point);
    X11::click(canvas + QPoint(60, 230), 3);
    return X11::CreatorSteps::pressGuardarInLastFolder(creator);
}

} // namespace

// The real program killed at each rename of a save over a figure: opened again,
// the folder holds a whole figure and nothing else.
class CrashSaveX11Test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QProcess::execute(QStringLiteral("strace"), {QStringLiteral("-qq"), QStringLiteral("-o"),
                                                         QStringLiteral("/dev/null"), QStringLiteral("true")})
            != 0)
            QSKIP("strace cannot trace here");
    }

    void killedAtEachRename()
    {
        QTemporaryDir temp;
        const QString start = temp.filePath(QStringLiteral("inicio"));
        const QString target = start + QStringLiteral("/destino");
        QVERIFY(QDir().mkpath(target));
        writeOldFigure(target);
        const Snapshot oldPair = snapshot(target);

        // A save that runs to its end gives the new pair and the renames to cut.
        const QString dryTrace = temp.filePath(QStringLiteral("save.trace"));
        {
            TracedProgram program(start, dryTrace);
            QVERIFY(saveFromCreator());
            QVERIFY(X11::untitledWindow());
        }
        const Snapshot newPair = snapshot(target);
        QCOMPARE(newPair.keys(), QStringList({"area.dat", "image.bmp"}));
        QVERIFY(newPair != oldPair);
        const QSize newSize = QImage(target + QStringLiteral("/image.bmp")).size();
        const QList<RenameCall> renames = renamesInto(dryTrace, target);
        // Previous picture and outline aside, new picture and outline in.
        QCOMPARE(renames.size(), 4);

        for (int i = 0; i < renames.size(); ++i) {
            QDir(target).removeRecursively();
            QVERIFY(QDir().mkpath(target));
            writeOldFigure(target);
            const QString trace = temp.filePath(QStringLiteral("kill%1.trace").arg(i + 1));
            {
                TracedProgram program(start, trace, renames[i]);
                QVERIFY(saveFromCreator());
                QVERIFY(program.waitUntilKilled());
            }
            QFile record(trace);
            QVERIFY(record.open(QIODevice::ReadOnly));
            QVERIFY2(record.readAll().contains("+++ killed by SIGKILL"), qPrintable(trace));
            // Cut off in the middle: the journal is still there.
            QVERIFY(QFile::exists(target + QStringLiteral("/.quelvarino-guardando")));

            {
                X11::Program program(start, QStringLiteral(QUELVARINO_PROGRAM), {target});
                const unsigned long figure = X11::waitForWindow(QStringLiteral("Caracter"));
                QVERIFY(figure);
                QVERIFY(X11::waitUntil([&] { return X11::windowGeometry(figure).size() == newSize; }));
                if (i == 0)
                    X11::screenshot(QStringLiteral("crashsave-reopened"));
            }
            // The new files were whole on the disk before the first rename, so
            // the save is finished, whichever rename it was cut at.
            QCOMPARE(snapshot(target), newPair);
        }
    }
};

QTEST_GUILESS_MAIN(CrashSaveX11Test)
#include "tst_x11_crashsave.moc"
