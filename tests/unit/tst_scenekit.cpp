#include "region/evenoddregion.h"
#include "scenekit.h"

#include <QTest>

// The scene kit the detection tests and the evaluation measure against: a
// scene is the same from the same recipe, its figure is what the picture
// shows, and its rough clicks go round all of it as a user's would.
class SceneKitTest : public QObject
{
    Q_OBJECT

private slots:
    void scene_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 first : {1u, 1001u})
            for (quint32 seed = first; seed < first + 30; ++seed)
                QTest::addRow("seed %u", seed) << seed;
    }
    void scene()
    {
        QFETCH(quint32, seed);
        const SceneKit::Recipe recipe = SceneKit::fromSeed(seed);
        const SceneKit::Scene scene = SceneKit::make(recipe);
        QCOMPARE(scene.picture.size(), recipe.size);
        QCOMPARE(scene.figure.size(), recipe.size);
        QCOMPARE(SceneKit::make(SceneKit::fromSeed(seed)).picture, scene.picture);

        // A cut-out is opaque just where its figure is.
        if (recipe.cutOut) {
            QImage opaque(recipe.size, QImage::Format_Grayscale8);
            for (int y = 0; y < opaque.height(); ++y)
                for (int x = 0; x < opaque.width(); ++x)
                    opaque.scanLine(y)[x] = qAlpha(scene.picture.pixel(x, y)) >= 128 ? 255 : 0;
            QVERIFY(SceneKit::intersectionOverUnion(scene.figure, opaque) >= 0.98);
        }

        // A dozen or so clicks on the picture, none on the figure, all round it.
        QVERIFY(scene.rough.size() >= 4 && scene.rough.size() <= 60);
        QVERIFY(scene.picture.rect().contains(scene.rough.boundingRect()));
        const QRegion within = EvenOddRegion::of(scene.rough, scene.picture.rect());
        qint64 figure = 0;
        qint64 enclosed = 0;
        for (int y = 0; y < scene.figure.height(); ++y) {
            for (int x = 0; x < scene.figure.width(); ++x) {
                if (scene.figure.constScanLine(y)[x] == 0)
                    continue;
                ++figure;
                enclosed += within.contains(QPoint(x, y));
            }
        }
        QVERIFY(figure > 0);
        QVERIFY2(enclosed >= figure * 995 / 1000, qPrintable(QStringLiteral("%1 of %2").arg(enclosed).arg(figure)));
    }
};

QTEST_GUILESS_MAIN(SceneKitTest)
#include "tst_scenekit.moc"
