#include "../figurepictures.h"
#include "../orientedjpeg.h"
#include "x11support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPolygon>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// The traced outline, in pixels of the canvas's inner area: a notched banner.
const QPolygon Traced({QPoint(20, 20), QPoint(180, 20), QPoint(180, 200), QPoint(100, 120), QPoint(20, 200)});

const QRgb Yellow = qRgb(240, 192, 0);
const QRgb Green = qRgb(32, 160, 64);

// The photo a phone takes of the banner: stored lying on its side, with the EXIF
// orientation that turns it upright (200 x 250 pixels) in every image viewer.
QImage writePhoto(const QString &path)
{
    QImage photo(200, 250, QImage::Format_RGB32);
    photo.fill(Green);
    QPainter painter(&photo);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Yellow));
    painter.drawPolygon(Traced);
    painter.end();
    QFile file(path);
    const QByteArray jpeg = orientedJpeg(photo);
    if (jpeg.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
        return {};
    return photo;
}

// JPEG keeps a plain colour within a step or two of each channel.
bool near(QRgb got, QRgb want)
{
    return qAbs(qRed(got) - qRed(want)) <= 4 && qAbs(qGreen(got) - qGreen(want)) <= 4
        && qAbs(qBlue(got) - qBlue(want)) <= 4;
}

// The success box has an empty title: the one visible window without a name
// that is not the screen's root.
unsigned long untitledWindow(int timeoutMs = X11::PatienceMs)
{
    unsigned long box = 0;
    X11::waitUntil(
        [&] {
            const QString found = X11::xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                QStringLiteral("--name"), QStringLiteral("^$")});
            for (const QString &id : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (X11::windowGeometry(id.toULong()) != QRect(QPoint(0, 0), X11::screenSize()))
                    return (box = id.toULong()) != 0;
            }
            return false;
        },
        timeoutMs);
    return box;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program started in `start`, its figure window dragged out of the way of the
// drag source (which opens at (0, 0) too), and the creator opened from its menu.
struct Session
{
    X11::Program program;
    unsigned long figure = 0;
    unsigned long creator = 0;
    QRect window;
    std::unique_ptr<X11::Program> source;

    explicit Session(const QString &start)
        : program(start)
    {
        figure = X11::waitForWindow(QStringLiteral("Caracter"));
        if (!figure)
            return;
        X11::drag(1, QPoint(100, 100), QPoint(1000, 100));
        if (!X11::waitUntil([&] { return X11::windowGeometry(figure).topLeft() == QPoint(900, 0); })
            || !X11::chooseMenuItem(QPoint(1050, 150), QStringLiteral("Creador de caracteres")))
            return;
        creator = X11::waitForWindow(QStringLiteral("Creador de caracteres"));
        if (creator)
            window = X11::windowGeometry(creator);
    }

    QPoint canvas() const { return window.topLeft() + QPoint(8 + 16 + 2, 40 + 24 + 2); }

    // A real drag and drop of a file from another program onto the canvas. The
    // source stays until the session ends: the canvas fetches the file after the drop.
    void drop(const QString &folder, const QString &file)
    {
        source = std::make_unique<X11::Program>(folder, QStringLiteral(DRAGSOURCE), QStringList{file});
        if (!X11::waitForWindow(QStringLiteral("Origen")))
            return;
        X11::movePointer(QPoint(60, 40));
        X11::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        QThread::msleep(300);
        for (const QPoint &step : {QPoint(80, 60), QPoint(200, 200), QPoint(350, 300), canvas() + QPoint(90, 90),
                                   canvas() + QPoint(100, 100)}) {
            X11::movePointer(step);
            QThread::msleep(150);
        }
        X11::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    }

    // Saves into the only subfolder of the folder the program started in, and
    // answers the success box; false when no box came.
    bool save() const
    {
        X11::click(window.topLeft() + QPoint(304 + 40, 256 + 9));
        X11::keys(QStringLiteral("End Return"));
        X11::click(window.topLeft() + QPoint(296 + 8 + 28, 216 + 144 + 12)); // "Guardar"
        const unsigned long box = untitledWindow();
        X11::screenshot(QStringLiteral("creator-saved"));
        if (!box)
            return false;
        X11::click(X11::windowGeometry(box).topLeft() + QPoint(254, 60)); // OK
        return X11::waitUntil([] { return untitledWindow(0) == 0; });
    }
};

// The outline an "area.dat" holds, its count line first.
QPolygon savedOutline(const QString &path)
{
    const QList<QByteArray> lines = contents(path).split('\n');
    QPolygon outline;
    for (qsizetype i = 1; i + 1 < lines.size(); i += 2)
        outline << QPoint(lines[i].trimmed().toInt(), lines[i + 1].trimmed().toInt());
    return outline;
}

} // namespace

