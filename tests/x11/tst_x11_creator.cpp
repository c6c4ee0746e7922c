#include "scenekit.h"
#include "../childprocesses.h"
#include "../orientedjpeg.h"
#include "controls.h"
#include "creatorsteps.h"
#include "x11support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPolygon>
#include <QTemporaryDir>
#include <QTest>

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

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The outline an "area.dat" holds, after its count line.
QPolygon savedOutline(const QByteArray &saved)
{
    const QList<QByteArray> lines = saved.split('\n');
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

        X11::Program program(start);
        const unsigned long creator = X11::CreatorSteps::open();
        QVERIFY(creator);
        const unsigned long figure = X11::waitForWindow(QStringLiteral("Caracter"));
        const QRect window = X11::windowGeometry(creator);
        const QSize creatorSize = X11::Controls::creatorSize();
        QCOMPARE(creatorSize, QSize(499, 459));
        const QPoint centred = QRect(QPoint(0, 0), X11::screenSize()).center()
            - QPoint(creatorSize.width() / 2, creatorSize.height() / 2);
        QCOMPARE(window, QRect(centred, creatorSize));
        const QPoint canvas = window.topLeft() + X11::Controls::creatorCanvas();

        // A real drag and drop from another program.
        const auto source = X11::CreatorSteps::dropOnto(QStringLiteral(DRAGSOURCE), temp.path(), photo, canvas);
        QVERIFY(source);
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

        // A figure stroke over the banner and a background stroke down its
        // notch show over the photo, green and red; the list and the saved
        // picture below are as traced.
        X11::CreatorSteps::paintStroke(QStringLiteral("shift"),
                                       {canvas + QPoint(40, 60), canvas + QPoint(100, 60), canvas + QPoint(160, 60)});
        X11::CreatorSteps::paintStroke(QStringLiteral("ctrl"),
                                       {canvas + QPoint(100, 150), canvas + QPoint(100, 175), canvas + QPoint(100, 200)});
        QVERIFY(X11::waitUntil([&] {
            const QRgb figure = X11::pixelAt(canvas.x() + 100, canvas.y() + 60);
            const QRgb background = X11::pixelAt(canvas.x() + 100, canvas.y() + 175);
            return qRed(figure) < 160 && qGreen(figure) > 180 && qRed(background) > 120 && qGreen(background) < 110;
        }));
        X11::screenshot(QStringLiteral("creator-strokes"));

        // The folder list starts where the program started; its last entry is the
        // only subfolder, "destino". The box that says so is untitled for every
        // window manager, whichever property it reads the title from.
        QVERIFY(X11::CreatorSteps::pressGuardarInLastFolder(creator));
        const unsigned long savedBox = X11::untitledWindow();
        QVERIFY(savedBox);
        QCOMPARE(X11::windowTitles(savedBox), QStringList({QString(), QString()}));
        QVERIFY(X11::CreatorSteps::confirmSaved(savedBox, QStringLiteral("creator-saved")));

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
        QVERIFY(X11::waitForFocus(dialog));
        X11::keys(QStringLiteral("Tab Down Return"));
        X11::click(X11::windowGeometry(dialog).topLeft() + X11::Controls::abrir());
        QVERIFY(X11::waitUntil([&] { return X11::windowGeometry(figure).size() == saved.size(); }));
        const QRegion expected = QRegion(Traced, Qt::OddEvenFill) & QRegion(QRect(QPoint(0, 0), saved.size()));
        QVERIFY(X11::waitUntil([&] { return X11::boundingShape(figure) == expected; }));
        X11::screenshot(QStringLiteral("creator-figure-opened"));
    }

    // A phone photo ten times the canvas: fitted with "Sí", traced partly at
    // 800 % (Ctrl + wheel), a slip taken back with Ctrl+Z, saved.
    void bigPhotoFittedZoomedAndTakenBack()
    {
        QTemporaryDir temp;
        const QString start = temp.filePath(QStringLiteral("inicio"));
        const QString target = start + QStringLiteral("/destino");
        QVERIFY(QDir().mkpath(target));
        QImage upright(2450, 3280, QImage::Format_RGB32);
        upright.fill(Green);
        {
            QPainter painter(&upright);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(Yellow));
            painter.scale(10, 10);
            painter.drawPolygon(Traced);
        }
        const QString photo = temp.filePath(QStringLiteral("grande.jpg"));
        QFile file(photo);
        const QByteArray jpeg = orientedJpeg(upright);
        QVERIFY(!jpeg.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size());
        file.close();

        X11::Program program(start);
        const unsigned long creator = X11::CreatorSteps::open();
        QVERIFY(creator);
        const QRect window = X11::windowGeometry(creator);
        const QPoint canvas = window.topLeft() + X11::Controls::creatorCanvas();

        const auto source = X11::CreatorSteps::dropOnto(QStringLiteral(DRAGSOURCE), temp.path(), photo, canvas);
        QVERIFY(source);
        const unsigned long question = X11::untitledWindow();
        X11::screenshot(QStringLiteral("creator-fit-question"));
        QVERIFY(question);
        QCOMPARE(X11::windowTitles(question), QStringList({QString(), QString()}));
        X11::keys(QStringLiteral("Return")); // "Sí"
        QVERIFY(X11::waitUntil([] { return X11::untitledWindow(0) == 0; }));
        // The whole photo, reduced to the canvas: the banner where it was drawn, a tenth the size.
        QVERIFY(X11::waitUntil([&] { return near(X11::pixelAt(canvas.x() + 100, canvas.y() + 100), Yellow); }));
        QVERIFY(near(X11::pixelAt(canvas.x() + 100, canvas.y() + 160), Green));
        QVERIFY(near(X11::pixelAt(canvas.x() + 240, canvas.y() + 320), Green));
        X11::screenshot(QStringLiteral("creator-fitted"));

        for (const QPoint &point : {Traced[0], Traced[1], Traced[2]})
            X11::click(canvas + point);
        // 800 % about the notch's point: three notches of Ctrl + wheel.
        const QPoint notch = Traced[3];
        X11::movePointer(canvas + notch);
        X11::xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")});
        for (int i = 0; i < 3; ++i)
            X11::xdotool({QStringLiteral("click"), QStringLiteral("4")});
        X11::xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")});
        // The notch's pixel (100, 120) is the 8 x 8 block under the pointer, so pixel
        // (90, 110) of the banner shows 80 screen pixels left and up of it, and
        // (100, 130) below the notch 80 down.
        QVERIFY(X11::waitUntil([&] { return near(X11::pixelAt(canvas.x() + 24, canvas.y() + 44), Yellow); }));
        QVERIFY(near(X11::pixelAt(canvas.x() + 104, canvas.y() + 204), Green));
        X11::click(canvas + notch + QPoint(3, 3)); // within the block: the same pixel
        X11::click(canvas + notch + QPoint(60, 0)); // a slip, taken back
        // The slip's segment runs right from the notch's block centre until it is taken back.
        const QPoint centre = canvas + notch + QPoint(4, 4);
        QVERIFY(X11::waitUntil([&] { return X11::pixelAt(centre.x() + 30, centre.y()) == 0xffffff; }));
        X11::keys(QStringLiteral("ctrl+z"));
        QVERIFY(X11::waitUntil([&] { return X11::pixelAt(centre.x() + 30, centre.y()) != 0xffffff; }));
        X11::screenshot(QStringLiteral("creator-zoomed"));
        // The segment from (180, 200) comes in through the middle of the blocks of
        // its pixels, one screen pixel wide.
        QCOMPARE(X11::pixelAt(centre.x(), centre.y()), 0xffffffu);
        QCOMPARE(X11::pixelAt(centre.x() + 8, centre.y() + 8), 0xffffffu);
        QVERIFY(X11::pixelAt(centre.x() + 8, centre.y() + 9) != 0xffffffu);

        X11::movePointer(canvas + notch);
        X11::keys(QStringLiteral("ctrl+0"));
        // Back at 100 %: the banner's top edge shows where it was drawn.
        QVERIFY(X11::waitUntil([&] { return near(X11::pixelAt(canvas.x() + 100, canvas.y() + 30), Yellow); }));
        X11::click(canvas + Traced[4]);
        X11::click(canvas + QPoint(60, 230), 3);
        QVERIFY(X11::waitUntil([&] { return X11::pixelAt(canvas.x() + 60, canvas.y() + 160) == 0xffffff; }));
        X11::screenshot(QStringLiteral("creator-fitted-traced"));

        QVERIFY(X11::CreatorSteps::saveIntoLastFolder(creator, QStringLiteral("creator-fitted-saved")));

        QCOMPARE(contents(target + QStringLiteral("/area.dat")),
                 QByteArray("10\r\n20\r\n20\r\n180\r\n20\r\n180\r\n200\r\n100\r\n120\r\n20\r\n200\r\n"));
        // The reduced photo, filling the canvas: what the outline was traced on.
        const QImage saved(target + QStringLiteral("/image.bmp"));
        QCOMPARE(saved.size(), QSize(245, 328));
        for (const QPoint &inside : {QPoint(100, 100), QPoint(30, 150), QPoint(170, 30)})
            QVERIFY(near(saved.pixel(inside), Yellow));
        for (const QPoint &outside : {QPoint(100, 160), QPoint(5, 5), QPoint(244, 327), QPoint(100, 300)})
            QVERIFY(near(saved.pixel(outside), Green));
    }

    // A cut-out sticker dropped, "Detectar" pressed once, and saved: the saved
    // outline cuts the figure from the picture. OpenCV is loaded in the helper
    // program alone, which ends when the creator closes.
    void detectSaveCutOut()
    {
        QTemporaryDir temp;
        const QString start = temp.filePath(QStringLiteral("inicio"));
        const QString target = start + QStringLiteral("/destino");
        QVERIFY(QDir().mkpath(target));
        const QSize size(240, 320);
        const QString sticker = temp.filePath(QStringLiteral("pegatina.png"));
        QVERIFY(SceneKit::make(SceneKit::cutOutPerson(size)).picture.save(sticker));

        X11::Program program(start);
        const unsigned long creator = X11::CreatorSteps::open();
        QVERIFY(creator);
        const QRect window = X11::windowGeometry(creator);
        const QPoint canvas = window.topLeft() + X11::Controls::creatorCanvas();
        const unsigned int background = X11::pixelAt(canvas.x() + 120, canvas.y() + 160);
        const auto source = X11::CreatorSteps::dropOnto(QStringLiteral(DRAGSOURCE), temp.path(), sticker, canvas);
        QVERIFY(source);
        QVERIFY(X11::waitUntil([&] { return X11::pixelAt(canvas.x() + 120, canvas.y() + 160) != background; }));

        X11::click(window.topLeft() + X11::Controls::detectar());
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
        const qint64 pid = program.process().processId();
        QVERIFY(!contents(QStringLiteral("/proc/%1/maps").arg(pid)).contains("opencv"));
        const QStringList helpers = childProcesses(pid);
        QCOMPARE(helpers.size(), 1);
        QVERIFY(contents(QStringLiteral("/proc/%1/maps").arg(helpers.first())).contains("libopencv_dnn"));

        QVERIFY(X11::CreatorSteps::saveIntoLastFolder(creator, QStringLiteral("creator-detected-saved")));
        X11::click(window.topLeft() + X11::Controls::creatorClose());
        QVERIFY(X11::waitUntil([&] { return childProcesses(pid).isEmpty(); }));

        const QByteArray saved = contents(target + QStringLiteral("/area.dat"));
        const QPolygon outline = savedOutline(saved);
        QVERIFY(outline.size() >= 3);
        QVERIFY(saved.startsWith(QByteArray::number(outline.size() * 2) + "\r\n"));
        const double fit = SceneKit::intersectionOverUnion(SceneKit::make(SceneKit::cutOutPerson(size)).figure,
                                                           QRegion(outline, Qt::OddEvenFill) & QRect(QPoint(0, 0), size));
        // A small figure: a pixel's tolerance costs more than on the pictures the
        // detector's own test measures.
        QVERIFY2(fit >= 0.95, qPrintable(QString::number(fit)));
    }
};

QTEST_GUILESS_MAIN(CreatorX11Test)
#include "tst_x11_creator.moc"
