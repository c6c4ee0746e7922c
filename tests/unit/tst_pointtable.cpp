/*
 * Tests PointTable::fromOutline and PointTable::shape. fromOutline turns an Outline's double
 * points into integer vertices, adds the frame offsets and rounds halves to even, and it throws a
 * Failure of kind Overflow when a result leaves the 32-bit range. shape cuts a QRegion from the
 * vertices under the even-odd rule, clipped to a window. The anonymous helpers give a
 * double-precision reference that shape is held to for far vertices.
 */
#include "region/pointtable.h"
#include "runtime/failure.h"

#include <QTest>

#include <cmath>

// Needed so that QPolygon can serve as a data column in fewerThanThreePointsCutNothing.
Q_DECLARE_METATYPE(QPolygon)

namespace {

// count is set to two per point, so three points give 6, and room is set equal to count.
Outline outlineOf(std::initializer_list<OutlinePoint> points)
{
    Outline outline;
    outline.count = double(points.size() * 2);
    outline.room = outline.count;
    outline.points = points;
    return outline;
}

// Projects p onto ab and clamps t to [0, 1], so the nearest point stays on the segment. For p
// (5,5), a (0,0) and b (10,0): t = 0.5, the nearest point is (5,0) and the distance is 5. A
// zero-length segment takes t = 0, which gives the distance to a.
double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    const double t = lengthSquared == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / lengthSquared, 0.0, 1.0);
    const QPointF closest = a + t * ab;
    return std::hypot(p.x() - closest.x(), p.y() - closest.y());
}

// The even-odd rule at a pixel's centre, in double precision on the unclipped
// polygon: the reference the region is held to.
bool insideEvenOdd(const QPolygon &polygon, QPointF p)
{
    bool inside = false;
    // j trails i, so every pair is one edge, including the closing edge from the last point to the
    // first. An empty polygon runs no loop and counts as outside.
    for (qsizetype i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const QPointF a = polygon[i], b = polygon[j];
        // An edge counts only when its ends lie on opposite sides of the row. This skips
        // horizontal edges, so the division below never divides by zero, and it counts a vertex
        // that lies exactly on the row once.
        if ((a.y() > p.y()) != (b.y() > p.y())) {
            // Computes the x at which the edge meets the row. Each crossing to the right of p
            // flips the parity.
            const double x = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (p.x() < x)
                inside = !inside;
        }
    }
    return inside;
}

double distanceToOutline(const QPolygon &polygon, QPointF p)
{
    // An empty polygon gives infinity, so no pixel would be skipped.
    double nearest = INFINITY;
    for (qsizetype i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        nearest = std::min(nearest, distanceToSegment(p, polygon[i], polygon[j]));
    return nearest;
}

} // namespace

class PointTableTest : public QObject
{
    Q_OBJECT

private slots:
    // The three-point example: count line 6, offsets F = 4 and C = 18.
    void offsetsAreAdded()
    {
        // Each point moves by (4, 18); for example, (50, 80) becomes (54, 98).
        const QPolygon vertices = PointTable::fromOutline(outlineOf({{0, 0}, {100, 0}, {50, 80}}), 4, 18);
        QCOMPARE(vertices, QPolygon({{4, 18}, {104, 18}, {54, 98}}));
    }

