#include "../sharedcolourpictures.h"
#include "detect/outlinedetector.h"
#include "detect/salientnetwork.h"
#include "region/evenoddregion.h"

#include <QTest>

#include <memory>

using SharedColourPictures::Scene;
using SharedColourPictures::Shape;
Q_DECLARE_METATYPE(SharedColourPictures::Scene)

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
        QTest::addColumn<Scene>("scene");
        // Where the network is known to fall short, why (empty where it holds).
        QTest::addColumn<QString>("limit");
        QTest::newRow("person, beige room, blue and brown")
            << Scene{{640, 480}, Shape::Person, {0.15, 0.1, 0.4, 0.85},
                     {QColor(200, 180, 150), QColor(120, 80, 50), QColor(50, 60, 110)}, 1}
            << QString();
        QTest::newRow("vase, green room, cream and terracotta")
            << Scene{{480, 640}, Shape::Vase, {0.45, 0.3, 0.35, 0.55},
                     {QColor(90, 130, 80), QColor(220, 210, 180), QColor(170, 90, 60)}, 2}
            << QString();
        QTest::newRow("cat, grey room, orange and white")
            << Scene{{800, 600}, Shape::Cat, {0.1, 0.35, 0.45, 0.55},
                     {QColor(130, 130, 135), QColor(200, 130, 60), QColor(230, 230, 225)}, 3}
            << QStringLiteral("the cat touches an orange, a white and a grey shape of its own colours, "
                              "and the network takes all four as one figure (0.39)");
        QTest::newRow("mug with a handle, red room, white and wood")
            << Scene{{600, 600}, Shape::Mug, {0.4, 0.35, 0.4, 0.4},
                     {QColor(170, 50, 50), QColor(235, 235, 230), QColor(80, 55, 40)}, 4}
            << QString();
    }

    void findsTheFigure()
    {
        QFETCH(Scene, scene);
        QFETCH(QString, limit);
        const QImage picture = SharedColourPictures::picture(scene);
        const OutlineDetector::Result found = OutlineDetector::detect({picture, picture, {}}, {}, m_network.get());
        QCOMPARE(found.source, OutlineDetector::Source::Network);
        const QImage figure = SharedColourPictures::figureMask(scene);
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
