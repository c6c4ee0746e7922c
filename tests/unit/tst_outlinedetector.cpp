#include "../blindpictures.h"
#include "../figurepictures.h"
#include "../finalpictures.h"
#include "../freshpictures.h"
#include "../heldoutpictures.h"
#include "../lastlookpictures.h"
#include "../outsiderpictures.h"
#include "../provingpictures.h"
#include "../strangerpictures.h"
#include "../unseenpictures.h"
#include "creator/listcapacity.h"
#include "creator/outlinetracer.h"
#include "detect/outlinedetector.h"
#include "detect/salientnetwork.h"
#include "region/evenoddregion.h"

#include <QTest>

using Source = OutlineDetector::Source;
Q_DECLARE_METATYPE(OutlineDetector::Source)

namespace {

// The figure as the figure window cuts it from the saved outline.
double fit(const QImage &figure, const QPolygon &outline)
{
    return FigurePictures::intersectionOverUnion(figure, EvenOddRegion::of(outline, figure.rect()));
}

// The picture on a canvas of its own size.
OutlineDetector::Result detect(const QImage &picture, const QPolygon &rough)
{
    return OutlineDetector::detect({picture, picture, rough});
}

QImage transparent(QSize size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    return picture;
}

// Written at build time by salient-test-models.py: a network that marks as
// figure where red lies above 0.7 of its range.
const QString RedMaskModel = QStringLiteral(SALIENT_TEST_MODELS "/mask.onnx");
const QColor StrongRed(220, 90, 200);

// The person in a red the network marks, on a weaker one it does not, over the
// stored image's top-left part; the rest of the stored image is in canvas.
QImage redPerson(QSize size, const QColor &canvas = Qt::white, QSize stored = {})
{
    QImage picture(stored.isValid() ? stored : size, QImage::Format_RGB32);
    picture.fill(canvas);
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(150, 90, 200));
    painter.setPen(Qt::NoPen);
    painter.setBrush(StrongRed);
    painter.drawPath(FigurePictures::silhouette(size));
    return picture;
}

// The person with an edge as soft as a photo's, blending over a few pixels
// from a red the network marks into one far below its cut: the network's mask
// ends well inside the blend, short of where the colours are half way.
QImage softRedPerson(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 200));
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 90, 200));
    painter.drawPath(FigurePictures::silhouette(size));
    painter.end();
    const QSize blurred = size / 3;
    return picture.scaled(blurred, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The person's pixels on an image of the stored size, within clip when it has points.
QImage personMask(QSize size, QSize stored, const QPolygon &clip = {})
{
    QImage mask(stored, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    if (!clip.isEmpty())
        painter.setClipRegion(QRegion(clip));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(FigurePictures::silhouette(size));
    return mask;
}

// The tuning photo with its red down to a third: nowhere near what the
// network marks.
QImage photoWithoutRed(QSize size)
{
    QImage photo = FigurePictures::photo(size);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb(qRed(line[x]) / 3, qGreen(line[x]), qBlue(line[x]));
    }
    return photo;
}

// The red person with trousers in a green the network does not mark.
QImage personInGreenTrousers(QSize size)
{
    QImage photo = redPerson(size);
    QPainter painter(&photo);
    painter.setClipRect(0, size.height() * 62 / 100, size.width(), size.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 200, 90));
    painter.drawPath(FigurePictures::silhouette(size));
    return photo;
}

} // namespace

// Finding the figure in a picture: which source the outline comes from, and how
// closely it follows the figure known to be there.
class OutlineDetectorTest : public QObject
{
    Q_OBJECT

private slots:
    void findsTheFigure_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QPolygon>("rough");
        QTest::addColumn<Source>("source");
        QTest::addColumn<double>("least");

