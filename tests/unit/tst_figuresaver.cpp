#include "figure/figuresaver.h"
#include "figure/figurefolderreader.h"
#include "figure/folderhandle.h"
#include "figure/folderrecovery.h"
#include "figure/savejournal.h"
#include "runtime/failure.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(Failure::Kind)
Q_DECLARE_METATYPE(FigureSaver::Step)
Q_DECLARE_METATYPE(FolderHandle::Use)

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage picture(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    return image;
}

// Everything in a folder, hidden files included, with each file's bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        files.insert(entry.fileName(), entry.isSymLink() ? QByteArray("<link>")
                                       : entry.isDir()   ? QByteArray("<folder>")
                                       : entry.isFile()  ? contents(entry.filePath())
                                                         : QByteArray("<other>"));
    return files;
}

// A small filesystem that runs out of room: a tmpfs mount where the machine
// allows one, else a file size limit for this process, which makes writes fail
// at the same layer (the kernel refuses the bytes).
class FullFilesystem
{
public:
    FullFilesystem(const QString &folder, int kilobytes)
        : m_folder(folder)
    {
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {"-t", "tmpfs", "-o", QStringLiteral("size=%1k").arg(kilobytes), "tmpfs", folder})
            == 0;
        if (m_mounted)
            return;
        getrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = rlim_t(kilobytes) * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullFilesystem()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
        else
            setrlimit(RLIMIT_FSIZE, &m_previous);
    }

private:
    QString m_folder;
    bool m_mounted = false;
    rlimit m_previous{};
};