// A person's whole way with the creator: drop a photo, trace, save, and open the
// saved figure in the figure window.
class CreatorX11Test : public QObject
{
    Q_OBJECT

private slots:
    void dropTraceSaveAndOpen()
    {
        QTemporaryDir temp;
        const QString start = temp.filePath(QStringLiteral("inicio"));
        const QString target = start + QStringLiteral("/destino");
        QVERIFY(QDir().mkpath(target));
        const QString photo = temp.filePath(QStringLiteral("foto.jpg"));
        QVERIFY(!writePhoto(photo).isNull());

        Session session(start);
        QVERIFY(session.figure && session.creator);
        const unsigned long figure = session.figure;
        const QRect window = session.window;
        const QSize creatorSize(499, 459);
        const QPoint centred = QRect(QPoint(0, 0), X11::screenSize()).center()
            - QPoint(creatorSize.width() / 2, creatorSize.height() / 2);
        QCOMPARE(window, QRect(centred, creatorSize));
        const QPoint canvas = session.canvas();

        session.drop(temp.path(), photo);
        QVERIFY(X11::waitUntil([&] { return near(X11::pixelAt(canvas.x() + 100, canvas.y() + 100), Yellow); }));
        QVERIFY(near(X11::pixelAt(canvas.x() + 5, canvas.y() + 5), Green));
        // Upright: green in the banner's notch, and the canvas's background beside
        // the photo's 200 columns; lying on its side it shows yellow and green there.
        QVERIFY(near(X11::pixelAt(canvas.x() + 100, canvas.y() + 160), Green));
        const unsigned int background = X11::pixelAt(canvas.x() + 240, canvas.y() + 300);
        QVERIFY(!near(background, Green));
        QCOMPARE(X11::pixelAt(canvas.x() + 220, canvas.y() + 100), background);
        X11::screenshot(QStringLiteral("creator-dropped"));

        for (const QPoint &point : Traced)
            X11::click(canvas + point);
        X11::click(canvas + QPoint(60, 230), 3);
        QVERIFY(X11::waitUntil([&] { return X11::pixelAt(canvas.x() + 100, canvas.y() + 20) == 0xffffff; }));
        QCOMPARE(X11::pixelAt(canvas.x() + 140, canvas.y() + 160), 0xffffffu); // on the notch's right edge
        X11::screenshot(QStringLiteral("creator-traced"));

        // The folder list starts where the program started; its last entry is the
        // only subfolder, "destino".
        QVERIFY(session.save());

        QCOMPARE(contents(target + QStringLiteral("/area.dat")),
                 QByteArray("10\r\n20\r\n20\r\n180\r\n20\r\n180\r\n200\r\n100\r\n120\r\n20\r\n200\r\n"));
        // The saved picture holds the photo's pixels upright, no segment on them,
        // and the canvas's background beyond: nothing is left to the EXIF tag.
        const QImage saved(target + QStringLiteral("/image.bmp"));
        QCOMPARE(saved.size(), QSize(245, 328));
        QImageReader viewer(photo);
        viewer.setAutoTransform(true);
        const QImage upright = viewer.read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(upright.size(), QSize(200, 250));
        QVERIFY(near(upright.pixel(100, 100), Yellow) && near(upright.pixel(100, 160), Green));
        QCOMPARE(saved.copy(upright.rect()).convertToFormat(QImage::Format_RGB32), upright);
        QCOMPARE(saved.pixel(220, 100), saved.pixel(244, 327));
        QVERIFY(saved.pixel(220, 100) != upright.pixel(100, 160));

        // The figure window opens the folder through the open dialog.
        QVERIFY(X11::chooseMenuItem(X11::windowGeometry(figure).topLeft() + QPoint(150, 150),
                                    QStringLiteral("Abrir caracter")));
        const unsigned long dialog = X11::waitForWindow(QStringLiteral("Seleccionar caracter"));
        QVERIFY(dialog);
        X11::keys(QStringLiteral("Tab Down Return"));
        X11::click(X11::windowGeometry(dialog).topLeft() + QPoint(64, 292)); // "Abrir"
        QVERIFY(X11::waitUntil([&] { return X11::windowGeometry(figure).size() == saved.size(); }));
        const QRegion expected = QRegion(Traced, Qt::OddEvenFill) & QRegion(QRect(QPoint(0, 0), saved.size()));
        QVERIFY(X11::waitUntil([&] { return X11::boundingShape(figure) == expected; }));
        X11::screenshot(QStringLiteral("creator-figure-opened"));
    }

    // A cut-out sticker dropped, "Detectar" pressed once, and saved: the saved
    // outline cuts the figure from the picture.
    void detectSaveCutOut()
    {
        QTemporaryDir temp;
        const QString start = temp.filePath(QStringLiteral("inicio"));
        const QString target = start + QStringLiteral("/destino");
        QVERIFY(QDir().mkpath(target));
        const QSize size(240, 320);
        const QString sticker = temp.filePath(QStringLiteral("pegatina.png"));
        QVERIFY(FigurePictures::softCutOut(size).save(sticker));

        Session session(start);
        QVERIFY(session.figure && session.creator);
        const QPoint canvas = session.canvas();
        const unsigned int background = X11::pixelAt(canvas.x() + 120, canvas.y() + 160);
        session.drop(temp.path(), sticker);
        QVERIFY(X11::waitUntil([&] { return X11::pixelAt(canvas.x() + 120, canvas.y() + 160) != background; }));

        X11::click(session.window.topLeft() + QPoint(369 + 36, 184 + 8)); // "Detectar"
        // The outline drawn in white over the picture, hundreds of pixels long.
        QVERIFY(X11::waitUntil([&] {
            const QImage shown = X11::screenArea(QRect(canvas, size));
            int white = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    white += shown.pixel(x, y) == qRgb(255, 255, 255);
            return white > 300;
        }));
        X11::screenshot(QStringLiteral("creator-detected"));
        QVERIFY(session.save());

        const QPolygon outline = savedOutline(target + QStringLiteral("/area.dat"));
        QVERIFY(outline.size() >= 3);
        const QByteArray saved = contents(target + QStringLiteral("/area.dat"));
        QVERIFY(saved.startsWith(QByteArray::number(outline.size() * 2) + "\r\n"));
        const double fit = FigurePictures::intersectionOverUnion(
            FigurePictures::figureMask(size), QRegion(outline, Qt::OddEvenFill) & QRect(QPoint(0, 0), size));
        // A small figure: a pixel's tolerance costs more than on the pictures the
        // detector's own test measures.
        QVERIFY2(fit >= 0.95, qPrintable(QString::number(fit)));
    }
};

QTEST_GUILESS_MAIN(CreatorX11Test)
#include "tst_x11_creator.moc"
