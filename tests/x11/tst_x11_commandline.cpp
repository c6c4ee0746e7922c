/*
 * Tests the program started with command-line arguments on a real X server, each case launching it
 * as a separate process. initTestCase fills one temporary folder with a valid notched figure, an
 * empty folder and a folder whose outline is valid but whose picture is not. The window tests
 * compare the X server's reported size, bounding shape and pixels against the picture and outline
 * read back from the folder. The option tests run the program with the display variables removed
 * and check only exit code and the two output streams.
 */
#include "../figurefolder.h"
#include "x11support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Skips the count on the first line and reads the rest as x, y line pairs; e.g. "4\n10\n5\n110\n5"
// gives (10, 5) and (110, 5), and an unpaired last line is dropped. Returns an empty polygon when
// the file cannot be opened, which the caller's size check then rejects.
QPolygon readOutline(const QString &folder)
{
    QFile area(folder + QStringLiteral("/area.dat"));
    if (!area.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = area.readAll().trimmed().split('\n');
    QPolygon points;
    for (qsizetype i = 1; i + 1 < lines.size(); i += 2)
        points << QPoint(lines[i].trimmed().toInt(), lines[i + 1].trimmed().toInt());
    return points;
}

// A figure whose outline has a notch, so a plain rectangle would not match it.
void writeNotchedFigure(const QString &folder)
{
    const QPolygon outline({{10, 5}, {110, 5}, {110, 80}, {60, 40}, {10, 80}});
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(qRgb(30, 160, 60));
    QPainter painter(&picture);
    painter.setBrush(QColor(250, 200, 0));
    painter.drawPolygon(outline);
    painter.end();
    QVERIFY(FigureFolder::write(folder, picture, outline));
}

// Makes a data tag usable in a screenshot name: "relative path, trailing slash" becomes
// "relative-path-trailing-slash".
QString fileNameOf(const char *dataTag)
{
    return QString::fromLatin1(dataTag).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(','));
}