// The names in a folder with the side files' random tags left out.
QStringList untaggedNames(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.replaceInStrings(QRegularExpression("^\\.(new|old)-[0-9a-z]+-"), ".\\1-");
    names.sort();
    return names;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

using Snapshot = QMap<QString, QByteArray>;

// Saves in a child process that ends at once after `step`, as a crash there
// would: no destructor, no rollback.
bool saveCutOffAfter(const QString &folder, FigureSaver::Step step, const QImage &picture, const QStringList &lines)
{
    const pid_t child = fork();
    if (child == 0) {
        try {
            FigureSaver::save(folder, picture, lines, {true, [step](FigureSaver::Step reached) {
                                                           if (reached == step)
                                                               _exit(0);
                                                       }});
        } catch (...) {
        }
        _exit(1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Cuts a file of the save short, as a disk that lost its end would: "new
// area.dat" is the new outline's side file, "image.bmp" the file by that name.
void damage(const QString &folder, const QString &what)
{
    if (what.isEmpty())
        return;
    const QString file = what.section(' ', -1);
    const QStringList found = what.contains("new")
        ? QDir(folder).entryList({".new-*-" + file}, QDir::Files | QDir::Hidden)
        : QStringList{file};
    QCOMPARE(found.size(), 1);
    QVERIFY(QFile::resize(QDir(folder).filePath(found.first()), 10));
}

// Saves with a failure injected right after `step`, first damaging the folder.
Failure saveFailingAfter(const QString &folder, FigureSaver::Step step, const QString &damaged,
                         const std::function<void()> &before = {})
{
    const QImage newPicture = picture({40, 30}, qRgb(0, 255, 0));
    try {
        FigureSaver::save(folder, newPicture, {"4", "1", "2", "3", "4"}, {true, [&](FigureSaver::Step reached) {
                                                                              if (reached != step)
                                                                                  return;
                                                                              damage(folder, damaged);
                                                                              if (before)
                                                                                  before();
                                                                              throw Failure(Failure::Kind::WriteFailed,
                                                                                            "injected");
                                                                          }});
    } catch (const Failure &failure) {
        return failure;
    }
    return Failure(Failure::Kind::InvalidArgument, "the save went through");
}

// What the folder's next use has done before it reads or writes there.
void recoverAsTheNextUse(const QString &folder)
{
    FolderRecovery::finishOrUndoCutOffSave(FolderHandle(folder, FolderHandle::Use::Reading));
}

QStringList longList()
{
    QStringList lines;
    for (int i = 0; i < 32000; ++i)
        lines << QStringLiteral("123456789");
    return lines;
}

} // namespace

class FigureSaverTest : public QObject
{
    Q_OBJECT

private slots:
    void savesBothFiles_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("outline");
        QTest::newRow("two points and a count")
            << QStringList{"4", "40", "20", "60", "30"} << QByteArray("4\r\n40\r\n20\r\n60\r\n30\r\n");
        QTest::newRow("empty list") << QStringList{} << QByteArray();
    }
    void savesBothFiles()
    {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, outline);
        QTemporaryDir dir;
        const QImage image = picture({7, 5}, qRgb(200, 10, 90));
        FigureSaver::save(dir.path(), image, lines);
        FigureSaver::save(dir.path() + "/", image, lines); // twice, and with a separator
        QCOMPARE(snapshot(dir.path()).keys(), QStringList({"area.dat", "image.bmp"}));
        QCOMPARE(contents(dir.filePath("area.dat")), outline);
        QCOMPARE(contents(dir.filePath("image.bmp")).left(2), QByteArray("BM"));
        QImage saved(dir.filePath("image.bmp"));
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), image);
    }

    void replacesThePreviousFigure()
    {
        QTemporaryDir dir;
        FigureSaver::save(dir.path(), picture({3, 3}, qRgb(0, 0, 255)), {"2", "1", "1"});
        FigureSaver::save(dir.path(), picture({4, 2}, qRgb(0, 255, 0)), {"6"});
        QCOMPARE(contents(dir.filePath("area.dat")), QByteArray("6\r\n"));
        QCOMPARE(QImage(dir.filePath("image.bmp")).size(), QSize(4, 2));
        QCOMPARE(snapshot(dir.path()).size(), 2);
    }

    // Each failure leaves the folder exactly as it was and names what failed.
    void failureLeavesThePreviousFigure_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<Failure::Kind>("kind");
        QTest::addColumn<QString>("named");
        QTest::newRow("folder removed") << "removed" << Failure::Kind::FolderNotFound << "";
        QTest::newRow("folder named area.dat") << "area.dat folder" << Failure::Kind::WriteFailed << "area.dat";
        QTest::newRow("folder named image.bmp") << "image.bmp folder" << Failure::Kind::WriteFailed << "image.bmp";
        // The picture is moved aside, then the outline cannot be: the picture comes back.
        QTest::newRow("previous outline cannot be moved") << "immutable area.dat" << Failure::Kind::PermissionDenied
                                                          << "area.dat";
        QTest::newRow("no room for the picture") << "full 64" << Failure::Kind::DiskFull << "image.bmp";
        QTest::newRow("no room for the outline") << "full 320" << Failure::Kind::DiskFull << "area.dat";
    }
    void failureLeavesThePreviousFigure()
    {
        QFETCH(QString, fault);
        QFETCH(Failure::Kind, kind);
        QFETCH(QString, named);
        QTemporaryDir parent;
        const QString folder = parent.filePath("figura");
        QVERIFY(QDir().mkdir(folder));
        std::unique_ptr<FullFilesystem> full;
        if (fault.startsWith("full"))
            full = std::make_unique<FullFilesystem>(folder, fault.mid(5).toInt());
        const QImage canvas = picture({245, 309}, qRgb(9, 9, 9));
        if (fault != "image.bmp folder")
            FigureSaver::save(folder, picture({2, 2}, qRgb(255, 0, 0)), {"2", "1", "1"});
        if (fault.endsWith(" folder")) {
            const QString name = fault.section(' ', 0, 0);
            QFile::remove(QDir(folder).filePath(name));
            QVERIFY(QDir(folder).mkpath(name + "/inside"));
        }
        if (fault == "removed")
            QVERIFY(QDir(folder).removeRecursively());
        const QString immutable = folder + "/area.dat";
        if (fault.startsWith("immutable")
            && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), immutable}) != 0)
            QSKIP("chattr +i needs root and a filesystem that supports it");
        const auto before = snapshot(folder);
        const auto mutableAgain = qScopeGuard([&] {
            if (fault.startsWith("immutable"))
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), immutable});
        });

        try {
            FigureSaver::save(folder, canvas, longList());
            QFAIL("the save went through");
        } catch (const Failure &failure) {
            QCOMPARE(failure.kind(), kind);
            QCOMPARE(failure.subject(), named.isEmpty() ? folder : folder + "/" + named);
        }
        QCOMPARE(snapshot(folder), before);
    }
    // A save cut off after any of its steps: the next use of the folder finds
    // the previous pair or the new one, whole, and nothing else.
    void cutOffSaveIsFinishedOrUndone_data()
    {
        QTest::addColumn<bool>("previous");
        QTest::addColumn<FigureSaver::Step>("step");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("newPair");
        using S = FigureSaver::Step;
        const QList<std::pair<const char *, S>> steps{
            {"picture written", S::PictureWritten}, {"outline written", S::OutlineWritten},
            {"journal written", S::JournalWritten}, {"picture aside", S::PictureAside},
            {"outline aside", S::OutlineAside},     {"picture in", S::PictureIn},
            {"outline in", S::OutlineIn},           {"folder flushed", S::FolderFlushed},
            {"previous removed", S::PreviousRemoved}};
        for (const auto &[name, step] : steps) {
            const bool newPair = step >= S::JournalWritten;
            QTest::addRow("over a figure, %s", name) << true << step << QString() << newPair;
            QTest::addRow("first save, %s", name) << false << step << QString() << newPair;
        }
        // A new file that is not whole (the disk lost its end) undoes the save.
        QTest::newRow("new outline cut short, before any rename")
            << true << S::JournalWritten << "truncate new area.dat" << false;
        QTest::newRow("new outline cut short, picture in")
            << true << S::PictureIn << "truncate new area.dat" << false;
        QTest::newRow("new picture cut short after it went in")
            << true << S::PictureIn << "truncate image.bmp" << false;
    }
    void cutOffSaveIsFinishedOrUndone()
    {
        QFETCH(bool, previous);
        QFETCH(FigureSaver::Step, step);
        QFETCH(QString, damage);
        QFETCH(bool, newPair);
        QTemporaryDir dir;
        const QImage oldPicture = picture({3, 3}, qRgb(0, 0, 255));
        const QImage newPicture = picture({40, 30}, qRgb(0, 255, 0));
        const QStringList newLines{"4", "1", "2", "3", "4"};
        Snapshot before;
        if (previous)
            FigureSaver::save(dir.path(), oldPicture, {"2", "9", "9"});
        before = snapshot(dir.path());
        {
            QTemporaryDir other;
            FigureSaver::save(other.path(), newPicture, newLines);
            QVERIFY(!newPair || damage.isEmpty());
            if (newPair)
                before = snapshot(other.path());
        }

        QVERIFY(saveCutOffAfter(dir.path(), step, newPicture, newLines));
        ::damage(dir.path(), damage);
        recoverAsTheNextUse(dir.path());
        QCOMPARE(snapshot(dir.path()), before);
    }

    // A save that fails midway is put right by the one rule that puts right a
    // save cut off at the same point: the folder ends as it would after a crash
    // there and the folder's next use.
    void failedSaveIsPutRightAsACutOffOne_data()
    {
        QTest::addColumn<bool>("previous");
        QTest::addColumn<FigureSaver::Step>("step");
        QTest::addColumn<QString>("damage");
        using S = FigureSaver::Step;
        const QList<std::pair<const char *, S>> steps{
            {"picture written", S::PictureWritten}, {"outline written", S::OutlineWritten},
            {"journal written", S::JournalWritten}, {"picture aside", S::PictureAside},
            {"outline aside", S::OutlineAside},     {"picture in", S::PictureIn},
            {"outline in", S::OutlineIn},           {"folder flushed", S::FolderFlushed}};
        for (const auto &[name, step] : steps) {
            QTest::addRow("over a figure, %s", name) << true << step << QString();
            QTest::addRow("first save, %s", name) << false << step << QString();
        }
        QTest::newRow("new outline cut short, picture in") << true << S::PictureIn << "truncate new area.dat";
        QTest::newRow("new picture cut short after it went in") << true << S::PictureIn << "truncate image.bmp";
    }
    void failedSaveIsPutRightAsACutOffOne()
    {
        QFETCH(bool, previous);
        QFETCH(FigureSaver::Step, step);
        QFETCH(QString, damage);
        QTemporaryDir crashed, failed;
        if (previous) {
            FigureSaver::save(crashed.path(), picture({3, 3}, qRgb(0, 0, 255)), {"2", "9", "9"});
            FigureSaver::save(failed.path(), picture({3, 3}, qRgb(0, 0, 255)), {"2", "9", "9"});
        }
        QVERIFY(saveCutOffAfter(crashed.path(), step, picture({40, 30}, qRgb(0, 255, 0)), {"4", "1", "2", "3", "4"}));
        ::damage(crashed.path(), damage);
        recoverAsTheNextUse(crashed.path());

        const Failure failure = saveFailingAfter(failed.path(), step, damage);
        QCOMPARE(failure.subject(), QStringLiteral("injected"));
        QCOMPARE(snapshot(failed.path()), snapshot(crashed.path()));
    }

    // A failed save that cannot put the folder right keeps its journal, and
    // the folder's next use puts it right as after a crash.
    void failedSaveKeepsItsJournalUntilTheFolderCanBePutRight()
    {
        QTemporaryDir parent, crashed;
        const QString folder = parent.filePath("figura");
        QVERIFY(QDir().mkdir(folder));
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=512k", "tmpfs", folder}) != 0)
            QSKIP("needs to mount a file system it can make read-only");
        const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {folder}); });
        using S = FigureSaver::Step;
        for (const QString &dir : {folder, crashed.path()})
            FigureSaver::save(dir, picture({3, 3}, qRgb(0, 0, 255)), {"2", "9", "9"});
        QVERIFY(saveCutOffAfter(crashed.path(), S::OutlineAside, picture({40, 30}, qRgb(0, 255, 0)),
                                {"4", "1", "2", "3", "4"}));
        const QStringList cutOff = untaggedNames(crashed.path());
        recoverAsTheNextUse(crashed.path());

        const Failure failure = saveFailingAfter(folder, S::OutlineAside, {}, [&] {
            QCOMPARE(QProcess::execute("mount", {"-o", "remount,ro", folder}), 0);
        });
        QCOMPARE(failure.subject(), QStringLiteral("injected"));
        QCOMPARE(untaggedNames(folder), cutOff);
        QVERIFY(cutOff.contains(SaveJournal::FileName));
        QCOMPARE(QProcess::execute("mount", {"-o", "remount,rw", folder}), 0);
        recoverAsTheNextUse(folder);
        QCOMPARE(snapshot(folder), snapshot(crashed.path()));
    }

    // Opening a folder, to read it or to save into it, changes nothing there:
    // a cut-off save's journal and side files stay as they are until the
    // recovery is asked for.
    void openingAFolderChangesNothing_data()
    {
        QTest::addColumn<FolderHandle::Use>("use");
        QTest::newRow("to read") << FolderHandle::Use::Reading;
        QTest::newRow("to save") << FolderHandle::Use::Saving;
    }
    void openingAFolderChangesNothing()
    {
        QFETCH(FolderHandle::Use, use);
        QTemporaryDir dir;
        FigureSaver::save(dir.path(), picture({3, 3}, qRgb(0, 0, 255)), {"2", "9", "9"});
        QVERIFY(saveCutOffAfter(dir.path(), FigureSaver::Step::PictureAside, picture({5, 5}, qRgb(9, 9, 9)), {"7"}));
        const Snapshot cutOff = snapshot(dir.path());
        QCOMPARE(untaggedNames(dir.path()),
                 QStringList({".new-area.dat", ".new-image.bmp", ".old-image.bmp", SaveJournal::FileName, "area.dat"}));

        const FolderHandle handle(dir.path(), use);
        QVERIFY(handle.isOpen());
        QCOMPARE(snapshot(dir.path()), cutOff);
        FolderRecovery::finishOrUndoCutOffSave(handle);
        QCOMPARE(snapshot(dir.path()).keys(), QStringList({"area.dat", "image.bmp"}));
        QCOMPARE(contents(dir.filePath("area.dat")), QByteArray("7\r\n"));
    }

    // The reader reads the folder it opened, through its descriptor, even once
    // another folder has taken its path.
    void readerReadsTheFolderItOpened()
    {
        QTemporaryDir parent;
        const QString folder = parent.filePath("figura");
        QVERIFY(QDir().mkdir(folder));
        FigureSaver::save(folder, picture({3, 2}, qRgb(0, 0, 255)), {"2", "1", "1"});
        const FigureFolderReader reader(folder);
        QVERIFY(QDir().rename(folder, parent.filePath("moved")));
        QVERIFY(QDir().mkdir(folder));
        FigureSaver::save(folder, picture({5, 5}, qRgb(9, 9, 9)), {"4", "1", "2", "3", "4"});

        QCOMPARE(reader.readOutline().count, 2.0);
        QCOMPARE(reader.readPicture().size(), QSize(3, 2));
        QCOMPARE(reader.outlinePath(), folder + "/area.dat");
    }

    // A save finishes what a save before it left undone, then saves.
    void saveRecoversFirst()
    {
        QTemporaryDir dir;
        FigureSaver::save(dir.path(), picture({3, 3}, qRgb(0, 0, 255)), {"2", "9", "9"});
        QVERIFY(saveCutOffAfter(dir.path(), FigureSaver::Step::PictureAside, picture({5, 5}, qRgb(9, 9, 9)), {"7"}));
        QVERIFY(!QFile::exists(dir.filePath("image.bmp")));
        FigureSaver::save(dir.path(), picture({4, 2}, qRgb(0, 255, 0)), {"6"});
        QCOMPARE(snapshot(dir.path()).keys(), QStringList({"area.dat", "image.bmp"}));
        QCOMPARE(contents(dir.filePath("area.dat")), QByteArray("6\r\n"));
        QCOMPARE(QImage(dir.filePath("image.bmp")).size(), QSize(4, 2));
    }

    // The journal comes from the folder, which is anyone's: whatever it says,
    // recovery touches nothing but a save's own side files there.
    void hostileJournalTouchesOnlySideFiles_data()
    {
        QTest::addColumn<QByteArray>("journal");
        const QByteArray header = "quelvarino guardando 1\n";
        const QByteArray outline = "area.dat .new-b-area.dat 12 -\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("binary") << QByteArray("\x00\xff\n\x01 image.bmp", 12);
        QTest::newRow("cut short") << header + "image.bmp .new-a-image.bmp 5 -\n";
        QTest::newRow("parent folder")
            << header + "image.bmp ../victim 5 -\n" + outline + "fin\n";
        QTest::newRow("absolute path")
            << header + "image.bmp .new-a-image.bmp 5 /tmp/x/.old-a-image.bmp\n" + outline + "fin\n";
        QTest::newRow("a path with a side name at its end")
            << header + "image.bmp sub/.new-a-image.bmp 5 -\n" + outline + "fin\n";
        QTest::newRow("the outline as the new picture")
            << header + "image.bmp area.dat 5 -\n" + outline + "fin\n";
        QTest::newRow("the other file's side name")
            << header + "image.bmp .new-a-area.dat 5 -\n" + outline + "fin\n";
        QTest::newRow("old and new swapped")
            << header + "image.bmp .old-a-image.bmp 5 .new-a-image.bmp\n" + outline + "fin\n";
        QTest::newRow("size not a number") << header + "image.bmp .new-a-image.bmp -5 -\n" + outline + "fin\n";
        QTest::newRow("size too long")
            << header + "image.bmp .new-a-image.bmp 99999999999999999999999 -\n" + outline + "fin\n";
        QTest::newRow("extra field") << header + "image.bmp .new-a-image.bmp 5 - x\n" + outline + "fin\n";
        QTest::newRow("extra line") << header + "image.bmp .new-a-image.bmp 5 -\n" + outline + outline + "fin\n";
        QTest::newRow("too long") << header + QByteArray(SaveJournal::MaxBytes, ' ');
        QTest::newRow("a folder in its place") << QByteArray("<folder>");
        QTest::newRow("a link in its place") << QByteArray("<link>");
        QTest::newRow("a pipe in its place") << QByteArray("<pipe>");
    }
    void hostileJournalTouchesOnlySideFiles()
    {
        QFETCH(QByteArray, journal);
        QTemporaryDir parent;
        const QString folder = parent.filePath("figura");
        QVERIFY(QDir().mkpath(folder + "/sub"));
        writeFile(parent.filePath("victim"), "not ours");
        writeFile(folder + "/sub/.new-a-image.bmp", "not ours either");
        FigureSaver::save(folder, picture({3, 3}, qRgb(0, 0, 255)), {"2", "9", "9"});
        writeFile(folder + "/.new-a-image.bmp", "side");
        writeFile(folder + "/notes.txt", "the user's");
        const QString journalPath = folder + "/" + SaveJournal::FileName;
        if (journal == "<folder>")
            QVERIFY(QDir().mkdir(journalPath));
        else if (journal == "<link>")
            QVERIFY(QFile::link(parent.filePath("victim"), journalPath));
        else if (journal == "<pipe>")
            QCOMPARE(mkfifo(QFile::encodeName(journalPath).constData(), 0600), 0);
        else
            writeFile(journalPath, journal);
        auto expected = snapshot(folder);
        expected.remove(".new-a-image.bmp");
        if (journal != "<folder>")
            expected.remove(SaveJournal::FileName);

        recoverAsTheNextUse(folder);
        QCOMPARE(snapshot(folder), expected);
        QCOMPARE(contents(parent.filePath("victim")), QByteArray("not ours"));
        QCOMPARE(contents(folder + "/sub/.new-a-image.bmp"), QByteArray("not ours either"));
    }

    void journalReadsBackWhatWasWritten()
    {
        const SaveJournal journal{{".new-1z141z3-image.bmp", 6220854, ".old-0-image.bmp"}, {".new-k-area.dat", 0, ""}};
        const auto parsed = SaveJournal::parse(journal.bytes());
        QVERIFY(parsed);
        QCOMPARE(parsed->bytes(), journal.bytes());
        QCOMPARE(parsed->picture.newSize, 6220854);
        QVERIFY(parsed->outline.oldSide.isEmpty());
    }

    // A folder the program may not write into is read as it stands.
    void readOnlyFolderIsLeftAsItStands()
    {
        QTemporaryDir parent;
        const QString folder = parent.filePath("figura");
        QVERIFY(QDir().mkdir(folder));
        const bool mounted = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=512k", "tmpfs", folder}) == 0;
        const auto unmount = qScopeGuard([&] {
            if (mounted)
                QProcess::execute("umount", {folder});
            else
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        FigureSaver::save(folder, picture({3, 3}, qRgb(0, 0, 255)), {"2", "9", "9"});
        QVERIFY(saveCutOffAfter(folder, FigureSaver::Step::OutlineAside, picture({5, 5}, qRgb(9, 9, 9)), {"7"}));
        if (mounted)
            QCOMPARE(QProcess::execute("mount", {"-o", "remount,ro", folder}), 0);
        else if (geteuid() != 0)
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        else
            QSKIP("root writes into any folder it may not mount over");
        const auto before = snapshot(folder);
        recoverAsTheNextUse(folder);
        QCOMPARE(snapshot(folder), before);
    }
};

QTEST_GUILESS_MAIN(FigureSaverTest)
#include "tst_figuresaver.moc"
