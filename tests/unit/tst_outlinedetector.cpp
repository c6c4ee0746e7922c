#include "creator/listcapacity.h"
#include "creator/outlinelistlines.h"
#include "detect/figurepieces.h"
#include "detect/maskoutline.h"
#include "detect/outlinedetector.h"
#include "detect/salientnetwork.h"
#include "region/evenoddregion.h"
#include "scenekit.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <functional>

using Source = OutlineDetector::Source;
using Stroke = OutlineDetection::Stroke;
Q_DECLARE_METATYPE(OutlineDetector::Source)
Q_DECLARE_METATYPE(SceneKit::Scene)

namespace {

// The figure as the figure window cuts it from the saved outline.
double fit(const QImage &figure, const QPolygon &outline)
{
    return SceneKit::intersectionOverUnion(figure, EvenOddRegion::of(outline, figure.rect()));
}

// The pixels where a mask (white on the figure) and what a cut covers disagree.
int differingPixels(const QImage &mask, const QRegion &cut)
{
    int differing = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            differing += (mask.constScanLine(y)[x] >= 128) != cut.contains(QPoint(x, y));
    return differing;
}

// The person standing in the middle of a picture of this size, as the kit's
// presets place it.
QPainterPath person(QSize size)
{
    return SceneKit::figurePath(SceneKit::Figure::Person, QRectF(0.25 * size.width(), 0.1 * size.height(),
                                                                  0.5 * size.width(), 0.78 * size.height()));
}

// The person photographed on leaves in clothes of colours found nowhere in them.
SceneKit::Scene photo(QSize size, double grain = 12, bool shadow = false)
{
    SceneKit::Recipe recipe = SceneKit::personOnLeaves(size, 7, grain);
    recipe.shadow = shadow;
    return SceneKit::make(recipe);
}

// The person as a sticker on full transparency, its edge fading over some pixels.
SceneKit::Scene cutOut(QSize size, double softness = 3)
{
    return SceneKit::make(SceneKit::cutOutPerson(size, softness));
}

// A dark spotless dog low and to the left on a dusk sky, with little grain.
SceneKit::Recipe duskDog(QSize size)
{
    SceneKit::Recipe recipe;
    recipe.size = size;
    recipe.figure = SceneKit::Figure::Dog;
    recipe.background = SceneKit::Background::Gradient;
    recipe.place = QRectF(0.08, 0.38, 0.55, 0.5);
    recipe.upper = recipe.lower = QColor(45, 100, 105);
    recipe.far = QColor(230, 120, 90);
    recipe.near = QColor(140, 70, 150);
    recipe.camera.grain = 8;
    return recipe;
}

// Scenes of the kit's tuning seeds the detector finds well above 0.9, alone
// or within their rough outline, pinned against its getting worse there.
struct KitPin
{
    quint32 seed;
    bool rough;
};
constexpr std::array KitPins{KitPin{9, false},  KitPin{15, false}, KitPin{15, true}, KitPin{17, false},
                             KitPin{17, true},  KitPin{24, false}, KitPin{24, true}, KitPin{13, true},
                             KitPin{20, true}};

// The picture on a canvas of its own size.
OutlineDetector::Result detect(const QImage &picture, const QPolygon &rough)
{
    return OutlineDetector::detect({picture, picture, rough, {}});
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
    painter.drawPath(person(size));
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
    painter.drawPath(person(size));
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
    painter.drawPath(person(size));
    return mask;
}

// The person's photo with its red down to a third: nowhere near what the
// network marks.
QImage photoWithoutRed(QSize size)
{
    QImage picture = photo(size).picture;
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgb(qRed(line[x]) / 3, qGreen(line[x]), qBlue(line[x]));
    }
    return picture;
}

// The red person with trousers in a green the network does not mark.
QImage personInGreenTrousers(QSize size)
{
    QImage picture = redPerson(size);
    QPainter painter(&picture);
    painter.setClipRect(0, size.height() * 62 / 100, size.width(), size.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 200, 90));
    painter.drawPath(person(size));
    return picture;
}

// A straight stroke from one point to another.
Stroke stroke(Stroke::Side side, QPointF from, QPointF to, qreal width)
{
    return {side, QPolygonF({from, to}), width};
}

// A dab of the brush: a stroke of one point.
Stroke dab(Stroke::Side side, QPointF at, qreal width)
{
    return {side, QPolygonF({at}), width};
}

