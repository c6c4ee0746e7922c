#include "creator/creatordocument.h"
#include "figure/picturefile.h"
#include "runtime/failure.h"
#include "widgets/picturedrop.h"
#include "widgets/tracingcanvas.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

Q_DECLARE_METATYPE(Failure::Kind)

namespace {

QImage stripes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 77));
    return image;
}

void wheel(QWidget *canvas, QPoint at, int notches, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &event);
}

void sendMouse(QWidget *canvas, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, held, modifiers);
    QApplication::sendEvent(canvas, &event);
}

// A left drag through these points of the inner area, the keys held.
void drag(QWidget *canvas, const QList<QPoint> &points, Qt::KeyboardModifiers modifiers)
{
    const QPoint border(2, 2);
    sendMouse(canvas, QEvent::MouseButtonPress, points.first() + border, modifiers);
    for (const QPoint &point : points.sliced(1))
        sendMouse(canvas, QEvent::MouseMove, point + border, modifiers);
    sendMouse(canvas, QEvent::MouseButtonRelease, points.last() + border, modifiers);
}

// A canvas of the creator's size (249 x 313, inner area 245 x 309) showing a
// document of its own.
struct Canvas
{
    Canvas()
    {
        canvas.resize(249, 313);
        document.setCanvasSize({245, 309});
    }

    OutlineListLines::LastPoint last;
    CreatorDocument document{last};
    TracingCanvas canvas{document};
};

} // namespace

class TracingCanvasTest : public QObject
{
    Q_OBJECT

private slots:
    void innerAreaInsideTheSunkenBorder()
    {
        Canvas shown;
        const TracingCanvas &canvas = shown.canvas;
        QCOMPARE(canvas.contentsRect(), QRect(2, 2, 245, 309));
        QCOMPARE(canvas.cursor().shape(), Qt::CrossCursor);
        QVERIFY(canvas.acceptDrops());
    }