    void roundsHalvesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        // 0.5 goes to 0 and 2.5 goes to 2: halves go to the even neighbour, not away from zero.
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("2.6") << 2.6 << 3;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        // The largest int is represented exactly as a double and comes back unchanged.
        QTest::newRow("largest") << 2147483647.0 << 2147483647;
    }
    void roundsHalvesToEven()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        const QPolygon vertices = PointTable::fromOutline(outlineOf({{value, value}}), 0, 0);
        QCOMPARE(vertices, QPolygon({{rounded, rounded}}));
    }

    void outside32BitsIsAnOverflow_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("frameX");
        QTest::newRow("2^31") << 2147483648.0 << 0;
        QTest::newRow("below the range") << -2147483649.0 << 0;
        // 2147483647 is in range on its own, so the range check must happen after the offset is
        // added.
        QTest::newRow("pushed over by the offset") << 2147483647.0 << 1;
    }
    void outside32BitsIsAnOverflow()
    {
        QFETCH(double, x);
        QFETCH(int, frameX);
        try {
            PointTable::fromOutline(outlineOf({{1, 1}, {x, 1}}), frameX, 0);
            // This line is reached only if fromOutline did not throw.
            QFAIL("no failure");
        } catch (const Failure &failure) {
            QCOMPARE(failure.kind(), Failure::Kind::Overflow);
        }
    }

    void ordinaryOutlineGivesQtsOwnRegion()
    {
        const QPolygon star({{100, 5}, {160, 190}, {5, 70}, {195, 70}, {40, 190}});
        const QRect window(0, 0, 200, 150);
        // For ordinary coordinates, the result must equal Qt's own odd-even region cut to the
        // window.
        const QRegion expected = QRegion(star, Qt::OddEvenFill) & window;
        QCOMPARE(PointTable::shape(star, window), expected);
        // The star's centre is enclosed twice: outside under the even-odd rule.
        QVERIFY(!expected.contains(QPoint(100, 100)));
        QVERIFY(expected.contains(QPoint(100, 30)));
    }

    void squareTracedTwiceIsOutside()
    {
        // Every inside pixel is enclosed twice, which is even, so nothing is cut.
        const QPolygon twice({{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}, {90, 10}, {90, 90}, {10, 90}});
        QVERIFY(PointTable::shape(twice, QRect(0, 0, 100, 100)).isEmpty());
    }

    void fewerThanThreePointsCutNothing_data()
    {
        QTest::addColumn<QPolygon>("vertices");
        QTest::newRow("none") << QPolygon();
        QTest::newRow("one") << QPolygon(QList<QPoint>{{5, 5}});
        QTest::newRow("two") << QPolygon(QList<QPoint>{{5, 5}, {50, 50}});
    }
    void fewerThanThreePointsCutNothing()
    {
        QFETCH(QPolygon, vertices);
        QVERIFY(PointTable::shape(vertices, QRect(0, 0, 100, 100)).isEmpty());
    }

    // Points with x from the window's width on fall outside it and are cut off.
    void pointsBeyondTheWindowAreCutOff()
    {
        // The offset of 4 moves x from 0–299 to 4–303, and the window keeps only 4–299.
        const QPolygon vertices = PointTable::fromOutline(outlineOf({{0, 0}, {299, 0}, {299, 99}, {0, 99}}), 4, 0);
        const QRegion shape = PointTable::shape(vertices, QRect(0, 0, 300, 100));
        QCOMPARE(shape.boundingRect().left(), 4);
        QCOMPARE(shape.boundingRect().right(), 299);
    }

    // Far vertices: Qt alone gives an empty region here, the clipped outline does
    // not. Each pixel must match the exact even-odd rule unless its centre lies
    // within a pixel of the outline.
    void farPointsStillCut_data()
    {
        QTest::addColumn<QPolygon>("vertices");
        QTest::newRow("one far corner") << QPolygon({{0, 0}, {1000000, 0}, {0, 100}});
        QTest::newRow("far in every direction")
            << QPolygon({{-1000000, -1000000}, {1000000, 30}, {150, 1000000}, {-900000, 120}});
        QTest::newRow("crossing through")
            << QPolygon({{-2000000000, 40}, {2000000000, 60}, {2000000000, 200000}, {100, 100}, {-500000, 999999}});
        QTest::newRow("crossing twice")
            << QPolygon({{-1000000, 10}, {1000000, 140}, {1000000, -1000000}, {50, 75}, {-1000000, 600000}});
    }
    void farPointsStillCut()
    {
        QFETCH(QPolygon, vertices);
        const QRect window(0, 0, 200, 150);
        const QRegion shape = PointTable::shape(vertices, window);
        QVERIFY(!shape.isEmpty());
        QVERIFY(window.contains(shape.boundingRect()));
        int checked = 0;
        for (int y = 0; y < window.height(); ++y) {
            for (int x = 0; x < window.width(); ++x) {
                const QPointF centre(x + 0.5, y + 0.5);
                // Centres within a pixel of an edge may be rasterised either way, so they are
                // skipped.
                if (distanceToOutline(vertices, centre) < 1.0)
                    continue;
                ++checked;
                QVERIFY2(shape.contains(QPoint(x, y)) == insideEvenOdd(vertices, centre),
                         qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
        // More than half of the 30000 pixels must be compared, so the skipping cannot leave the
        // test hollow.
        QVERIFY(checked > window.width() * window.height() / 2);
    }

    void oneFarCornerGivesTheBand()
    {
        const QRegion shape = PointTable::shape(QPolygon({{0, 0}, {1000000, 0}, {0, 100}}), QRect(0, 0, 200, 150));
        // The hypotenuse drops only 100/1000000 per column. At x = 199.5 it is still at y ≈ 99.98,
        // so rows 0–99 are full across the window.
        QCOMPARE(shape, QRegion(0, 0, 200, 100));
    }
};

// Only QRegion and QPolygon are used, so no application object is created.
QTEST_APPLESS_MAIN(PointTableTest)
#include "tst_pointtable.moc"
