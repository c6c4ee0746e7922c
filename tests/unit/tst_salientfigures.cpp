#include "../sharedcolourpictures.h"
#include "detect/salientnetwork.h"

#include <QTest>

#include <opencv2/imgproc.hpp>

#include <memory>

namespace {

// What "Detectar" keeps of a mask: the largest region, filled to its outer edge.
QImage largestRegion(const QImage &mask)
{
    QImage copy = mask.copy();
    const cv::Mat pixels(copy.height(), copy.width(), CV_8UC1, copy.bits(), std::size_t(copy.bytesPerLine()));
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(pixels, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
    QImage region(mask.size(), QImage::Format_Grayscale8);
    region.fill(0);
    if (contours.empty())
        return region;
    const auto largest = std::max_element(contours.begin(), contours.end(), [](const auto &a, const auto &b) {
        return cv::contourArea(a) < cv::contourArea(b);
    });
    cv::Mat out(region.height(), region.width(), CV_8UC1, region.bits(), std::size_t(region.bytesPerLine()));
    cv::drawContours(out, contours, int(largest - contours.begin()), cv::Scalar(255), cv::FILLED);
    return region;
}

} // namespace

using SharedColourPictures::Scene;
using SharedColourPictures::Shape;
Q_DECLARE_METATYPE(SharedColourPictures::Scene)

// The real salient-object network, where ./scripts/model has installed it,
// finding figures that share their scene's colours: measured on what "Detectar"
// keeps of its mask, the largest region, as the figure window's cut would be.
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
        const QImage mask = m_network->mask(SharedColourPictures::picture(scene));
        const QImage figure = SharedColourPictures::figureMask(scene);
        const double overlap = FigurePictures::intersectionOverUnion(figure, largestRegion(mask));
        qInfo("%s: intersection over union %.3f (the whole mask %.3f)", QTest::currentDataTag(), overlap,
              FigurePictures::intersectionOverUnion(figure, mask));
        if (!limit.isEmpty())
            QEXPECT_FAIL("", qPrintable(limit), Continue);
        QVERIFY(overlap >= 0.8);
    }

private:
    std::unique_ptr<SalientNetwork> m_network;
};

QTEST_GUILESS_MAIN(SalientFiguresTest)
#include "tst_salientfigures.moc"