    // The inner area shows exactly what "Guardar" would save, whatever the
    // document's background and however large its picture.
    void showsTheStoredImage_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::newRow("larger than the canvas") << QSize(400, 500);
        QTest::newRow("smaller than the canvas") << QSize(30, 20);
    }
    void showsTheStoredImage()
    {
        QFETCH(QSize, pictureSize);
        Canvas shown;
        shown.document.setBackground(QColor(10, 200, 30));
        shown.document.setPicture(stripes(pictureSize));
        const QImage stored = shown.document.storedImage();
        const QImage screen = shown.canvas.grab().toImage().copy(shown.canvas.contentsRect());
        QCOMPARE(screen.convertToFormat(QImage::Format_RGB32), stored);
    }

    void segmentsAreScreenOnlyAndGoWithANewPicture()
    {
        Canvas fixture;
        TracingCanvas &canvas = fixture.canvas;
        CreatorDocument &document = fixture.document;
        document.setPicture(stripes({100, 100}));
        document.outline().tracePoint(150, 150); // a lone point at (10, 10)
        document.outline().tracePoint(600, 300); // (10, 10) to (40, 20) in pixels
        document.outline().tracePoint(900, 300); // (40, 20) to (60, 20)
        const QImage shown = canvas.grab().toImage();
        for (const QPoint &p : {QPoint(40, 20), QPoint(50, 20), QPoint(59, 20), QPoint(10, 10)})
            QCOMPARE(QColor(shown.pixel(p + QPoint(2, 2))), QColor(Qt::white));
        QCOMPARE(QColor(shown.pixel(QPoint(50, 21) + QPoint(2, 2))), QColor(qRgb(50, 21, 77)));
        QVERIFY(document.storedImage().pixel(50, 20) != qRgb(255, 255, 255));

        document.setPicture(stripes({100, 100}));
        QCOMPARE(QColor(canvas.grab().toImage().pixel(52, 22)), QColor(qRgb(50, 20, 77)));
    }

    void pressesArriveInTwipsOfTheInnerArea()
    {
        Canvas fixture;
        TracingCanvas &canvas = fixture.canvas;
        QSignalSpy pressed(&canvas, &TracingCanvas::pressed);
        QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(2 + 40, 2 + 20));
        QTest::mousePress(&canvas, Qt::RightButton, {}, QPoint(2, 2));
        QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(1, 50)); // on the border
        QCOMPARE(pressed.size(), 2);
        QCOMPARE(pressed[0], QVariantList({QVariant::fromValue(Qt::LeftButton), 600.0f, 300.0f}));
        QCOMPARE(pressed[1], QVariantList({QVariant::fromValue(Qt::RightButton), 0.0f, 0.0f}));
    }

    // Over a picture, a left drag with Shift paints a figure stroke and with
    // Ctrl a background stroke, a brush of ten screen pixels at any zoom; a
    // press that does not move away, or one with other keys, is a press. The
    // stroke shows translucent over the picture and is never saved.
    void dragWithShiftOrCtrlPaintsAStroke_data()
    {
        using Side = OutlineDetection::Stroke::Side;
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QList<QPoint>>("pointer"); // inner area, pressed at the first, released at the last
        QTest::addColumn<int>("side"); // -1: no stroke but a press at the first point
        const QList<QPoint> across{{40, 60}, {42, 61}, {80, 60}, {120, 70}};
        const int figure = int(Side::Figure), background = int(Side::Background);
        QTest::newRow("Shift, 100 %") << int(Qt::ShiftModifier) << 1 << across << figure;
        QTest::newRow("Ctrl, 100 %") << int(Qt::ControlModifier) << 1 << across << background;
        QTest::newRow("Shift, 400 %") << int(Qt::ShiftModifier) << 4 << across << figure;
        QTest::newRow("Ctrl, 400 %") << int(Qt::ControlModifier) << 4 << across << background;
        QTest::newRow("Shift, still") << int(Qt::ShiftModifier) << 1 << QList<QPoint>{{40, 60}, {40, 60}} << -1;
        QTest::newRow("Ctrl, a hand's tremor") << int(Qt::ControlModifier) << 4 << QList<QPoint>{{40, 60}, {41, 61}}
                                                << -1;
        QTest::newRow("no key") << 0 << 1 << across << -1;
        QTest::newRow("Shift and Ctrl") << int(Qt::ShiftModifier | Qt::ControlModifier) << 1 << across << -1;
    }
    void dragWithShiftOrCtrlPaintsAStroke()
    {
        QFETCH(int, modifiers);
        QFETCH(int, zoom);
        QFETCH(QList<QPoint>, pointer);
        QFETCH(int, side);
        Canvas fixture;
        TracingCanvas &canvas = fixture.canvas;
        const QImage picture = stripes({245, 309});
        fixture.document.setPicture(picture);
        while (canvas.view().zoom() < zoom)
            canvas.zoomIn({100, 100});
        QSignalSpy pressed(&canvas, &TracingCanvas::pressed);
        QList<OutlineDetection::Stroke> stroked;
        connect(&canvas, &TracingCanvas::stroked, [&](const OutlineDetection::Stroke &stroke) {
            stroked << stroke;
            fixture.document.addStroke(stroke);
        });
        drag(&canvas, pointer, Qt::KeyboardModifiers(modifiers));

        const CanvasView &view = canvas.view();
        if (side < 0) {
            QCOMPARE(stroked.size(), 0);
            const QPoint pixel = view.canvasPixelAt(pointer.first());
            QCOMPARE(pressed.size(), 1);
            QCOMPARE(pressed[0], QVariantList({QVariant::fromValue(Qt::LeftButton), float(pixel.x() * 15),
                                               float(pixel.y() * 15)}));
            return;
        }
        QCOMPARE(pressed.size(), 0);
        QCOMPARE(stroked.size(), 1);
        const OutlineDetection::Stroke &stroke = stroked.first();
        QCOMPARE(int(stroke.side), side);
        QCOMPARE(stroke.width, 10.0 / zoom);
        // The brush's centre in picture pixels, from the press on, leaving out
        // the moves within a click's reach; a canvas pixel's centre is its
        // whole position. At 400 % about (100, 100) the view starts at (300, 300).
        const QPolygonF path = zoom == 1 ? QPolygonF({{40, 60}, {80, 60}, {120, 70}})
                                         : QPolygonF({{84.625, 89.625}, {94.625, 89.625}, {104.625, 92.125}});
        QCOMPARE(stroke.path, path);

        // Translucent over the picture along its path, green or red, nothing
        // four brush widths' worth off it; never in the stored image.
        const QImage shown = canvas.grab().toImage();
        const QPoint on = QPoint(80, 60) + QPoint(2, 2), off = QPoint(80, 80) + QPoint(2, 2);
        const QColor under(picture.pixel(view.canvasPixelAt(QPoint(80, 60))));
        const QColor seen(shown.pixel(on));
        if (side == int(OutlineDetection::Stroke::Side::Figure))
            QVERIFY2(seen.green() > under.green() + 40 && seen.red() < under.red(), qPrintable(seen.name()));
        else
            QVERIFY2(seen.red() > under.red() + 40 && seen.green() < under.green(), qPrintable(seen.name()));
        QVERIFY2(seen.blue() > 20, qPrintable(seen.name())); // the picture's 77 shows through
        QCOMPARE(QColor(shown.pixel(off)), QColor(picture.pixel(view.canvasPixelAt(QPoint(80, 80)))));
        QCOMPARE(fixture.document.storedImage(), picture);
    }

    // Ctrl + wheel at inner (50, 20), three notches: 800 % about that pixel.
    // Its pixel is a sharp 8 x 8 block, a segment through it one screen pixel
    // wide, and a press anywhere in the block records it.
    void zoomedViewShowsBlocksAndThinSegments()
    {
        Canvas fixture;
        TracingCanvas &canvas = fixture.canvas;
        const QImage picture = stripes({245, 309});
        fixture.document.setPicture(picture);
        fixture.document.outline().tracePoint(600, 300);
        fixture.document.outline().tracePoint(900, 300); // (40, 20) to (60, 20)
        const QPoint pointer(50, 20);
        for (int notch = 0; notch < 4; ++notch) // one more than the last step
            wheel(&canvas, pointer + QPoint(2, 2), 1, Qt::ControlModifier);
        QCOMPARE(canvas.view().zoom(), 8);
        QCOMPARE(canvas.view().canvasPixelAt(pointer), QPoint(50, 20));

        const QImage shown = canvas.grab().toImage();
        const QPoint origin = canvas.view().blockOrigin({50, 21}) + QPoint(2, 2);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                QCOMPARE(QColor(shown.pixel(origin + QPoint(x, y))), QColor(picture.pixel(50, 21)));
        const QPoint centre = canvas.view().blockCentre({50, 20}) + QPoint(2, 2);
        QCOMPARE(QColor(shown.pixel(centre)), QColor(Qt::white));
        QCOMPARE(QColor(shown.pixel(centre + QPoint(3, 0))), QColor(Qt::white));
        QCOMPARE(QColor(shown.pixel(centre + QPoint(0, -1))), QColor(picture.pixel(50, 20)));
        QCOMPARE(QColor(shown.pixel(centre + QPoint(0, 1))), QColor(picture.pixel(50, 20)));

        QSignalSpy pressed(&canvas, &TracingCanvas::pressed);
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, origin + QPoint(7, 7));
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(pressed[0], QVariantList({QVariant::fromValue(Qt::LeftButton), 750.0f, 315.0f})); // (50, 21)

        // The wheel scrolls down, Shift + wheel right, the arrow keys too; never
        // past the image.
        const QPoint before = canvas.view().offset();
        wheel(&canvas, pointer, -1, Qt::NoModifier);
        QCOMPARE(canvas.view().offset(), before + QPoint(0, 40));
        wheel(&canvas, pointer, -1, Qt::ShiftModifier);
        QCOMPARE(canvas.view().offset(), before + QPoint(40, 40));
        QTest::keyClick(&canvas, Qt::Key_Left);
        QCOMPARE(canvas.view().offset(), before + QPoint(20, 40));
        for (int i = 0; i < 200; ++i)
            wheel(&canvas, pointer, -1, Qt::NoModifier);
        QCOMPARE(canvas.view().offset().y(), 309 * 7);
        QCOMPARE(canvas.view().canvasPixelAt({0, 308}).y(), 308);

        // A new picture shows the whole canvas again.
        fixture.document.setPicture(picture);
        QCOMPARE(canvas.view().zoom(), 1);
        QCOMPARE(canvas.view().offset(), QPoint(0, 0));
    }

    // Ctrl++, Ctrl+- and Ctrl+0 act only with the pointer over the canvas, about it.
    void zoomKeysFollowThePointer()
    {
        OutlineListLines::LastPoint last;
        CreatorDocument document(last);
        document.setCanvasSize({245, 309});
        QWidget window;
        auto *canvas = new TracingCanvas(document, &window);
        canvas->setGeometry(10, 10, 249, 313);
        window.resize(300, 340);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(canvas->view().zoom(), 1); // the pointer is elsewhere
        // The buttons earlier tests left pressed go up first, as a hand's would.
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(2 + 90, 2 + 50));
        QTest::mouseRelease(canvas, Qt::RightButton, {}, QPoint(2 + 90, 2 + 50));
        QTest::mouseMove(canvas, QPoint(2 + 100, 2 + 60));
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(canvas->view().zoom(), 4);
        QCOMPARE(canvas->view().canvasPixelAt({100, 60}), QPoint(100, 60));
        QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(canvas->view().zoom(), 2);
        QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(canvas->view().zoom(), 1);
    }

    void dropOffersItsPicture_data()
    {
        // Dropped names are files of the fixture folder unless they are web addresses;
        // "offered" is the picture the drop carries as bytes of the given type.
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QString>("offeredType");
        QTest::addColumn<QString>("loads"); // a file name, "offered", or "" for none
        const QString web = QStringLiteral("https://example.org/x.png");
        QTest::newRow("first of three files") << QStringList{"a.png", "b.bmp", "c.bmp"} << "" << "a.png";
        QTest::newRow("web address before a file") << QStringList{web, "b.bmp"} << "" << "b.bmp";
        QTest::newRow("a file before offered bytes") << QStringList{"b.bmp"} << "image/png" << "b.bmp";
        QTest::newRow("browser: address and png bytes") << QStringList{web} << "image/png" << "offered";
        QTest::newRow("webp bytes only") << QStringList{} << "image/webp" << "offered";
        QTest::newRow("web address alone") << QStringList{web} << "" << "";
        QTest::newRow("text only") << QStringList{} << "" << "";
    }
    void dropOffersItsPicture()
    {
        QFETCH(QStringList, dropped);
        QFETCH(QString, offeredType);
        QFETCH(QString, loads);
        QTemporaryDir dir;
        const QImage offered = stripes({7, 5});
        QVERIFY(stripes({30, 20}).save(dir.filePath("a.png")));
        QVERIFY(stripes({5, 9}).save(dir.filePath("b.bmp")));
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &name : dropped)
            urls << (name.startsWith("https:") ? QUrl(name) : QUrl::fromLocalFile(dir.filePath(name)));
        data.setUrls(urls);
        data.setText(QStringLiteral("texto"));
        if (!offeredType.isEmpty()) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, offeredType.mid(6).toLatin1());
            writer.setQuality(100);
            QVERIFY(writer.write(offered));
            data.setData(offeredType, bytes);
        }

        const PictureDrop drop = PictureDrop::fromMimeData(data);
        try {
            const QImage picture = drop.load().convertToFormat(QImage::Format_RGB32);
            QVERIFY(!loads.isEmpty());
            QCOMPARE(picture, loads == "offered" ? offered : QImage(dir.filePath(loads)).convertToFormat(QImage::Format_RGB32));
        } catch (const Failure &failure) {
            QVERIFY2(loads.isEmpty(), qPrintable(failure.userText()));
            QCOMPARE(failure.kind(), Failure::Kind::NoFileDropped);
            // A web address alone is named, with what to do instead.
            QCOMPARE(failure.subject(), urls.isEmpty() ? QString() : urls.first().toString());
            QCOMPARE(failure.detail().contains(QStringLiteral("dirección web")), !urls.isEmpty());
        }
    }

    void unreadablePictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Failure::Kind>("kind");
        QTest::newRow("missing") << "missing.bmp" << QByteArray() << Failure::Kind::FileNotFound;
        QTest::newRow("text") << "notes.bmp" << QByteArray("no picture here") << Failure::Kind::BadPicture;
        QTest::newRow("cut short") << "short.bmp" << QByteArray("BM\x36\x00\x00\x00", 6) << Failure::Kind::BadPicture;
        QTest::newRow("folder") << "folder" << QByteArray() << Failure::Kind::BadPicture;
    }
    void unreadablePictures()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(Failure::Kind, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (name == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (!bytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        try {
            PictureFile::load(path);
            QFAIL("loaded");
        } catch (const Failure &failure) {
            QCOMPARE(failure.kind(), kind);
            QCOMPARE(failure.subject(), path);
        }
    }
};

QTEST_MAIN(TracingCanvasTest)
#include "tst_tracingcanvas.moc"