        const QSize size(480, 600);
        const QPolygon rough = FigurePictures::roughOutline(size);
        QTest::newRow("cut-out") << FigurePictures::softCutOut(size) << QPolygon() << Source::Transparency << 0.98;
        QTest::newRow("cut-out, rough outline not needed")
            << FigurePictures::softCutOut(size) << rough << Source::Transparency << 0.98;
        QTest::newRow("large cut-out, wide soft edge")
            << FigurePictures::softCutOut({1600, 2000}, 8) << QPolygon() << Source::Transparency << 0.98;
        QTest::newRow("photo, rough outline") << FigurePictures::photo(size) << rough << Source::RoughOutline << 0.95;
        QTest::newRow("photo alone") << FigurePictures::photo(size) << QPolygon() << Source::WholePicture << 0.93;
        QTest::newRow("photo, little grain, alone")
            << FigurePictures::photo(size, 4) << QPolygon() << Source::WholePicture << 0.93;
        QTest::newRow("photo with a shadow, rough outline")
            << FigurePictures::photo(size, 18, true) << rough << Source::RoughOutline << 0.95;
        QTest::newRow("photo, two points are no outline")
            << FigurePictures::photo(size) << QPolygon(rough.mid(0, 2)) << Source::WholePicture << 0.93;
        QTest::newRow("photo with an alpha channel all opaque")
            << FigurePictures::photo(size).convertToFormat(QImage::Format_ARGB32) << QPolygon() << Source::WholePicture
            << 0.93;
        // Larger than GrabCut's working copy: the mask comes back to full size.
        QTest::newRow("large photo, rough outline")
            << FigurePictures::photo({1200, 1500}) << FigurePictures::roughOutline({1200, 1500}) << Source::RoughOutline
            << 0.95;
        QTest::newRow("large photo alone")
            << FigurePictures::photo({1200, 1500}) << QPolygon() << Source::WholePicture << 0.93;
    }
    void findsTheFigure()
    {
        QFETCH(QImage, picture);
        QFETCH(QPolygon, rough);
        QFETCH(Source, source);
        QFETCH(double, least);
        const OutlineDetector::Result result = detect(picture, rough);
        QCOMPARE(result.source, source);
        QVERIFY(result.outline.size() >= 3 && result.outline.size() <= ListCapacity::MaxPoints);
        // On the picture, or just past its right or bottom edge where the figure reaches it.
        QVERIFY(QRect(QPoint(0, 0), picture.size() + QSize(1, 1)).contains(result.outline.boundingRect()));
        const double measured = fit(FigurePictures::figureMask(picture.size()), result.outline);
        qInfo("%s: intersection over union %.4f, %lld points", QTest::currentDataTag(), measured,
              qint64(result.outline.size()));
        QVERIFY2(measured >= least, qPrintable(QString::number(measured)));
    }

    // With a network at hand it marks the figure, not GrabCut; only on what the
    // canvas stores, only within the traced points, and never in place of a
    // cut-out's transparency.
    void networkFindsTheFigure_data()
    {
        QTest::addColumn<QImage>("stored");
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QPolygon>("rough");
        QTest::addColumn<QImage>("figure");
        QTest::addColumn<Source>("source");

        const QSize size(480, 600);
        const QImage person = redPerson(size);
        QTest::newRow("alone") << person << person << QPolygon() << personMask(size, size) << Source::Network;
        const QPolygon upperHalf({QPoint(-5, -5), QPoint(485, -5), QPoint(485, 300), QPoint(-5, 300)});
        QTest::newRow("cut by the traced points")
            << person << person << upperHalf << personMask(size, size, upperHalf) << Source::Network;
        QTest::newRow("two points are no outline")
            << person << person << QPolygon(upperHalf.mid(0, 2)) << personMask(size, size) << Source::Network;
        // The canvas around the picture in the figure's own red: the network
        // must not look past the picture.
        const QImage onCanvas = redPerson(size, StrongRed, {560, 700});
        QTest::newRow("picture smaller than the canvas")
            << onCanvas << person << QPolygon() << personMask(size, onCanvas.size()) << Source::Network;
        const QSize big(900, 1000);
        const QImage bigPerson = redPerson(big);
        const QImage kept = bigPerson.copy(0, 0, 600, 700);
        QTest::newRow("picture larger than the canvas")
            << kept << bigPerson << QPolygon() << personMask(big, kept.size()) << Source::Network;
        const QImage softEdge = softRedPerson(size);
        QTest::newRow("soft edge") << softEdge << softEdge << QPolygon() << personMask(size, size) << Source::Network;
        const QImage cutOut = FigurePictures::softCutOut(size);
        QTest::newRow("cut-out") << cutOut << cutOut << QPolygon() << FigurePictures::figureMask(size)
                                 << Source::Transparency;
    }
    void networkFindsTheFigure()
    {
        QFETCH(QImage, stored);
        QFETCH(QImage, picture);
        QFETCH(QPolygon, rough);
        QFETCH(QImage, figure);
        QFETCH(Source, source);
        SalientNetwork network(RedMaskModel);
        QVERIFY2(network.isReady(), qPrintable(network.errorString()));
        const OutlineDetector::Result result = OutlineDetector::detect({stored, picture, rough}, {}, &network);
        QCOMPARE(result.source, source);
        QVERIFY(result.outline.size() >= 3 && result.outline.size() <= ListCapacity::MaxPoints);
        QVERIFY(QRect(QPoint(0, 0), stored.size() + QSize(1, 1)).contains(result.outline.boundingRect()));
        const double measured = fit(figure, result.outline);
        qInfo("%s: intersection over union %.4f", QTest::currentDataTag(), measured);
        QVERIFY2(measured >= 0.97, qPrintable(QString::number(measured)));
    }

    // Where the network sees no figure, GrabCut may still tell one apart by its
    // colours; and with traced points its answer is kept where the network's
    // lost a part they go round. Without them nothing tells that a part is lost.
    void colourFindsWhatTheNetworkMisses_data()
    {
        QTest::addColumn<QImage>("photo");
        QTest::addColumn<QImage>("figure");
        QTest::addColumn<QPolygon>("rough");
        QTest::addColumn<Source>("source");
        QTest::addColumn<double>("least");
        const QSize size(480, 600);
        const QPolygon rough = FigurePictures::roughOutline(size);
        const QImage noRed = photoWithoutRed(size);
        const QImage figure = FigurePictures::figureMask(size);
        QTest::newRow("no red, rough outline") << noRed << figure << rough << Source::RoughOutline << 0.95;
        QTest::newRow("no red, alone") << noRed << figure << QPolygon() << Source::WholePicture << 0.93;
        const QImage greenTrousers = personInGreenTrousers(size);
        const QImage person = personMask(size, size);
        QTest::newRow("green trousers, rough outline")
            << greenTrousers << person << rough << Source::RoughOutline << 0.95;
        // The person down to the trousers.
        QTest::newRow("green trousers, alone") << greenTrousers << person << QPolygon() << Source::Network << 0.6;
    }
    void colourFindsWhatTheNetworkMisses()
    {
        QFETCH(QImage, photo);
        QFETCH(QImage, figure);
        QFETCH(QPolygon, rough);
        QFETCH(Source, source);
        QFETCH(double, least);
        SalientNetwork network(RedMaskModel);
        QVERIFY2(network.isReady(), qPrintable(network.errorString()));
        const OutlineDetector::Result result = OutlineDetector::detect({photo, photo, rough}, {}, &network);
        QCOMPARE(result.source, source);
        const double measured = fit(figure, result.outline);
        qInfo("%s: intersection over union %.4f", QTest::currentDataTag(), measured);
        QVERIFY2(measured >= least, qPrintable(QString::number(measured)));
    }

    // A stop asked for before the pass: nothing found, nothing run.
    void networkStopped()
    {
        SalientNetwork network(RedMaskModel);
        const QImage person = redPerson({480, 600});
        const OutlineDetector::Result result =
            OutlineDetector::detect({person, person, {}}, [] { return true; }, &network);
        QCOMPARE(result.outline, QPolygon());
    }

    // What the module asks before it reads the network: only a picture whose
    // colours are looked at needs it, never a cut-out.
    void looksAtColours_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<bool>("colours");
        const QSize size(120, 90);
        QTest::newRow("photo") << FigurePictures::photo(size) << true;
        QTest::newRow("alpha channel all opaque")
            << FigurePictures::photo(size).convertToFormat(QImage::Format_ARGB32) << true;
        QTest::newRow("cut-out") << FigurePictures::softCutOut(size) << false;
        QTest::newRow("no picture") << QImage() << false;
    }
    void looksAtColours()
    {
        QFETCH(QImage, picture);
        QFETCH(bool, colours);
        const OutlineDetector::Request request{picture, picture, {}};
        QCOMPARE(OutlineDetector::looksAtColours(request), colours);
        const Source source = OutlineDetector::detect(request).source;
        QCOMPARE(source == Source::WholePicture, colours);
    }

    // Pictures made apart from those above: other figures, standing off centre,
    // other colours and other grain, at the canvas's own sizes (the size it has
    // at load, and the largest a 1080-pixel screen holds) and a landscape larger
    // than the canvas shows. Each family was kept apart while the detector was
    // tuned on the ones before it: the dog's while it was first built, the
    // teapot's and the cactus's while its working size and edge were tuned on
    // the dog's, the watering can's and the kite's while its first guess and
    // its colours were tuned on the teapot's and the cactus's; its soft edges
    // and its outline along the pixels' sides came after a look at them. The
    // lamp's and the guitar's were measured once before the background's rare
    // colours were set aside on a look at the cat, the bear's, the sneaker's
    // and the cat's once before that, the gnome's and the duck's once after
    // it and before the threshold took in the known background and soft edges
    // settled in steps, and the chef's, the owl's and the hydrant's after
    // that, and the boy's, the robot's and the watering can's on tiles after
    // that, before GrabCut learnt the figure's colours from all that traced
    // points enclose. The sunflower's, the parrot's and the backpack's were
    // made last and measured once then, and once more after GrabCut came to
    // start twice within traced points, with nothing tuned on them. Where
    // GrabCut falls short of the mark, the row says why.
    void findsTheFigureInHeldOutPictures_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QImage>("figure");
        QTest::addColumn<QPolygon>("rough");
        QTest::addColumn<double>("least");
        QTest::addColumn<QString>("shortfall");

        // Each picture with its rough outline and alone; a shortfall says why
        // GrabCut falls short of the mark there.
        const auto addPicture = [](const char *name, const QImage &photo, const QImage &figure, const QPolygon &rough,
                                   const QString &shortWithRough, const QString &shortAlone) {
            QTest::addRow("%s, rough outline", name) << photo << figure << rough << 0.95 << shortWithRough;
            QTest::addRow("%s, alone", name) << photo << figure << QPolygon() << 0.93 << shortAlone;
        };

        const auto dog = [&](const char *name, QSize size, HeldOutPictures::Scene scene, int noise,
                             const QString &shortWithRough, const QString &shortAlone) {
            addPicture(name, HeldOutPictures::photo(size, scene, noise), HeldOutPictures::figureMask(size),
                       HeldOutPictures::roughOutline(size), shortWithRough, shortAlone);
        };
        using enum HeldOutPictures::Scene;
        const QString sand = QStringLiteral("GrabCut cannot tell the gold coat from the sand by their colours; "
                                            "the salient-object network can");
        dog("beach 245 x 328", {245, 328}, Beach, 24, sand, sand);
        dog("dusk 245 x 328", {245, 328}, Dusk, 24, {}, {});
        dog("beach 245 x 948, coarse grain", {245, 948}, Beach, 40, sand, sand);
        dog("dusk 480 x 360, fine grain", {480, 360}, Dusk, 8, {}, {});

        // The families drawn by scene and noise; their own photo, figureMask and
        // roughOutline are found through the scene's type.
        const auto family = [&](const char *name, QSize size, auto scene, auto noise, const QString &shortWithRough,
                                const QString &shortAlone) {
            addPicture(name, photo(size, scene, noise), figureMask(size, scene), roughOutline(size, scene),
                       shortWithRough, shortAlone);
        };
        using enum UnseenPictures::Scene;
        using enum UnseenPictures::Noise;
        const QString shadow = QStringLiteral("the teapot's soft shadow on the bricks below it is taken for figure, "
                                              "and the hole of its handle is covered (at best 0.97)");
        family("teapot 245 x 328, mild", {245, 328}, TeapotOnBricks, Mild, {}, shadow);
        family("cactus 245 x 328, strong", {245, 328}, CactusInLights, Strong, {}, {});
        family("teapot 245 x 948, strong", {245, 948}, TeapotOnBricks, Strong, shadow, {});
        family("cactus 245 x 948, mild", {245, 948}, CactusInLights, Mild, {}, {});
        family("teapot 520 x 390, strong", {520, 390}, TeapotOnBricks, Strong, {}, {});
        family("cactus 520 x 390, mild", {520, 390}, CactusInLights, Mild, {}, {});

        using enum ProvingPictures::Scene;
        const QString handle = QStringLiteral("the hole of the can's handle is covered: an outline without holes "
                                              "gives at best 0.92 of the can");
        family("watering can 245 x 328, mild", {245, 328}, WateringCanOnDeck, ProvingPictures::Noise::Mild, handle,
               handle);
        family("kite 245 x 328, strong", {245, 328}, KiteInClouds, ProvingPictures::Noise::Strong, {}, {});
        family("watering can 245 x 948, strong", {245, 948}, WateringCanOnDeck, ProvingPictures::Noise::Strong,
               handle, handle);
        family("kite 245 x 948, mild", {245, 948}, KiteInClouds, ProvingPictures::Noise::Mild, {}, {});
        family("watering can 600 x 420, strong", {600, 420}, WateringCanOnDeck, ProvingPictures::Noise::Strong,
               handle, handle);
        family("kite 600 x 420, mild", {600, 420}, KiteInClouds, ProvingPictures::Noise::Mild, {}, {});

        using enum LastLookPictures::Scene;
        const QString besideLamp = QStringLiteral("pixels beside the lamp are taken with it: the outline holds all "
                                                  "of the lamp and 5 to 11 % more");
        const QString lightPool = QStringLiteral("the pool of light the lamp casts on the wall, unlike the wall at "
                                                 "the picture's edges, is taken for the figure");
        const QString neck = QStringLiteral("the guitar's dark neck and headstock are lost: the body alone is "
                                            "found, three quarters of the guitar");
        const QString wallByNeck = QStringLiteral("the neck is found, with wall beside it");
        family("lamp 245 x 328, mild", {245, 328}, LampOnTable, LastLookPictures::Noise::Mild, besideLamp, {});
        family("guitar 245 x 328, strong", {245, 328}, GuitarOnWall, LastLookPictures::Noise::Strong, wallByNeck,
               neck);
        family("lamp 245 x 948, strong", {245, 948}, LampOnTable, LastLookPictures::Noise::Strong, besideLamp,
               besideLamp);
        family("guitar 245 x 948, mild", {245, 948}, GuitarOnWall, LastLookPictures::Noise::Mild, wallByNeck,
               wallByNeck);
        family("lamp 560 x 400, strong", {560, 400}, LampOnTable, LastLookPictures::Noise::Strong, besideLamp,
               lightPool);
        family("guitar 560 x 400, mild", {560, 400}, GuitarOnWall, LastLookPictures::Noise::Mild, wallByNeck, neck);

        using enum FreshPictures::Scene;
        const QString laces = QStringLiteral("the sneaker's thin grey outsole, the paving's own grey, and the tips "
                                             "of its lace ends are lost: nine tenths of the sneaker is found");
        family("bear 245 x 328, mild", {245, 328}, BearInArmchair, FreshPictures::Noise::Mild, {}, {});
        family("sneaker 245 x 328, strong", {245, 328}, SneakerOnPaving, FreshPictures::Noise::Strong, laces, laces);
        family("cat 245 x 328, mild", {245, 328}, CatOnLawn, FreshPictures::Noise::Mild, {}, {});
        family("bear 245 x 948, strong", {245, 948}, BearInArmchair, FreshPictures::Noise::Strong, {}, {});
        family("sneaker 245 x 948, mild", {245, 948}, SneakerOnPaving, FreshPictures::Noise::Mild, laces, laces);
        family("cat 245 x 948, strong", {245, 948}, CatOnLawn, FreshPictures::Noise::Strong, {}, {});
        family("bear 580 x 400, mild", {580, 400}, BearInArmchair, FreshPictures::Noise::Mild, {}, {});
        family("sneaker 580 x 400, strong", {580, 400}, SneakerOnPaving, FreshPictures::Noise::Strong, laces, laces);
        family("cat 580 x 400, strong", {580, 400}, CatOnLawn, FreshPictures::Noise::Strong, {}, {});

        using enum BlindPictures::Scene;
        const QString parts = QStringLiteral("the gnome, in five colours, is found in pieces: its hands and boots, "
                                             "and at 580 x 400 its trousers, are lost, and only the largest piece "
                                             "is kept");
        family("gnome 245 x 328, mild", {245, 328}, GnomeOnGravel, BlindPictures::Noise::Mild, {}, {});
        family("duck 245 x 328, strong", {245, 328}, DuckOnCounter, BlindPictures::Noise::Strong, {}, {});
        family("gnome 245 x 948, strong", {245, 948}, GnomeOnGravel, BlindPictures::Noise::Strong, {}, {});
        family("duck 245 x 948, mild", {245, 948}, DuckOnCounter, BlindPictures::Noise::Mild, {}, {});
        family("gnome 580 x 400, strong", {580, 400}, GnomeOnGravel, BlindPictures::Noise::Strong, {}, parts);
        family("duck 580 x 400, mild", {580, 400}, DuckOnCounter, BlindPictures::Noise::Mild, {}, {});

        using enum FinalPictures::Scene;
        const QString trousers = QStringLiteral("the chef's checked trousers and shoes, greys like the counter's "
                                                "steel and the dark floor, are lost, and a copper pan by his shoulder "
                                                "is taken with him");
        const QString caps = QStringLiteral("the hydrant's white caps, in the cream of the wall behind, are lost");
        const QString counterBeside = QStringLiteral("steel and wall within the chef's clicks, by his sides, are "
                                                     "taken with him, and his shoes are lost");
        const QString someCaps = QStringLiteral("the hydrant's white caps, in the cream of the wall behind, are lost "
                                                "in part");
        const QString post = QStringLiteral("the post the owl sits on stands out from the wood with it and is taken "
                                            "with it");
        family("chef 245 x 328, mild", {245, 328}, ChefInKitchen, FinalPictures::Noise::Mild, counterBeside,
               trousers);
        family("owl 245 x 328, strong", {245, 328}, OwlOnPost, FinalPictures::Noise::Strong, {}, post);
        family("hydrant 245 x 328, mild", {245, 328}, HydrantOnPavement, FinalPictures::Noise::Mild, someCaps, caps);
        family("chef 245 x 948, strong", {245, 948}, ChefInKitchen, FinalPictures::Noise::Strong, counterBeside,
               trousers);
        family("owl 245 x 948, mild", {245, 948}, OwlOnPost, FinalPictures::Noise::Mild, {}, post);
        family("hydrant 245 x 948, strong", {245, 948}, HydrantOnPavement, FinalPictures::Noise::Strong, someCaps,
               caps);
        family("chef 580 x 400, mild", {580, 400}, ChefInKitchen, FinalPictures::Noise::Mild, counterBeside, trousers);
        family("owl 580 x 400, strong", {580, 400}, OwlOnPost, FinalPictures::Noise::Strong, {}, {});
        family("hydrant 580 x 400, strong", {580, 400}, HydrantOnPavement, FinalPictures::Noise::Strong, someCaps,
               caps);

        using enum StrangerPictures::Scene;
        const QString coatAlone = QStringLiteral("the boy's jeans, a blue like the fence's, and his hands are lost, "
                                                 "and his boots, a piece apart then, with them: his coat alone is "
                                                 "found, two thirds of him");
        const QString fenceBeside = QStringLiteral("a little of the fence within the boy's clicks, by his coat, is "
                                                   "taken with him");
        const QString thinParts = QStringLiteral("the robot's thin antennae and pincers are lost, and on the "
                                                 "landscape its feet too, while bookcase beside it is taken");
        const QString chestAlone = QStringLiteral("the robot's silver head, arms and legs are taken for the blurred "
                                                  "bookcase behind it: little more than its chest is found");
        const QString tileHandle = QStringLiteral("the gap under the can's handle is covered: nine tenths of the "
                                                  "outline is can");
        const QString darkTiles = QStringLiteral("the darker tiles under the can's spout are taken with it");
        family("boy 245 x 328, mild", {245, 328}, BoyInRaincoat, StrangerPictures::Noise::Mild, fenceBeside,
               coatAlone);
        family("robot 245 x 328, strong", {245, 328}, RobotOnDesk, StrangerPictures::Noise::Strong, thinParts,
               chestAlone);
        family("can on tiles 245 x 328, mild", {245, 328}, WateringCanOnTiles, StrangerPictures::Noise::Mild,
               tileHandle, darkTiles);
        family("boy 245 x 948, strong", {245, 948}, BoyInRaincoat, StrangerPictures::Noise::Strong, fenceBeside,
               coatAlone);
        family("robot 245 x 948, mild", {245, 948}, RobotOnDesk, StrangerPictures::Noise::Mild, thinParts,
               chestAlone);
        family("can on tiles 245 x 948, strong", {245, 948}, WateringCanOnTiles, StrangerPictures::Noise::Strong,
               tileHandle, tileHandle);
        family("boy 580 x 400, mild", {580, 400}, BoyInRaincoat, StrangerPictures::Noise::Mild, {}, coatAlone);
        family("robot 580 x 400, strong", {580, 400}, RobotOnDesk, StrangerPictures::Noise::Strong, thinParts,
               chestAlone);
        family("can on tiles 580 x 400, strong", {580, 400}, WateringCanOnTiles, StrangerPictures::Noise::Strong,
               tileHandle, tileHandle);

        using enum OutsiderPictures::Scene;
        const QString floorByTail = QStringLiteral("floor within the parrot's clicks, between its tail and the "
                                                   "stand's pole, is taken with it, and the perch's ends and the "
                                                   "stand's foot are lost");
        const QString standLost = QStringLiteral("the parrot's thin stand, the green band of its wing and its beak "
                                                 "are lost: three fifths of the figure is found");
        const QString loopAndBottom = QStringLiteral("the backpack's carry loop and its tan bottom, in the "
                                                     "floorboards' colours, are lost");
        family("sunflower 245 x 328, mild", {245, 328}, SunflowerOnTable, OutsiderPictures::Noise::Mild, {}, {});
        family("parrot 245 x 328, strong", {245, 328}, ParrotOnStand, OutsiderPictures::Noise::Strong, floorByTail,
               standLost);
        family("backpack 245 x 328, mild", {245, 328}, BackpackByWall, OutsiderPictures::Noise::Mild, {},
               loopAndBottom);
        family("sunflower 245 x 948, strong", {245, 948}, SunflowerOnTable, OutsiderPictures::Noise::Strong, {},
               {});
        family("parrot 245 x 948, mild", {245, 948}, ParrotOnStand, OutsiderPictures::Noise::Mild, floorByTail,
               standLost);
        family("backpack 245 x 948, strong", {245, 948}, BackpackByWall, OutsiderPictures::Noise::Strong,
               loopAndBottom, loopAndBottom);
        family("sunflower 580 x 400, mild", {580, 400}, SunflowerOnTable, OutsiderPictures::Noise::Mild, {}, {});
        family("parrot 580 x 400, strong", {580, 400}, ParrotOnStand, OutsiderPictures::Noise::Strong, floorByTail,
               standLost);
        family("backpack 580 x 400, strong", {580, 400}, BackpackByWall, OutsiderPictures::Noise::Strong,
               loopAndBottom, loopAndBottom);
    }
    void findsTheFigureInHeldOutPictures()
    {
        QFETCH(QImage, picture);
        QFETCH(QImage, figure);
        QFETCH(QPolygon, rough);
        QFETCH(double, least);
        QFETCH(QString, shortfall);
        const OutlineDetector::Result result = detect(picture, rough);
        QCOMPARE(result.source, rough.isEmpty() ? Source::WholePicture : Source::RoughOutline);
        const double measured = fit(figure, result.outline);
        qInfo("%s: intersection over union %.4f", QTest::currentDataTag(), measured);
        if (!shortfall.isEmpty())
            QEXPECT_FAIL("", qPrintable(shortfall), Continue);
        QVERIFY2(measured >= least, qPrintable(QString::number(measured)));
    }

    // The answer does not hang on where exactly the rough clicks fell: the same
    // picture with its rough outline moved by up to two pixels either way finds
    // the same figure.
    void roughOutlineShifted_data()
    {
        QTest::addColumn<QPoint>("shift");
        for (const int dx : {-2, 0, 2})
            for (const int dy : {-2, 0, 2})
                if (dx != 0 || dy != 0)
                    QTest::addRow("%+d, %+d", dx, dy) << QPoint(dx, dy);
    }
    void roughOutlineShifted()
    {
        QFETCH(QPoint, shift);
        const QSize size(480, 360);
        const QImage picture = HeldOutPictures::photo(size, HeldOutPictures::Scene::Dusk, 8);
        const QImage figure = HeldOutPictures::figureMask(size);
        const QPolygon rough = HeldOutPictures::roughOutline(size);
        const double unshifted = fit(figure, detect(picture, rough).outline);
        const double measured = fit(figure, detect(picture, rough.translated(shift)).outline);
        qInfo("%s: intersection over union %.4f (unshifted %.4f)", QTest::currentDataTag(), measured, unshifted);
        QVERIFY2(measured >= 0.95, qPrintable(QString::number(measured)));
        QVERIFY2(std::abs(measured - unshifted) <= 0.01, qPrintable(QString::number(measured - unshifted)));
    }

    // Whatever the slope of its sides, a cut-out's outline runs along the sides
    // of its pixels, and the figure window cuts exactly its opaque pixels; also
    // where it touches the picture's edges.
    void cutOutIsCutExactly_data()
    {
        QTest::addColumn<QPolygon>("shape");
        QTest::newRow("shallow and steep sides") << QPolygon({QPoint(5, 40), QPoint(110, 10), QPoint(70, 95)});
        QTest::newRow("diamond") << QPolygon({QPoint(60, 2), QPoint(115, 50), QPoint(60, 97), QPoint(5, 50)});
        QTest::newRow("star to all four edges")
            << QPolygon({QPoint(60, 0), QPoint(70, 35), QPoint(119, 30), QPoint(78, 55), QPoint(100, 99),
                         QPoint(60, 70), QPoint(20, 99), QPoint(42, 55), QPoint(0, 30), QPoint(50, 35)});
    }
    void cutOutIsCutExactly()
    {
        QFETCH(QPolygon, shape);
        QImage picture = transparent({120, 100});
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::darkGreen);
        painter.drawPolygon(shape);
        painter.drawEllipse(QPoint(60, 50), 14, 9);
        painter.end();
        const OutlineDetector::Result result = detect(picture, {});
        QCOMPARE(result.source, Source::Transparency);
        const QRegion cut = EvenOddRegion::of(result.outline, picture.rect());
        int differing = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                differing += (qAlpha(picture.pixel(x, y)) >= 128) != cut.contains(QPoint(x, y));
        QCOMPARE(differing, 0);
    }

    // A plain opaque rectangle gives the corners of its pixels, so that the figure
    // window's cut covers exactly them; in the list exactly as if they had been
    // clicked and the right button pressed.
    void rectangleGivesItsCorners()
    {
        QImage picture = transparent({100, 120});
        for (int y = 20; y < 80; ++y)
            for (int x = 10; x < 60; ++x)
                picture.setPixel(x, y, qRgba(200, 10, 10, 255));
        const OutlineDetector::Result result = detect(picture, {});
        QCOMPARE(result.source, Source::Transparency);
        QCOMPARE(result.outline, QPolygon({QPoint(10, 20), QPoint(10, 80), QPoint(60, 80), QPoint(60, 20)}));
        QCOMPARE(EvenOddRegion::of(result.outline, picture.rect()), QRegion(10, 20, 50, 60));
        const OutlineTracer::Outline outline = OutlineTracer::traceOutline(result.outline);
        QCOMPARE(outline.lines, QStringList({"8", "10", "20", "10", "80", "60", "80", "60", "20"}));
        QCOMPARE(QPointF(outline.lastX, outline.lastY), QPointF(60 * 15, 20 * 15));
    }

    // The largest region is the figure; a smaller one beside it and a hole in it
    // are left out.
    void largestRegionWithoutHoles()
    {
        QImage picture = transparent({200, 200});
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(20, 20, 100, 100), Qt::red);
        painter.fillRect(QRect(50, 50, 20, 20), Qt::transparent);
        painter.fillRect(QRect(150, 150, 30, 30), Qt::blue);
        painter.end();
        const OutlineDetector::Result result = detect(picture, {});
        QCOMPARE(result.outline, QPolygon({QPoint(20, 20), QPoint(20, 120), QPoint(120, 120), QPoint(120, 20)}));
    }

    // An edge too ragged for the list is simplified further until it fits: seven
    // double-sided combs, their teeth two pixels apart, some 21,000 points even
    // at a tolerance of one pixel.
    void raggedEdgeFitsTheList()
    {
        QImage picture = transparent({2100, 350});
        QPainter painter(&picture);
        painter.fillRect(20, 20, 10, 310, Qt::blue);
        for (int spine = 0; spine < 7; ++spine) {
            const int top = 30 + 45 * spine;
            painter.fillRect(20, top, 2060, 5, Qt::blue);
            for (int x = 30; x + 2 <= 2080; x += 4) {
                painter.fillRect(x, top - 12, 2, 12, Qt::blue);
                painter.fillRect(x, top + 5, 2, 12, Qt::blue);
            }
        }
        painter.end();
        QImage figure(picture.size(), QImage::Format_Grayscale8);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                figure.scanLine(y)[x] = uchar(qAlpha(picture.pixel(x, y)));
        const OutlineDetector::Result result = detect(picture, {});
        QCOMPARE(result.source, Source::Transparency);
        const double measured = fit(figure, result.outline);
        qInfo("%lld points, intersection over union %.4f", qint64(result.outline.size()), measured);
        QVERIFY(result.outline.size() <= ListCapacity::MaxPoints && result.outline.size() > 8000);
        // Thin teeth lose much to any simplification: some stay whole, others
        // become spikes, about half of their pixels. The combs are all there.
        QCOMPARE(result.outline.boundingRect(), QRect(QPoint(20, 18), QPoint(2080, 330)));
        QVERIFY(measured >= 0.45);
    }

    void nothingFound_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QPolygon>("rough");
        QTest::addColumn<Source>("source");

        QImage speck = transparent({200, 200});
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                speck.setPixel(50 + x, 50 + y, qRgba(0, 0, 0, 255)); // a quarter of one per cent
        QImage plain(300, 200, QImage::Format_RGB32);
        plain.fill(qRgb(90, 140, 60));
        const QImage photo = FigurePictures::photo({300, 400});

        QTest::newRow("no picture") << QImage() << QPolygon() << Source::Nothing;
        QTest::newRow("all transparent") << transparent({300, 200}) << QPolygon() << Source::Transparency;
        QTest::newRow("all but a speck transparent") << speck << QPolygon() << Source::Transparency;
        QTest::newRow("one plain colour") << plain << QPolygon() << Source::WholePicture;
        QTest::newRow("one plain colour, rough outline")
            << plain << QPolygon({QPoint(50, 50), QPoint(250, 50), QPoint(150, 150)}) << Source::RoughOutline;
        QTest::newRow("too small for a margin") << photo.copy(0, 0, 15, 15) << QPolygon() << Source::WholePicture;
        QTest::newRow("rough outline around the whole picture")
            << photo << QPolygon({QPoint(-5, -5), QPoint(305, -5), QPoint(305, 405), QPoint(-5, 405)})
            << Source::RoughOutline;
        QTest::newRow("rough outline off the picture")
            << photo << QPolygon({QPoint(400, 500), QPoint(450, 500), QPoint(450, 550)}) << Source::RoughOutline;
    }
    void nothingFound()
    {
        QFETCH(QImage, picture);
        QFETCH(QPolygon, rough);
        QFETCH(Source, source);
        const OutlineDetector::Result result = detect(picture, rough);
        QCOMPARE(result.source, source);
        QCOMPARE(result.outline, QPolygon());
    }

    void workingSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("working");
        QTest::newRow("small stays") << QSize(400, 300) << QSize(400, 300);
        QTest::newRow("a little larger") << QSize(480, 360) << QSize(400, 300);
        QTest::newRow("the tallest canvas") << QSize(245, 948) << QSize(176, 681);
        QTest::newRow("full HD") << QSize(1920, 1080) << QSize(461, 259);
        QTest::newRow("4K") << QSize(3840, 2160) << QSize(461, 259);
        QTest::newRow("a thin strip") << QSize(32767, 20) << QSize(14021, 8);
    }
    void workingSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, working);
        QCOMPARE(OutlineDetector::workingSize(picture), working);
    }
};

QTEST_APPLESS_MAIN(OutlineDetectorTest)
#include "tst_outlinedetector.moc"
