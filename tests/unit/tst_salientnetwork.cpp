#include "detect/salientnetwork.h"
#include "scenekit.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Written at build time by salient-test-models.py: the figure is where red
// lies above 0.7 of its range, in the first of two masks.
const QString MaskModel = QStringLiteral(SALIENT_TEST_MODELS "/mask.onnx");
const QString NoMaskModel = QStringLiteral(SALIENT_TEST_MODELS "/nomask.onnx");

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
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPainterPath>("figure");

        const QPainterPath person = SceneKit::figurePath(SceneKit::Figure::Person, QRectF(75, 20, 150, 156));
        QTest::newRow("person, smaller and wider than the input") << QSize(300, 200) << person;
        QPainterPath corner;
        corner.addEllipse(QRectF(900, 40, 500, 300));
        QTest::newRow("ellipse in a corner, larger than the input") << QSize(1500, 1100) << corner;
        QPainterPath tall;
        tall.addRect(QRectF(20, 400, 60, 900));
        QTest::newRow("thin bar, narrow and taller than the input") << QSize(100, 1400) << tall;
    }

    void marksTheFigure()
    {
        QFETCH(QSize, size);
        QFETCH(QPainterPath, figure);
        SalientNetwork network(MaskModel);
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

    void refusesWhatIsNoMaskNetwork_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("no file") << QStringLiteral("/nonexistent/isnet.onnx");
        QTest::newRow("not a model") << m_notAModel;
        QTest::newRow("mask at half size") << NoMaskModel;
    }

    void refusesWhatIsNoMaskNetwork()
    {
        QFETCH(QString, path);
        SalientNetwork network(path);
        QVERIFY(!network.isReady());
        QVERIFY(network.errorString().contains(path));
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