// The box the kit stands beside the person on leaves: the pixels the box
// changes in the photo.
QRect boxBesidePerson(QSize size)
{
    SceneKit::Recipe recipe = SceneKit::personOnLeaves(size);
    const QImage without = SceneKit::make(recipe).picture;
    recipe.boxBeside = true;
    const QImage with = SceneKit::make(recipe).picture;
    QRect box;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (qGray(with.pixel(x, y)) + 40 < qGray(without.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The opaque pixels of a cut-out, with a disc added or taken away.
QImage opaqueWith(const QImage &cutOut, QPointF centre, qreal radius, bool figure)
{
    QImage mask(cutOut.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < cutOut.height(); ++y) {
        for (int x = 0; x < cutOut.width(); ++x)
            mask.scanLine(y)[x] = qAlpha(cutOut.pixel(x, y)) >= 128 ? 255 : 0;
    }
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(figure ? Qt::white : Qt::black);
    painter.drawEllipse(centre, radius, radius);
    return mask;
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
        QTest::addColumn<SceneKit::Scene>("scene");
        QTest::addColumn<QPolygon>("rough");
        QTest::addColumn<Source>("source");
        QTest::addColumn<double>("least");

        const QSize size(480, 600);
        const SceneKit::Scene sticker = cutOut(size);
        const SceneKit::Scene leaves = photo(size);
        const QPolygon rough = leaves.rough;
        QTest::newRow("cut-out") << sticker << QPolygon() << Source::Transparency << 0.98;
        QTest::newRow("cut-out, rough outline not needed") << sticker << rough << Source::Transparency << 0.98;
        QTest::newRow("large cut-out, wide soft edge")
            << cutOut({1600, 2000}, 8) << QPolygon() << Source::Transparency << 0.98;
        QTest::newRow("photo, rough outline") << leaves << rough << Source::RoughOutline << 0.95;
        QTest::newRow("photo alone") << leaves << QPolygon() << Source::WholePicture << 0.93;
        QTest::newRow("photo, little grain, alone") << photo(size, 3) << QPolygon() << Source::WholePicture << 0.93;
        QTest::newRow("photo with a shadow, rough outline")
            << photo(size, 12, true) << rough << Source::RoughOutline << 0.95;
        QTest::newRow("photo, two points are no outline")
            << leaves << QPolygon(rough.mid(0, 2)) << Source::WholePicture << 0.93;
        SceneKit::Scene opaque = leaves;
        opaque.picture = opaque.picture.convertToFormat(QImage::Format_ARGB32);
        QTest::newRow("photo with an alpha channel all opaque")
            << opaque << QPolygon() << Source::WholePicture << 0.93;
        // Larger than GrabCut's working copy: the mask comes back to full size.
        const SceneKit::Scene large = photo({1200, 1500});
        QTest::newRow("large photo, rough outline") << large << large.rough << Source::RoughOutline << 0.95;
        QTest::newRow("large photo alone") << large << QPolygon() << Source::WholePicture << 0.93;
        // Scenes of the kit the detector finds comfortably above the mark.
        for (const KitPin &pin : KitPins) {
            const SceneKit::Recipe recipe = SceneKit::fromSeed(pin.seed);
            const SceneKit::Scene scene = SceneKit::make(recipe);
            const Source source = recipe.cutOut ? Source::Transparency
                                  : pin.rough   ? Source::RoughOutline
                                                : Source::WholePicture;
            QTest::addRow("kit %u, %s, %s", pin.seed, qPrintable(SceneKit::describe(recipe)),
                          pin.rough ? "rough outline" : "alone")
                << scene << (pin.rough ? scene.rough : QPolygon()) << source << 0.9;
        }
    }
    void findsTheFigure()
    {
        QFETCH(SceneKit::Scene, scene);
        QFETCH(QPolygon, rough);
        QFETCH(Source, source);
        QFETCH(double, least);
        const OutlineDetector::Result result = detect(scene.picture, rough);
        QCOMPARE(result.source, source);
        QVERIFY(result.outline.size() >= 3 && result.outline.size() <= ListCapacity::MaxPoints);
        // On the picture, or just past its right or bottom edge where the figure reaches it.
        QVERIFY(QRect(QPoint(0, 0), scene.picture.size() + QSize(1, 1)).contains(result.outline.boundingRect()));
        const double measured = fit(scene.figure, result.outline);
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
        const SceneKit::Scene sticker = cutOut(size);
        QTest::newRow("cut-out") << sticker.picture << sticker.picture << QPolygon() << sticker.figure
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
        const OutlineDetector::Result result = OutlineDetector::detect({stored, picture, rough, {}}, &network);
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
        const SceneKit::Scene leaves = photo(size);
        const QPolygon rough = leaves.rough;
        const QImage noRed = photoWithoutRed(size);
        const QImage figure = leaves.figure;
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
        const OutlineDetector::Result result = OutlineDetector::detect({photo, photo, rough, {}}, &network);
        QCOMPARE(result.source, source);
        const double measured = fit(figure, result.outline);
        qInfo("%s: intersection over union %.4f", QTest::currentDataTag(), measured);
        QVERIFY2(measured >= least, qPrintable(QString::number(measured)));
    }

    // A stroke corrects what detection took wrongly: the painted pixels keep
    // their side, and the part of the figure a background stroke crosses that
    // shares its colours goes with it (a figure stroke brings back the part it
    // crosses the same way). Without the strokes the answer falls short.
    void strokesCorrect_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QList<Stroke>>("strokes");
        QTest::addColumn<bool>("network");
        QTest::addColumn<QImage>("figure");
        QTest::addColumn<Source>("source");
        QTest::addColumn<double>("least");

        const QSize size(480, 600);
        SceneKit::Recipe withBox = SceneKit::personOnLeaves(size);
        withBox.boxBeside = true;
        const SceneKit::Scene boxScene = SceneKit::make(withBox);
        const QRect box = boxBesidePerson(size);
        QVERIFY(box.width() > 40 && box.height() > 40);
        // Thin, and well inside the box: the box goes by its colours.
        const Stroke acrossTheBox = stroke(Stroke::Side::Background, QPointF(box.left() + 15, box.center().y()),
                                           QPointF(box.right() - 15, box.center().y()), 4);
        QTest::newRow("background stroke across a box beside the figure")
            << boxScene.picture << QList<Stroke>{acrossTheBox} << false << boxScene.figure << Source::WholePicture
            << 0.95;

        // The network marks red alone, and loses the person's green trousers;
        // a stroke along one leg brings back the trousers of its colour.
        const QImage greenTrousers = personInGreenTrousers(size);
        const QImage personPixels = personMask(size, size);
        const QRectF body = person(size).boundingRect();
        const Stroke alongALeg = stroke(Stroke::Side::Figure, QPointF(body.left() + 0.3 * body.width(), 0.7 * size.height()),
                                        QPointF(body.left() + 0.25 * body.width(), 0.8 * size.height()), 10);
        QTest::newRow("figure stroke along a leg the network lost")
            << greenTrousers << QList<Stroke>{alongALeg} << true << personPixels << Source::Network << 0.95;

        // A cut-out's transparency is exact: a stroke changes the pixels it
        // paints and no others, with or without a network.
        const QImage sticker = cutOut(size, 0).picture;
        const QPointF head(0.5 * size.width(), body.top());
        QTest::newRow("figure dab on a cut-out's edge")
            << sticker << QList<Stroke>{dab(Stroke::Side::Figure, head, 40)} << true
            << opaqueWith(sticker, head, 20, true) << Source::Transparency << 0.999;
        const QPointF crown = head + QPointF(0, 10);
        QTest::newRow("background dab on a cut-out's edge")
            << sticker << QList<Stroke>{dab(Stroke::Side::Background, crown, 40)} << false
            << opaqueWith(sticker, crown, 20, false) << Source::Transparency << 0.999;
    }
    void strokesCorrect()
    {
        QFETCH(QImage, picture);
        QFETCH(QList<Stroke>, strokes);
        QFETCH(bool, network);
        QFETCH(QImage, figure);
        QFETCH(Source, source);
        QFETCH(double, least);
        SalientNetwork salient(RedMaskModel);
        QVERIFY2(salient.isReady(), qPrintable(salient.errorString()));
        SalientNetwork *used = network ? &salient : nullptr;
        const double without = fit(figure, OutlineDetector::detect({picture, picture, {}, {}}, used).outline);
        const OutlineDetector::Result result = OutlineDetector::detect({picture, picture, {}, strokes}, used);
        QCOMPARE(result.source, source);
        const double measured = fit(figure, result.outline);
        qInfo("%s: intersection over union %.4f, %.4f without the strokes", QTest::currentDataTag(), measured, without);
        QVERIFY2(without < least, qPrintable(QString::number(without)));
        QVERIFY2(measured >= least, qPrintable(QString::number(measured)));
    }

    // A stroke's point names a pixel, as the canvas shows it: a background dab
    // on an opaque cut-out takes away a round patch centred on that pixel.
    void dabCentredOnItsPixel()
    {
        QImage sticker(64, 64, QImage::Format_ARGB32);
        sticker.fill(Qt::transparent);
        QPainter(&sticker).fillRect(8, 8, 48, 48, Qt::darkGreen);
        const QPoint centre(30, 30);
        const OutlineDetector::Result result = OutlineDetector::detect(
            {sticker, sticker, {}, {dab(Stroke::Side::Background, centre, 5)}}, static_cast<SalientNetwork *>(nullptr));
        QCOMPARE(result.source, Source::Transparency);
        const QRegion cut = EvenOddRegion::of(result.outline, sticker.rect());
        QRegion taken = QRegion(8, 8, 48, 48) - cut;
        QVERIFY(taken.contains(centre));
        QCOMPARE(taken.boundingRect(), QRect(centre - QPoint(2, 2), QSize(5, 5)));
        for (const QRect &rect : taken) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x)
                    QVERIFY(taken.contains(2 * centre - QPoint(x, y)));
            }
        }
    }

    // A stroke brings the same picture again: the network's mask is kept, and
    // the network is not even asked for it.
    void networkMaskKeptForStrokes()
    {
        const QSize size(480, 600);
        const QImage greenTrousers = personInGreenTrousers(size);
        SalientNetwork salient(RedMaskModel);
        QVERIFY2(salient.isReady(), qPrintable(salient.errorString()));
        NetworkMemory memory;
        int asked = 0;
        const auto network = [&]() -> SalientNetwork * {
            ++asked;
            return &salient;
        };
        const auto noNetwork = [&]() -> SalientNetwork * {
            ++asked;
            return nullptr;
        };
        QCOMPARE(OutlineDetector::detect({greenTrousers, greenTrousers, {}, {}}, network, memory).source,
                 Source::Network);
        QCOMPARE(asked, 1);
        // Sent anew, as the helper reads it: the same pixels in another image.
        const QImage again = greenTrousers.copy();
        const QRectF body = person(size).boundingRect();
        const QList<Stroke> strokes{
            stroke(Stroke::Side::Figure, QPointF(body.left() + 0.3 * body.width(), 0.7 * size.height()),
                   QPointF(body.left() + 0.25 * body.width(), 0.8 * size.height()), 10)};
        const OutlineDetector::Result stroked = OutlineDetector::detect({again, again, {}, strokes}, noNetwork, memory);
        QCOMPARE(asked, 1);
        QCOMPARE(stroked.source, Source::Network);
        QVERIFY(fit(personMask(size, size), stroked.outline) >= 0.95);
        // Another picture is looked at afresh.
        const QImage other = redPerson(size);
        QCOMPARE(OutlineDetector::detect({other, other, {}, strokes}, noNetwork, memory).source, Source::WholePicture);
        QCOMPARE(asked, 2);
    }

    // What the helper asks before it reads the network: only a picture whose
    // colours are looked at needs it, never a cut-out.
    void looksAtColours_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<bool>("colours");
        const QSize size(120, 90);
        const QImage leaves = photo(size).picture;
        QTest::newRow("photo") << leaves << true;
        QTest::newRow("alpha channel all opaque") << leaves.convertToFormat(QImage::Format_ARGB32) << true;
        QTest::newRow("cut-out") << cutOut(size).picture << false;
        QTest::newRow("no picture") << QImage() << false;
    }
    void looksAtColours()
    {
        QFETCH(QImage, picture);
        QFETCH(bool, colours);
        const OutlineDetector::Request request{picture, picture, {}, {}};
        QCOMPARE(OutlineDetector::looksAtColours(request), colours);
        const Source source = OutlineDetector::detect(request).source;
        QCOMPARE(source == Source::WholePicture, colours);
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
        const SceneKit::Scene scene = SceneKit::make(duskDog(size));
        const QImage &picture = scene.picture;
        const QImage &figure = scene.figure;
        const QPolygon &rough = scene.rough;
        const double unshifted = fit(figure, detect(picture, rough).outline);
        const double measured = fit(figure, detect(picture, rough.translated(shift)).outline);
        qInfo("%s: intersection over union %.4f (unshifted %.4f)", QTest::currentDataTag(), measured, unshifted);
        QVERIFY2(measured >= 0.9, qPrintable(QString::number(measured)));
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
        QCOMPARE(OutlineListLines::outlineLines(result.outline),
                 QStringList({"8", "10", "20", "10", "80", "60", "80", "60", "20"}));
        const OutlineListLines::LastPoint last = OutlineListLines::lastPointOf(result.outline);
        QCOMPARE(QPointF(last.LastX, last.LastY), QPointF(60 * 15, 20 * 15));
    }

    // The figure window cuts a cut-out's holes out and takes its separate pieces
    // in: one outline, its parts joined by bridges that add and remove no pixel.
    // Specks, a piece or a hole of a few pixels, are left out.
    void holesAndPiecesAreCutExactly_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QImage>("kept");

        const QSize size(200, 160);
        const auto ring = [](QPainter &painter, const QRect &outer, const QRect &inner) {
            painter.setBrush(Qt::darkGreen);
            painter.drawEllipse(outer);
            painter.setBrush(Qt::transparent);
            painter.drawEllipse(inner);
        };
        const auto drawn = [&](const std::function<void(QPainter &)> &draw) {
            QImage picture = transparent(size);
            QPainter painter(&picture);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.setPen(Qt::NoPen);
            draw(painter);
            return picture;
        };
        const auto opaque = [](const QImage &picture) {
            QImage mask(picture.size(), QImage::Format_Grayscale8);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    mask.scanLine(y)[x] = qAlpha(picture.pixel(x, y)) >= 128 ? 255 : 0;
            return mask;
        };

        const QImage ringAndDisc = drawn([&](QPainter &painter) {
            ring(painter, QRect(10, 20, 110, 100), QRect(40, 45, 50, 50));
            painter.setBrush(Qt::darkRed);
            painter.drawEllipse(QRect(140, 100, 40, 40));
        });
        QTest::newRow("ring with a separate disc") << ringAndDisc << opaque(ringAndDisc);
        const QImage nested = drawn([&](QPainter &painter) {
            ring(painter, QRect(5, 5, 150, 150), QRect(20, 20, 120, 120));
            ring(painter, QRect(35, 35, 90, 90), QRect(50, 50, 60, 60));
            painter.setBrush(Qt::darkRed);
            painter.drawRect(70, 70, 20, 20);
        });
        QTest::newRow("ring in a ring's hole, a square in its own") << nested << opaque(nested);
        const QImage corners = drawn([&](QPainter &painter) {
            painter.setBrush(Qt::darkGreen);
            painter.drawRect(10, 10, 60, 60);
            painter.drawRect(70, 70, 60, 60);
            // Two holes meeting at a corner, and one meeting the background at one.
            painter.setBrush(Qt::transparent);
            painter.drawRect(30, 30, 20, 20);
            painter.drawRect(50, 50, 19, 19);
            painter.drawRect(110, 110, 19, 19);
            painter.drawRect(129, 129, 1, 1);
        });
        QTest::newRow("pieces and holes touching at corners") << corners << opaque(corners);
        const QImage specks = drawn([&](QPainter &painter) {
            painter.setBrush(Qt::darkGreen);
            painter.drawRect(10, 10, 120, 120);
            painter.drawRect(170, 20, 2, 2);
            painter.setBrush(Qt::transparent);
            painter.drawRect(60, 60, 1, 1);
            painter.drawRect(20, 20, 40, 30);
        });
        QImage withoutSpecks(size, QImage::Format_Grayscale8);
        withoutSpecks.fill(0);
        QPainter kept(&withoutSpecks);
        kept.fillRect(10, 10, 120, 120, Qt::white);
        kept.fillRect(20, 20, 40, 30, Qt::black);
        kept.end();
        QTest::newRow("specks left out") << specks << withoutSpecks;
        // A frame to the picture's edges with a bar across it: bridges run along
        // the edges to the two openings.
        const QImage frame = drawn([&](QPainter &painter) {
            painter.setBrush(Qt::darkGreen);
            painter.drawRect(QRect(QPoint(0, 0), size));
            painter.setBrush(Qt::transparent);
            painter.drawRect(10, 10, 80, 140);
            painter.drawRect(110, 10, 80, 140);
        });
        QTest::newRow("frame at the picture's edges") << frame << opaque(frame);
    }
    void holesAndPiecesAreCutExactly()
    {
        QFETCH(QImage, picture);
        QFETCH(QImage, kept);
        const OutlineDetector::Result result = detect(picture, {});
        QCOMPARE(result.source, Source::Transparency);
        QCOMPARE(differingPixels(kept, EvenOddRegion::of(result.outline, picture.rect())), 0);
    }

    // Whatever pieces and holes a mask has, nested, touching or scattered, its
    // outline cuts exactly what is kept of it.
    void anyMaskIsCutExactly_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {1u, 2u, 3u})
            QTest::addRow("shapes %u", seed) << seed;
    }
    void anyMaskIsCutExactly()
    {
        QFETCH(quint32, seed);
        QImage mask(300, 220, QImage::Format_Grayscale8);
        mask.fill(0);
        QPainter painter(&mask);
        painter.setPen(Qt::NoPen);
        QRandomGenerator random(seed);
        for (int shape = 0; shape < 60; ++shape) {
            painter.setBrush(shape % 3 == 2 ? Qt::black : Qt::white);
            const QRect box(random.bounded(-20, 300), random.bounded(-20, 220), random.bounded(2, 60),
                            random.bounded(2, 60));
            if (shape % 2)
                painter.drawEllipse(box);
            else
                painter.drawRect(box);
        }
        painter.end();
        const cv::Mat pixels(mask.height(), mask.width(), CV_8UC1, mask.bits(), std::size_t(mask.bytesPerLine()));
        const cv::Mat kept = FigurePieces::seen(pixels);
        QVERIFY(!kept.empty());
        const QImage keptMask(kept.data, kept.cols, kept.rows, int(kept.step), QImage::Format_Grayscale8);
        QCOMPARE(differingPixels(keptMask, EvenOddRegion::of(MaskOutline::figure(pixels), mask.rect())), 0);
    }

    // An outline too long for the list is simplified between its bridges'
    // ends: every hole still cut out, every piece still in. The chords cost
    // each round hole about a third of a pixel along its edge.
    void holesSurviveSimplification()
    {
        QImage mask(1000, 1000, QImage::Format_Grayscale8);
        mask.fill(0);
        QPainter painter(&mask);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRect(20, 20, 960, 960);
        painter.setBrush(Qt::black);
        QList<QPoint> centres;
        for (int row = 0; row < 20; ++row)
            for (int column = 0; column < 20; ++column)
                centres << QPoint(50 + 45 * column, 50 + 45 * row);
        for (const QPoint &centre : std::as_const(centres))
            painter.drawEllipse(centre, 17, 17);
        painter.end();
        const cv::Mat pixels(mask.height(), mask.width(), CV_8UC1, mask.bits(), std::size_t(mask.bytesPerLine()));
        const QPolygon outline = MaskOutline::figure(pixels);
        QVERIFY(outline.size() <= ListCapacity::MaxPoints && outline.size() > 8000);
        const QRegion cut = EvenOddRegion::of(outline, mask.rect());
        for (const QPoint &centre : std::as_const(centres)) {
            QVERIFY(!cut.contains(centre));
            QVERIFY(cut.contains(centre + QPoint(22, 22)));
        }
        const double measured = fit(mask, outline);
        qInfo("%lld points, intersection over union %.4f", qint64(outline.size()), measured);
        QVERIFY(measured >= 0.98);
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
        const QImage leaves = photo({300, 400}).picture;

        QTest::newRow("no picture") << QImage() << QPolygon() << Source::Nothing;
        QTest::newRow("all transparent") << transparent({300, 200}) << QPolygon() << Source::Transparency;
        QTest::newRow("all but a speck transparent") << speck << QPolygon() << Source::Transparency;
        QTest::newRow("one plain colour") << plain << QPolygon() << Source::WholePicture;
        QTest::newRow("one plain colour, rough outline")
            << plain << QPolygon({QPoint(50, 50), QPoint(250, 50), QPoint(150, 150)}) << Source::RoughOutline;
        QTest::newRow("too small for a margin") << leaves.copy(0, 0, 15, 15) << QPolygon() << Source::WholePicture;
        QTest::newRow("rough outline around the whole picture")
            << leaves << QPolygon({QPoint(-5, -5), QPoint(305, -5), QPoint(305, 405), QPoint(-5, 405)})
            << Source::RoughOutline;
        QTest::newRow("rough outline off the picture")
            << leaves << QPolygon({QPoint(400, 500), QPoint(450, 500), QPoint(450, 550)}) << Source::RoughOutline;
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
