#include "figure/figuresaver.h"
#include "runtime/failure.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

Q_DECLARE_METATYPE(Failure::Kind)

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
        files.insert(entry.fileName(), entry.isDir() ? QByteArray("<folder>") : contents(entry.filePath()));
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
};

QTEST_GUILESS_MAIN(FigureSaverTest)
#include "tst_figuresaver.moc"
