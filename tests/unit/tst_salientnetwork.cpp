#include "detect/salientnetwork.h"
#include "scenekit.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Written at build time by salient-test-models.py: the figure is where red
// lies above 0.7 of its range, in the first of two masks; the upsampled model
// finds it through IS-Net's pooling, upsampling and joining, converted as
// ./scripts/model converts it, and as it was converted for a fixed input.
const QString MaskModel = QStringLiteral(SALIENT_TEST_MODELS "/mask.onnx");
const QString NoMaskModel = QStringLiteral(SALIENT_TEST_MODELS "/nomask.onnx");
const QString UpsampledModel = QStringLiteral(SALIENT_TEST_MODELS "/upsampled.onnx");
const QString FixedUpsampledModel = QStringLiteral(SALIENT_TEST_MODELS "/upsampled.fixed.onnx");

// The figure in strong red (above the model's cut), the scene in a weaker red
// and blue sharing its green and blue: the model sees only red, and only as
// the network's input scaling makes it.
QImage redFigure(QSize size, const QPainterPath &figure)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(150, 90, 200));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 90, 200));
    painter.drawPath(figure);
    return picture;
}

} // namespace

// The path from a picture to its figure's mask through a network: the input as
// the network expects it, the right output, the mask back at the picture's size.
class SalientNetworkTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        m_notAModel = m_files.filePath(QStringLiteral("isnet.onnx"));
        QFile file(m_notAModel);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not an ONNX model\n");
    }

    void marksTheFigure_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPainterPath>("figure");

        const QPainterPath person = SceneKit::figurePath(SceneKit::Figure::Person, QRectF(75, 20, 150, 156));
        QTest::newRow("person, smaller than the input") << MaskModel << QSize(300, 200) << person;
        QPainterPath corner;
        corner.addEllipse(QRectF(900, 40, 500, 300));
        QTest::newRow("ellipse in a corner, larger than the input") << MaskModel << QSize(1500, 1100) << corner;
        QPainterPath tall;
        tall.addRect(QRectF(20, 400, 60, 900));
        QTest::newRow("thin bar, narrow and larger than the input") << MaskModel << QSize(100, 1400) << tall;
        // Shown wide, then tall: the upsampled halves must meet what they join at either shape.
        QTest::newRow("upsampling, person in a wide picture") << UpsampledModel << QSize(600, 240)
            << SceneKit::figurePath(SceneKit::Figure::Person, QRectF(250, 20, 120, 200));
        QPainterPath upright;
        upright.addEllipse(QRectF(100, 300, 300, 700));
        QTest::newRow("upsampling, ellipse in a tall picture") << UpsampledModel << QSize(500, 1300) << upright;
    }

    void marksTheFigure()
    {
        QFETCH(QString, model);
        QFETCH(QSize, size);
        QFETCH(QPainterPath, figure);
        SalientNetwork network(model);
        QVERIFY2(network.isReady(), qPrintable(network.errorString()));

        const QImage mask = network.mask(redFigure(size, figure));
        QCOMPARE(mask.size(), size);
        QCOMPARE(mask.format(), QImage::Format_Grayscale8);
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                QVERIFY(mask.constScanLine(y)[x] == 0 || mask.constScanLine(y)[x] == 255);
        const double overlap = SceneKit::intersectionOverUnion(SceneKit::maskOf(figure, size), mask);
        qInfo("%s: intersection over union %.4f", QTest::currentDataTag(), overlap);
        QVERIFY(overlap >= 0.97);
    }

    // Each side a multiple of the network's step, the long one the network's.
    void showsThePictureAtItsOwnAspect_data()
    {
        QTest::addColumn<int>("longSide");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("smaller, wide") << 768 << QSize(300, 200) << QSize(768, 512);
        QTest::newRow("larger, short side rounded up") << 768 << QSize(1500, 1100) << QSize(768, 576);
        QTest::newRow("tallest canvas") << 640 << QSize(245, 948) << QSize(192, 640);
        QTest::newRow("a sliver keeps one step") << 640 << QSize(10, 2000) << QSize(64, 640);
        QTest::newRow("square") << 512 << QSize(1024, 1024) << QSize(512, 512);
    }

    void showsThePictureAtItsOwnAspect()
    {
        QFETCH(int, longSide);
        QFETCH(QSize, picture);
        QFETCH(QSize, shown);
        const SalientNetwork network(UpsampledModel, longSide);
        QVERIFY2(network.isReady(), qPrintable(network.errorString()));
        QCOMPARE(network.inputSize(cv::Size(picture.width(), picture.height())), cv::Size(shown.width(), shown.height()));
    }

    void refusesWhatIsNoMaskNetwork_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("why");
        QTest::newRow("no file") << QStringLiteral("/nonexistent/isnet.onnx") << QString();
        QTest::newRow("not a model") << m_notAModel << QString();
        QTest::newRow("mask at half size") << NoMaskModel << QStringLiteral("gives no mask of its input's shape");
        QTest::newRow("converted for a fixed input") << FixedUpsampledModel
                                                     << QStringLiteral("converted for a fixed 1024 x 1024 input");
    }

    void refusesWhatIsNoMaskNetwork()
    {
        QFETCH(QString, path);
        QFETCH(QString, why);
        SalientNetwork network(path);
        QVERIFY(!network.isReady());
        QVERIFY(network.errorString().startsWith(path));
        QVERIFY2(network.errorString().contains(why), qPrintable(network.errorString()));
        QVERIFY(network.mask(redFigure({64, 64}, {})).isNull());
    }

    // The user's own model first, then the system's (the optional package's).
    void findsTheInstalledModel()
    {
        QTemporaryDir home;
        QTemporaryDir system;
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        qputenv("XDG_DATA_DIRS", system.path().toLocal8Bit());
        QCOMPARE(SalientNetwork::installedModel(), QString());

        const auto install = [](const QTemporaryDir &root) {
            const QString path = root.filePath(QString::fromLatin1(SalientNetwork::ModelFile));
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            return path;
        };
        const QString systemModel = install(system);
        QCOMPARE(SalientNetwork::installedModel(), systemModel);
        const QString userModel = install(home);
        QCOMPARE(SalientNetwork::installedModel(), userModel);
    }

private:
    QTemporaryDir m_files;
    QString m_notAModel;
};

QTEST_GUILESS_MAIN(SalientNetworkTest)
#include "tst_salientnetwork.moc"