struct Answer
{
    // Stays -1 when the run times out or crashes, so it never equals the 0 or 2 the rows expect.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program with arguments and no display at all: what it answers
// without windows must not need one.
Answer runWithoutDisplay(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUELVARINO_PROGRAM), arguments);
    // A crash counts as no answer, just as a timeout does.
    if (!process.waitForFinished(X11::PatienceMs) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

// The program started with arguments: a figure folder is applied at start as
// "Abrir" applies it, a folder that fails shows the error box over the card and
// the program goes on, and the options answer on the terminal.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        writeNotchedFigure(m_temp.filePath(QStringLiteral("figura")));
        QDir().mkpath(m_temp.filePath(QStringLiteral("vacia")));
        QDir().mkpath(m_temp.filePath(QStringLiteral("sin-dibujo")));
        // Only the picture is broken here, so this folder fails at image.bmp rather than at
        // area.dat.
        QFile::copy(m_temp.filePath(QStringLiteral("figura/area.dat")),
                    m_temp.filePath(QStringLiteral("sin-dibujo/area.dat")));
        QFile notAPicture(m_temp.filePath(QStringLiteral("sin-dibujo/image.bmp")));
        QVERIFY(notAPicture.open(QIODevice::WriteOnly));
        // Starts with the BMP signature, so the failure must come from decoding the picture, not
        // from its file type.
        notAPicture.write("BM, pero no es un dibujo");
    }

    void folderIsApplied_data()
    {
        QTest::addColumn<QString>("workingDirectory");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QPoint>("inside");
        QTest::newRow("sample figure") << QString() << QStringLiteral(SAMPLE_FIGURE) << QStringLiteral(SAMPLE_FIGURE)
                                       << QPoint(113, 155);
        // The relative argument only resolves against the working directory passed to the program;
        // the folder column gives the absolute path the expectations are read from.
        QTest::newRow("relative path, trailing slash") << m_temp.path() << QStringLiteral("figura/")
                                                       << m_temp.filePath(QStringLiteral("figura")) << QPoint(60, 20);
    }
    // The window takes the picture's size and the X server's shape of it is the
    // outline of area.dat; the picture shows inside, the desktop outside.
    void folderIsApplied()
    {
        QFETCH(QString, workingDirectory);
        QFETCH(QString, argument);
        QFETCH(QString, folder);
        QFETCH(QPoint, inside);
        const QImage picture = QImage(folder + QStringLiteral("/image.bmp")).convertToFormat(QImage::Format_RGB32);
        const QPolygon outline = readOutline(folder);
        QVERIFY(!picture.isNull());
        QVERIFY(outline.size() >= 3);
        const QRect pictureRect(QPoint(0, 0), picture.size());
        // Clipped to the picture because the window is only as large as the picture, so any
        // outline beyond it cannot be part of the shape.
        const QRegion expected = QRegion(outline, Qt::OddEvenFill) & pictureRect;

        X11::Program program(workingDirectory, QStringLiteral(QUELVARINO_PROGRAM), {argument});
        const unsigned long window = X11::waitForWindow(QStringLiteral("Caracter"));
        QVERIFY(window != 0);
        QVERIFY(X11::waitUntil([&] { return X11::windowGeometry(window).size() == picture.size(); }));
        // Checked after the size, since the shape is compared in window coordinates of the resized
        // window.
        QVERIFY(X11::waitUntil([&] { return X11::boundingShape(window) == expected; }));

        const QPoint origin = X11::windowGeometry(window).topLeft();
        QVERIFY(expected.contains(inside));
        QVERIFY(X11::waitUntil(
            [&] { return X11::pixelAt(origin.x() + inside.x(), origin.y() + inside.y()) == (picture.pixel(inside) & 0xffffff); }));
        // The root window, black under Xvfb, shows where the outline cuts the picture away.
        QVERIFY(!expected.contains(QPoint(0, 0)));
        QCOMPARE(X11::pixelAt(origin.x(), origin.y()), 0u);
        X11::screenshot(QStringLiteral("commandline-%1").arg(fileNameOf(QTest::currentDataTag())));
    }

    void folderThatFailsShowsTheErrorOverTheCard_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("no such folder") << m_temp.filePath(QStringLiteral("no-existe"));
        QTest::newRow("no area.dat") << m_temp.filePath(QStringLiteral("vacia"));
        QTest::newRow("image.bmp no picture") << m_temp.filePath(QStringLiteral("sin-dibujo"));
    }
    void folderThatFailsShowsTheErrorOverTheCard()
    {
        QFETCH(QString, folder);
        X11::Program program({}, QStringLiteral(QUELVARINO_PROGRAM), {folder});
        const unsigned long box = X11::waitForWindow(QStringLiteral("Quelvarino"));
        QVERIFY(box != 0);
        const unsigned long card = X11::waitForWindow(QStringLiteral("Caracter"));
        QVERIFY(card != 0);
        // The card keeps this size and a full rectangular shape, showing the failed folder applied
        // nothing.
        QCOMPARE(X11::windowGeometry(card).size(), QSize(310, 175));
        QCOMPARE(X11::boundingShape(card), QRegion(0, 0, 310, 175));
        X11::screenshot(QStringLiteral("commandline-error-%1").arg(fileNameOf(QTest::currentDataTag())));

        // Once the box is dismissed the program goes on with the card.
        X11::closeWindow(box);
        // Polls with a short 100 ms lookup so each try reports absence quickly instead of waiting
        // out the full patience.
        QVERIFY(X11::waitUntil([] { return X11::waitForWindow(QStringLiteral("Quelvarino"), 100) == 0; }));
        QCOMPARE(program.process().state(), QProcess::Running);
        // Same window id: the card was not recreated after the error.
        QCOMPARE(X11::waitForWindow(QStringLiteral("Caracter")), card);
        QCOMPARE(X11::windowGeometry(card).size(), QSize(310, 175));
        X11::closeWindow(card);
        // Closing the card ends the program normally, with exit code 0.
        QCOMPARE(program.waitForExit(), 0);
    }

    void optionsAnswerWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("outContains");
        QTest::addColumn<QStringList>("errContains");
        // The help must also name the installed sample figure's path, ending its line.
        const QStringList help{QStringLiteral("Uso: quelvarino [CARPETA]"), QStringLiteral("--version"),
                               QStringLiteral("Figura de muestra: " INSTALLED_SAMPLE_FIGURE "\n")};
        const QStringList usage{QStringLiteral("Uso: quelvarino [CARPETA]"), QStringLiteral("quelvarino --help")};
        QTest::newRow("--help") << QStringList{"--help"} << 0 << help << QStringList();
        // Help wins over a folder argument and exits 0 without opening anything.
        QTest::newRow("-h with a folder") << QStringList{"-h", "figura"} << 0 << help << QStringList();
        QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringList{"Quelvarino " VERSION "\n"}
                                   << QStringList();
        QTest::newRow("unknown long option") << QStringList{"--abrir", "figura"} << 2 << QStringList()
                                             << (QStringList{"opción desconocida: --abrir"} + usage);
        QTest::newRow("unknown short option") << QStringList{"-x"} << 2 << QStringList()
                                              << (QStringList{"opción desconocida: -x"} + usage);
        // An option given a value is a usage error, though no particular message is required for
        // it.
        QTest::newRow("value on an option") << QStringList{"--help=no"} << 2 << QStringList() << usage;
        QTest::newRow("two folders") << QStringList{"una", "otra"} << 2 << QStringList()
                                     << (QStringList{"sobra «otra»"} + usage);
        // An empty argument counts as a usage error, not as a folder.
        QTest::newRow("empty folder name") << QStringList{""} << 2 << QStringList() << usage;
    }
    void optionsAnswerWithoutAWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, outContains);
        QFETCH(QStringList, errContains);
        const Answer answer = runWithoutDisplay(arguments);
        QCOMPARE(answer.exitCode, exitCode);
        for (const QString &text : outContains)
            QVERIFY2(answer.out.contains(text), qPrintable(answer.out));
        for (const QString &text : errContains)
            QVERIFY2(answer.err.contains(text), qPrintable(answer.err));
        // Each answer goes to one stream only: help and version to standard
        // output, a usage error to standard error.
        QCOMPARE(answer.out.isEmpty(), outContains.isEmpty());
        QCOMPARE(answer.err.isEmpty(), errContains.isEmpty());
    }

private:
    // Shared by every test function and removed when the test object is destroyed; initTestCase
    // fills it before any row reads it.
    QTemporaryDir m_temp;
};

// The test process itself needs no display for its own code; it drives the program only through
// the X11 helpers and child processes.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_x11_commandline.moc"
