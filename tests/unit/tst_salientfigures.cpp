#include "../heldoutpictures.h"
#include "../sharedcolourpictures.h"
#include "detect/outlinedetector.h"
#include "detect/salientnetwork.h"
#include "region/evenoddregion.h"

#include <QTest>

#include <memory>

using SharedColourPictures::Scene;
using SharedColourPictures::Shape;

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
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QImage>("figure");
        QTest::addColumn<QPolygon>("rough");
        // Where the network is known to fall short, why (empty where it holds).
        QTest::addColumn<QString>("limit");
        const auto addScene = [](const char *name, const Scene &scene, const QString &limit = {}) {
            QTest::newRow(name) << SharedColourPictures::picture(scene) << SharedColourPictures::figureMask(scene)
                                << QPolygon() << limit;
        };
        addScene("person, beige room, blue and brown",
                 {{640, 480}, Shape::Person, {0.15, 0.1, 0.4, 0.85},
                  {QColor(200, 180, 150), QColor(120, 80, 50), QColor(50, 60, 110)}, 1});
        addScene("vase, green room, cream and terracotta",
                 {{480, 640}, Shape::Vase, {0.45, 0.3, 0.35, 0.55},
                  {QColor(90, 130, 80), QColor(220, 210, 180), QColor(170, 90, 60)}, 2});
        const Scene cat{{800, 600}, Shape::Cat, {0.1, 0.35, 0.45, 0.55},
                        {QColor(130, 130, 135), QColor(200, 130, 60), QColor(230, 230, 225)}, 3};
        addScene("cat, grey room, orange and white", cat,
                 QStringLiteral("the cat touches an orange, a white and a grey shape of its own colours, "
                                "and the network takes all four as one figure (0.39)"));
        // What the user does then: fifteen hurried clicks around the cat, its
        // ears and its tail, and nothing outside them is figure.
        const QRectF box = SharedColourPictures::figureBox(cat);
        QTransform place;
        place.translate(box.left(), box.top());
        place.scale(box.width(), box.height());
        const QPolygonF clicks({{0.25, -0.03}, {0.42, 0.05}, {0.59, -0.03}, {0.65, 0.22}, {0.7, 0.4},
                                {0.85, 0.38},  {0.93, 0.42}, {1.01, 0.62},  {0.97, 0.88}, {0.8, 1.01},
                                {0.42, 1.03},  {0.17, 0.92}, {0.11, 0.62},  {0.19, 0.34}, {0.19, 0.16}});
        QTest::newRow("cat, grey room, rough outline")
            << SharedColourPictures::picture(cat) << SharedColourPictures::figureMask(cat)
            << place.map(clicks).toPolygon() << QString();
        addScene("mug with a handle, red room, white and wood",
                 {{600, 600}, Shape::Mug, {0.4, 0.35, 0.4, 0.4},
                  {QColor(170, 50, 50), QColor(235, 235, 230), QColor(80, 55, 40)}, 4});
        // A gold coat on sand, which GrabCut cannot tell apart, on the canvas at
        // load and on the tallest canvas, with coarser grain.
        for (const auto &[name, size, noise, rough] :
             {std::tuple("dog on the beach, 245 x 328", QSize(245, 328), 24, QPolygon()),
              std::tuple("dog on the beach, 245 x 948", QSize(245, 948), 40, QPolygon()),
              std::tuple("dog on the beach, 245 x 948, rough outline", QSize(245, 948), 40,
                         HeldOutPictures::roughOutline({245, 948}))}) {
            QTest::newRow(name) << HeldOutPictures::photo(size, HeldOutPictures::Scene::Beach, noise)
                                << HeldOutPictures::figureMask(size) << rough << QString();
        }
    }

    void findsTheFigure()
    {
        QFETCH(QImage, picture);
        QFETCH(QImage, figure);
        QFETCH(QPolygon, rough);
        QFETCH(QString, limit);
        const OutlineDetector::Result found = OutlineDetector::detect({picture, picture, rough}, {}, m_network.get());
        QCOMPARE(found.source, OutlineDetector::Source::Network);
        const double overlap =
            FigurePictures::intersectionOverUnion(figure, EvenOddRegion::of(found.outline, figure.rect()));
        qInfo("%s: intersection over union %.3f, %lld points", QTest::currentDataTag(), overlap,
              qint64(found.outline.size()));
        if (!limit.isEmpty())
            QEXPECT_FAIL("", qPrintable(limit), Continue);
        QVERIFY(overlap >= 0.8);
    }

private:
    std::unique_ptr<SalientNetwork> m_network;
};

QTEST_GUILESS_MAIN(SalientFiguresTest)
#include "tst_salientfigures.moc"
