#include "runtime/failure.h"
#include "runtime/twips.h"

#include <QTest>

#include <cmath>
#include <limits>

// The one rule between twips and pixels, and the drawing fast path held to it.
class TwipsTest : public QObject
{
    Q_OBJECT

private slots:
    void toWholePixels_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("whole pixels") << 7485.0 << 499;
        QTest::newRow("below a half") << 22.0 << 1;
        QTest::newRow("above a half") << 23.0 << 2;
        QTest::newRow("half to even, down") << 37.5 << 2;
        QTest::newRow("half to even, up") << 22.5 << 2;
        QTest::newRow("negative half to even") << -22.5 << -2;
        QTest::newRow("a status line of 439.2 px") << 6588.0 << 439;
    }
    void toWholePixels()
    {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(Twips::toWholePixels(twips), pixels);
        // The drawing fast path rounds the same way.
        QCOMPARE(Twips::toDrawingPixel(twips), pixels);
    }

    void toWholePixelsOverflowsOutside32Bits_data()
    {
        QTest::addColumn<double>("twips");
        QTest::newRow("too far right") << 15.0 * 2147483648.0;
        QTest::newRow("too far left") << -15.0 * 2147483649.0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    }
    void toWholePixelsOverflowsOutside32Bits()
    {
        QFETCH(double, twips);
        try {
            Twips::toWholePixels(twips);
            QFAIL("no overflow");
        } catch (const Failure &failure) {
            QCOMPARE(failure.kind(), Failure::Kind::Overflow);
        }
    }

    // Every quarter pixel over a wide range, halves included: the fast path and
    // the general rule agree wherever the fast path is not held back.
    void drawingPixelAgreesWithTheGeneralRule()
    {
        for (double twips = -40000; twips <= 40000; twips += 3.75)
            QCOMPARE(Twips::toDrawingPixel(twips), Twips::toWholePixels(twips));
        for (double twips : {15.0 * 1048575.5, -15.0 * 1048575.5, 15.0 * 1048576.0})
            QCOMPARE(Twips::toDrawingPixel(twips), Twips::toWholePixels(twips));
    }

    void drawingPixelHoldsFarOffCoordinatesOffTheSurface_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("far right") << 1e300 << (1 << 20);
        QTest::newRow("far left") << -1e300 << -(1 << 20);
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << -(1 << 20);
    }
    void drawingPixelHoldsFarOffCoordinatesOffTheSurface()
    {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(Twips::toDrawingPixel(twips), pixels);
    }

    void fromPixelsIsSinglePrecision()
    {
        QCOMPARE(Twips::fromPixels(10), 150.0f);
        QCOMPARE(Twips::fromPixels(-3.5), -52.5f);
        // 0.1 px is not exact in either precision; the result is the single nearest.
        QCOMPARE(Twips::fromPixels(0.1), float(0.1 * 15));
        QCOMPARE(Twips::fromWholePixels(499), 7485.0);
        QVERIFY_THROWS_EXCEPTION(Failure, Twips::fromPixels(1e308));
    }

    void toSinglePixelsIsTheQuotientInSinglePrecision()
    {
        QCOMPARE(Twips::toSinglePixels(150), 10.0f);
        QCOMPARE(Twips::toSinglePixels(7), float(7.0 / 15.0));
        QCOMPARE(Twips::toSinglePixels(-22.5), -1.5f);
    }
};

QTEST_APPLESS_MAIN(TwipsTest)
#include "tst_twips.moc"
