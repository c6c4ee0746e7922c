#include "detect/outlinedetector.h"
#include "detect/salientnetwork.h"
#include "region/evenoddregion.h"
#include "scenekit.h"

#include <QTest>

#include <array>
#include <memory>

Q_DECLARE_METATYPE(SceneKit::Scene)

namespace {

// A figure in two of its room's own colours, in front of furniture of those
// colours too: colour alone cannot tell it from the room.
SceneKit::Recipe sharingColours(SceneKit::Figure figure, QSize size, const QRectF &place,
                                const std::array<QColor, 3> &palette, quint32 seed)
{
    SceneKit::Recipe recipe;
    recipe.size = size;
    recipe.figure = figure;
    recipe.background = SceneKit::Background::SharedColours;
    recipe.place = place;
    recipe.far = palette[0];
    recipe.near = palette[1];
    recipe.upper = palette[2];
    recipe.lower = palette[1];
    recipe.shadow = true;
    recipe.camera.grain = 7;
    recipe.seed = seed;
    return recipe;
}

// A gold dog on sand, which GrabCut cannot tell apart.
SceneKit::Recipe dogOnSand(QSize size, double grain)
{
    SceneKit::Recipe recipe;
    recipe.size = size;
    recipe.figure = SceneKit::Figure::Dog;
    recipe.place = QRectF(0.08, 0.38, 0.55, 0.5);
    recipe.upper = recipe.lower = QColor(210, 165, 75);
    recipe.far = QColor(170, 150, 110);
    recipe.near = QColor(215, 180, 120);
    recipe.camera.grain = grain;
    recipe.seed = 2024;
    return recipe;
}

} // namespace

// The real salient-object network, where ./scripts/model has installed it,
// finding figures that share their scene's colours: measured on the figure
// window's real cut of the outline "Detectar" gives, the picture on a canvas of
// its own size.
class SalientFiguresTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString model = SalientNetwork::installedModel();
        if (model.isEmpty())
            QSKIP("No salient-object model installed: ./scripts/model prepares it");
        m_network = std::make_unique<SalientNetwork>(model);
        QVERIFY2(m_network->isReady(), qPrintable(m_network->errorString()));
    }

    void findsTheFigure_data()
    {
        QTest::addColumn<SceneKit::Scene>("scene");
        QTest::addColumn<bool>("rough");
        using enum SceneKit::Figure;
        const auto add = [](const char *name, const SceneKit::Recipe &recipe, bool rough = false) {
            QTest::newRow(name) << SceneKit::make(recipe) << rough;
        };
        add("person, beige room, blue and brown",
            sharingColours(Person, {640, 480}, {0.15, 0.1, 0.4, 0.85},
                           {QColor(200, 180, 150), QColor(120, 80, 50), QColor(50, 60, 110)}, 1));
        add("dog, red room, white and wood, rough outline",
            sharingColours(Dog, {600, 600}, {0.2, 0.35, 0.55, 0.45},
                           {QColor(170, 50, 50), QColor(235, 235, 230), QColor(80, 55, 40)}, 4),
            true);
        // On the canvas at load.
        add("dog on sand, 245 x 328", dogOnSand({245, 328}, 14));
    }

    void findsTheFigure()
    {
        QFETCH(SceneKit::Scene, scene);
        QFETCH(bool, rough);
        const OutlineDetector::Result found = OutlineDetector::detect(
            {scene.picture, scene.picture, rough ? scene.rough : QPolygon(), {}}, m_network.get());
        QCOMPARE(found.source, OutlineDetector::Source::Network);
        const double overlap =
            SceneKit::intersectionOverUnion(scene.figure, EvenOddRegion::of(found.outline, scene.figure.rect()));
        qInfo("%s: intersection over union %.3f, %lld points", QTest::currentDataTag(), overlap,
              qint64(found.outline.size()));
        QVERIFY(overlap >= 0.8);
    }

private:
    std::unique_ptr<SalientNetwork> m_network;
};

QTEST_GUILESS_MAIN(SalientFiguresTest)
#include "tst_salientfigures.moc"
