#include "runtime/failure.h"
#include "figure/figurefolder.h"
#include "figure/outlinefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Points = QList<QPointF>;
Q_DECLARE_METATYPE(Failure::Kind)

class OutlineFileTest : public QObject
{
    Q_OBJECT

private slots:
    void folderPaths_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("outline");
        QTest::newRow("root") << "/" << "/area.dat";
        QTest::newRow("folder") << "/home/ana/figuras" << "/home/ana/figuras/area.dat";
        QTest::newRow("folder with separator") << "/home/ana/figuras/" << "/home/ana/figuras/area.dat";
    }
    void folderPaths()
    {
        QFETCH(QString, folder);
        QFETCH(QString, outline);
        QCOMPARE(FigureFolder::outlinePath(folder), outline);
        QCOMPARE(FigureFolder::picturePath(folder), outline.chopped(8) + "image.bmp");
    }

    void writesEachLineWithCrLf()
    {
        QCOMPARE(OutlineFile::bytes({"4", "40", "20", "60", "30"}), QByteArray("4\r\n40\r\n20\r\n60\r\n30\r\n"));
        QCOMPARE(OutlineFile::bytes({"4", "40", "20", "60", "30"}).size(), 19);
        QCOMPARE(OutlineFile::bytes({}), QByteArray());

        QTemporaryDir dir;
        const QString path = dir.filePath("area.dat");
        OutlineFile::write(path, {"2", "1", "1"});
        OutlineFile::write(path, {"6"}); // replaces, not appends
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("6\r\n"));
    }

    void reads_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("room");
        QTest::addColumn<Points>("points");
        QTest::newRow("count then two points")
            << QByteArray("4\r\n40\r\n20\r\n60\r\n30\r\n") << 4.0 << Points{{40, 20}, {60, 30}};
        QTest::newRow("count of the first point only")
            << QByteArray("2\r\n40\r\n20\r\n60\r\n30\r\n") << 2.0 << Points{{40, 20}, {60, 30}};
        QTest::newRow("count alone") << QByteArray("6\r\n") << 6.0 << Points{};
        QTest::newRow("three count lines")
            << QByteArray("6\r\n5\r\n4\r\n40\r\n20\r\n60\r\n30\r\n") << 6.0 << Points{{5, 4}, {40, 20}, {60, 30}};
        QTest::newRow("comma between values") << QByteArray("4\r\n40,20\r\n60\r\n30\r\n") << 4.0
                                               << Points{{40, 20}, {60, 30}};
        QTest::newRow("no final line end") << QByteArray("4\r\n40\r\n20\r\n60\r\n30") << 4.0
                                           << Points{{40, 20}, {60, 30}};
        QTest::newRow("LF and CR line ends") << QByteArray("4\n40\r20\n60\r\n30\n") << 4.0
                                             << Points{{40, 20}, {60, 30}};
        QTest::newRow("blanks around values") << QByteArray(" 4 \r\n\t40\r\n20 , 60\r\n30\r\n") << 4.0
                                              << Points{{40, 20}, {60, 30}};
        QTest::newRow("trailing blank lines") << QByteArray("2\r\n1\r\n2\r\n\r\n\r\n") << 2.0 << Points{{1, 2}};
        QTest::newRow("decimals with a point") << QByteArray("2\r\n9.5\r\n-3\r\n") << 2.0 << Points{{9.5, -3}};
        QTest::newRow("count 2.5 rounds room to 3") << QByteArray("2.5\r\n1\r\n1\r\n2\r\n2\r\n3\r\n3\r\n")
                                                   << 3.0 << Points{{1, 1}, {2, 2}, {3, 3}};
        QTest::newRow("value too small for a double reads as zero")
            << QByteArray("2\r\n0." + QByteArray(400, '0') + "1\r\n7\r\n") << 2.0 << Points{{0, 7}};
        QTest::newRow("huge count costs nothing") << QByteArray("1000000000\r\n1\r\n2\r\n") << 1e9 << Points{{1, 2}};
    }
    void reads()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, room);
        QFETCH(Points, points);
        const Outline outline = OutlineFile::parse(text, "area.dat");
        QCOMPARE(outline.room, room);
        Points read;
        for (const OutlinePoint &p : outline.points)
            read.append(QPointF(p.x, p.y));
        QCOMPARE(read, points);
    }

    void fails_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Failure::Kind>("kind");
        QTest::newRow("empty file") << QByteArray() << Failure::Kind::ReadPastEnd;
        QTest::newRow("blank file") << QByteArray("\r\n") << Failure::Kind::ReadPastEnd;
        QTest::newRow("lone last value") << QByteArray("4\r\n40\r\n20\r\n60\r\n") << Failure::Kind::ReadPastEnd;
        QTest::newRow("no count line") << QByteArray("40\r\n20\r\n60\r\n30\r\n") << Failure::Kind::ReadPastEnd;
        QTest::newRow("two count lines") << QByteArray("5\r\n4\r\n40\r\n20\r\n60\r\n30\r\n")
                                         << Failure::Kind::ReadPastEnd;
        QTest::newRow("decimal comma shifts values") << QByteArray("4\r\n9,6\r\n20\r\n") << Failure::Kind::ReadPastEnd;
        QTest::newRow("not a number") << QByteArray("4\r\n40\r\nabc\r\n") << Failure::Kind::NotANumber;
        QTest::newRow("quoted value") << QByteArray("4\r\n\"40\"\r\n20\r\n") << Failure::Kind::NotANumber;
        QTest::newRow("blank line between values") << QByteArray("4\r\n40\r\n\r\n20\r\n")
                                                   << Failure::Kind::NotANumber;
        QTest::newRow("infinity is not a number") << QByteArray("4\r\ninf\r\n1\r\n") << Failure::Kind::NotANumber;
        QTest::newRow("two signs") << QByteArray("4\r\n+-5\r\n1\r\n") << Failure::Kind::NotANumber;
        QTest::newRow("exponent is not a number") << QByteArray("4\r\n1e3\r\n1\r\n") << Failure::Kind::NotANumber;
        QTest::newRow("count zero") << QByteArray("0\r\n") << Failure::Kind::BadCount;
        QTest::newRow("count negative") << QByteArray("-6\r\n1\r\n1\r\n") << Failure::Kind::BadCount;
        QTest::newRow("more pairs than room") << QByteArray("1\r\n1\r\n1\r\n2\r\n2\r\n")
                                              << Failure::Kind::TooManyPoints;
        QTest::newRow("number too large") << QByteArray("4\r\n1" + QByteArray(400, '0') + "\r\n1\r\n")
                                          << Failure::Kind::Overflow;
        QByteArray tooLong = "1000000\r\n";
        for (qsizetype i = 0; i <= OutlineFile::MaxPointsRead; ++i)
            tooLong += "1\r\n2\r\n";
        QTest::newRow("more points than the viewer takes") << tooLong << Failure::Kind::OutlineTooLong;
    }
    void fails()
    {
        QFETCH(QByteArray, text);
        QFETCH(Failure::Kind, kind);
        try {
            OutlineFile::parse(text, "area.dat");
            QFAIL("read without failure");
        } catch (const Failure &failure) {
            QCOMPARE(failure.kind(), kind);
            QVERIFY(failure.userText().contains("area.dat"));
        }
    }

    void mostPointsTheViewerTakes()
    {
        QByteArray text = "1000000\r\n";
        for (qsizetype i = 0; i < OutlineFile::MaxPointsRead; ++i)
            text += "1\r\n2\r\n";
        QCOMPARE(qsizetype(OutlineFile::parse(text, "area.dat").points.size()), OutlineFile::MaxPointsRead);
    }

    // A bad value is quoted by its first 40 characters, what does not print
    // shown byte by byte, however long the value runs.
    void quotesAShortExcerpt_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("quoted");
        const QString forty = QString(40, QLatin1Char('x'));
        QTest::newRow("short") << QByteArray("abc") << QStringLiteral("«abc» en area.dat");
        QTest::newRow("forty characters") << QByteArray(40, 'x') << QStringLiteral("«%1» en area.dat").arg(forty);
        QTest::newRow("endless letters") << QByteArray(3'000'000, 'x')
                                         << QStringLiteral("«%1…» en area.dat").arg(forty);
        QTest::newRow("endless digits")
            << QByteArray("12a" + QByteArray(3'000'000, '7')) << QStringLiteral("«12a%1…» en area.dat").arg(QString(37, '7'));
        QTest::newRow("zero bytes") << QByteArray(3'000'000, '\0')
                                    << QStringLiteral("«%1…» en area.dat").arg(QStringLiteral("\\x00").repeated(10));
        QTest::newRow("control characters") << QByteArray("a\x01\x7f\x1b[2Jb")
                                            << QStringLiteral("«a\\x01\\x7F\\x1B[2Jb» en area.dat");
        QTest::newRow("not UTF-8") << QByteArray("z\xff\xc3(") << QStringLiteral("«z\\xFF\\xC3(» en area.dat");
        QTest::newRow("Spanish letters") << QByteArray("dieciséis") << QStringLiteral("«dieciséis» en area.dat");
        QTest::newRow("backslash") << QByteArray("a\\x41") << QStringLiteral("«a\\\\x41» en area.dat");
        QTest::newRow("line separator") << QByteArray("a\xe2\x80\xa8" "b")
                                        << QStringLiteral("«a\\xE2\\x80\\xA8b» en area.dat");
    }
    void quotesAShortExcerpt()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, quoted);
        try {
            OutlineFile::parse("6\r\n" + value, "area.dat");
            QFAIL("read without failure");
        } catch (const Failure &failure) {
            QCOMPARE(failure.kind(), Failure::Kind::NotANumber);
            QCOMPARE(failure.subject(), quoted);
            QCOMPARE(failure.detail(), QStringLiteral("Línea 2."));
        }
    }

    void readsFromDisk()
    {
        QTemporaryDir dir;
        try {
            OutlineFile::read(dir.filePath("area.dat"));
            QFAIL("missing file read");
        } catch (const Failure &failure) {
            QCOMPARE(failure.kind(), Failure::Kind::FileNotFound);
            QCOMPARE(failure.subject(), dir.filePath("area.dat"));
        }
        QVERIFY(QDir(dir.path()).mkdir("area.dat"));
        QVERIFY_THROWS_EXCEPTION(Failure, OutlineFile::read(dir.filePath("area.dat")));

        OutlineFile::write(dir.filePath("other.dat"), {"2", "7", "8"});
        QCOMPARE(OutlineFile::read(dir.filePath("other.dat")).points.size(), size_t(1));
    }

    // Measured before a byte is read: the largest file allowed is read, one byte
    // more is not.
    void sizeLimit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("area.dat");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("2\r\n7\r\n8");
        QVERIFY(file.resize(OutlineFile::MaxFileBytes)); // blanks would be read as zero bytes: not a number
        file.close();
        QVERIFY_THROWS_EXCEPTION(Failure, OutlineFile::read(path));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(OutlineFile::MaxFileBytes + 1));
        file.close();
        try {
            OutlineFile::read(path);
            QFAIL("read without failure");
        } catch (const Failure &failure) {
            QCOMPARE(failure.kind(), Failure::Kind::FileTooLarge);
            QCOMPARE(failure.subject(), path);
            QCOMPARE(failure.detail(), QStringLiteral("El máximo es de 4 MiB."));
        }
    }
};

QTEST_GUILESS_MAIN(OutlineFileTest)
#include "tst_outlinefile.moc"
