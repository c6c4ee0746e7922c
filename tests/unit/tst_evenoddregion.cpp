#include "../regionpixels.h"
#include "region/evenoddregion.h"
#include "runtime/failure.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(QPolygon)

namespace {

// The rule itself, pixel by pixel in exact integer arithmetic: (x, y) is inside
// when an odd number of edges cross row y at or left of x; an edge crosses the
// rows from its upper end's to just before its lower end's.
std::vector<bool> exactPixels(const QPolygon &polygon, const QRect &window)
{
    std::vector<bool> pixels(size_t(window.width()) * size_t(window.height()));
    for (int y = window.top(); y <= window.bottom(); ++y) {
        for (int x = window.left(); x <= window.right(); ++x) {
            bool inside = false;
            for (qsizetype i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
                QPoint top = polygon[i], bottom = polygon[j];
                if (top.y() > bottom.y())
                    std::swap(top, bottom);
                if (y < top.y() || y >= bottom.y())
                    continue;
                // top.x + (y - top.y) * dx / dy <= x, with dy > 0
                const __int128 dy = __int128(bottom.y()) - top.y();
                const __int128 dx = __int128(bottom.x()) - top.x();
                if ((__int128(y) - top.y()) * dx <= (__int128(x) - top.x()) * dy)
                    inside = !inside;
            }
            pixels[size_t(y - window.top()) * size_t(window.width()) + size_t(x - window.left())] = inside;
        }
    }
    return pixels;
}

QString describe(const QPolygon &polygon, const QRect &window)
{
    QStringList points;
    for (const QPoint &point : polygon)
        points << QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
    return QStringLiteral("window %1,%2 %3x%4, polygon %5")
        .arg(window.x())
        .arg(window.y())
        .arg(window.width())
        .arg(window.height())
        .arg(points.join(QLatin1Char(' ')));
}

enum class Shape { SelfCrossing, Collinear, ZeroLengthEdges, FarOutside, Rectangle };

// A random polygon of the kind asked for around window, its vertices at most
// reach pixels beyond the window's edges.
QPolygon randomPolygon(QRandomGenerator &random, Shape shape, const QRect &window, int reach)
{
    const auto point = [&] {
        return QPoint(random.bounded(window.left() - reach, window.right() + reach + 2),
                      random.bounded(window.top() - reach, window.bottom() + reach + 2));
    };
    QPolygon polygon;
    const int count = 3 + int(random.bounded(12));
    switch (shape) {
    case Shape::SelfCrossing:
    case Shape::FarOutside:
        for (int i = 0; i < count; ++i)
            polygon << point();
        break;
    case Shape::Collinear:
        // Runs of vertices along one line, and lines back over themselves.
        polygon << point();
        while (polygon.size() < count) {
            const QPoint step(int(random.bounded(-4, 5)), int(random.bounded(-4, 5)));
            for (int i = 0, run = 1 + int(random.bounded(4)); i < run; ++i)
                polygon << polygon.last() + step;
            if (random.bounded(3) == 0)
                polygon << point();
        }
        break;
    case Shape::ZeroLengthEdges:
        for (int i = 0; i < count; ++i) {
            polygon << point();
            for (int repeat = int(random.bounded(3)); repeat > 0; --repeat)
                polygon << polygon.last();
        }
        break;
    case Shape::Rectangle: {
        // Qt builds a four-cornered axis-parallel polygon by a path of its own.
        const QPoint a = point(), b = point();
        polygon << a << QPoint(b.x(), a.y()) << b << QPoint(a.x(), b.y());
        if (random.bounded(2))
            polygon << a;
        break;
    }
    }
    return polygon;
}

} // namespace

Q_DECLARE_METATYPE(Shape)

class EvenOddRegionTest : public QObject
{
    Q_OBJECT

private slots:
    // The property: for random polygons of every awkward kind, exactly the pixels
    // of Qt's own region clipped to the window.
    void sameAsQt_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<int>("reach");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("self-crossing") << Shape::SelfCrossing << QRect(0, 0, 37, 23) << 8 << 1u;
        QTest::newRow("collinear") << Shape::Collinear << QRect(0, 0, 30, 30) << 6 << 2u;
        QTest::newRow("zero-length edges") << Shape::ZeroLengthEdges << QRect(0, 0, 25, 40) << 5 << 3u;
        QTest::newRow("far outside") << Shape::FarOutside << QRect(0, 0, 40, 30) << 1500 << 4u;
        QTest::newRow("one-pixel picture") << Shape::SelfCrossing << QRect(0, 0, 1, 1) << 3 << 5u;
        QTest::newRow("one-pixel row") << Shape::SelfCrossing << QRect(0, 0, 70, 1) << 4 << 6u;
        QTest::newRow("window off the origin") << Shape::SelfCrossing << QRect(-9, 14, 33, 21) << 10 << 7u;
        QTest::newRow("rectangles") << Shape::Rectangle << QRect(0, 0, 20, 20) << 6 << 8u;
        QTest::newRow("wide window") << Shape::SelfCrossing << QRect(0, 0, 200, 9) << 30 << 9u;
    }
    void sameAsQt()
    {
        QFETCH(Shape, shape);
        QFETCH(QRect, window);
        QFETCH(int, reach);
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        int nonEmpty = 0;
        for (int round = 0; round < 400; ++round) {
            const QPolygon polygon = randomPolygon(random, shape, window, reach);
            const QRegion ours = EvenOddRegion::of(polygon, window);
            const QRegion qts = QRegion(polygon, Qt::OddEvenFill) & window;
            QVERIFY2(pixelsOf(ours, window) == pixelsOf(qts, window), qPrintable(describe(polygon, window)));
            // Handed to Qt as valid rectangles: its own operations agree.
            QVERIFY2((ours ^ qts).isEmpty(), qPrintable(describe(polygon, window)));
            QVERIFY(window.contains(ours.boundingRect()) || ours.isEmpty());
            nonEmpty += !ours.isEmpty();
        }
        QVERIFY(nonEmpty > 40); // the polygons do cover pixels
    }

    void knownShapesAsQt_data()
    {
        QTest::addColumn<QPolygon>("polygon");
        QTest::addColumn<QRect>("window");
        QTest::newRow("star") << QPolygon({{100, 5}, {160, 190}, {5, 70}, {195, 70}, {40, 190}})
                              << QRect(0, 0, 200, 150);
        QTest::newRow("square traced twice")
            << QPolygon({{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}, {90, 10}, {90, 90}, {10, 90}})
            << QRect(0, 0, 100, 100);
        QTest::newRow("three-point example") << QPolygon({{4, 18}, {104, 18}, {54, 98}}) << QRect(0, 0, 200, 168);
        QTest::newRow("notch") << QPolygon({{10, 5}, {110, 5}, {110, 80}, {60, 40}, {10, 80}})
                               << QRect(0, 0, 120, 90);
        QTest::newRow("all on one line") << QPolygon({{0, 0}, {10, 10}, {20, 20}, {5, 5}}) << QRect(0, 0, 30, 30);
        QTest::newRow("needle") << QPolygon({{0, 0}, {50, 1}, {0, 2}}) << QRect(0, 0, 60, 5);
    }
    void knownShapesAsQt()
    {
        QFETCH(QPolygon, polygon);
        QFETCH(QRect, window);
        const QRegion qts = QRegion(polygon, Qt::OddEvenFill) & window;
        QCOMPARE(EvenOddRegion::of(polygon, window), qts);
    }

    // Beyond what Qt builds (it gives up on polygons taller than 100,000 rows and
    // overflows on wider ones), the rule itself is the reference.
    void exactBeyondQtsReach_data()
    {
        QTest::addColumn<QPolygon>("polygon");
        QTest::newRow("one far corner") << QPolygon({{0, 0}, {1000000, 0}, {0, 100}});
        QTest::newRow("far in every direction")
            << QPolygon({{-1000000, -1000000}, {1000000, 30}, {150, 1000000}, {-900000, 120}});
        QTest::newRow("crossing through")
            << QPolygon({{-2000000000, 40}, {2000000000, 60}, {2000000000, 200000}, {100, 100}, {-500000, 999999}});
        QTest::newRow("crossing twice")
            << QPolygon({{-1000000, 10}, {1000000, 140}, {1000000, -1000000}, {50, 75}, {-1000000, 600000}});
        QTest::newRow("corners of the 32-bit range")
            << QPolygon({{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN + 7}, {INT_MAX, INT_MAX}, {60, 70}, {INT_MIN, INT_MAX}});
        QTest::newRow("steep from far above") << QPolygon({{3, -2000000000}, {190, 149}, {-7, 2000000000}});
    }
    void exactBeyondQtsReach()
    {
        QFETCH(QPolygon, polygon);
        const QRect window(0, 0, 200, 150);
        const QRegion ours = EvenOddRegion::of(polygon, window);
        QVERIFY(!ours.isEmpty());
        QVERIFY(pixelsOf(ours, window) == exactPixels(polygon, window));
    }

    void fewerThanThreeVerticesCutNothing()
    {
        const QRect window(0, 0, 10, 10);
        QVERIFY(EvenOddRegion::of(QPolygon(), window).isEmpty());
        QVERIFY(EvenOddRegion::of(QPolygon(QList<QPoint>{{1, 1}, {8, 8}}), window).isEmpty());
        QVERIFY(EvenOddRegion::of(QPolygon({{0, 0}, {9, 0}, {9, 9}}), QRect()).isEmpty());
    }

    // A cut that would take more steps or rectangles than allowed fails, and fails
    // before it costs its price.
    void tooComplexFails_data()
    {
        QTest::addColumn<QPolygon>("polygon");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QString>("limit");
        // Diagonals across a 5,000-pixel square, back and forth: 5,000 steps each.
        QPolygon diagonals;
        for (int i = 0; i <= int(EvenOddRegion::MaxSteps / 4000); ++i)
            diagonals << (i % 2 ? QPoint(4999, 4999) : QPoint(0, i % 4));
        QTest::newRow("steps") << diagonals << QRect(0, 0, 5000, 5000) << QStringLiteral("20.000.000");
        // Teeth two pixels apart, each row a little further on: a rectangle per
        // tooth and row.
        QPolygon comb;
        for (int x = 0; x < 3000; x += 2)
            comb << QPoint(x, 0) << QPoint(x + 1, 0) << QPoint(x + 1 + 700, 699) << QPoint(x + 2 + 700, 699);
        QTest::newRow("rectangles") << comb << QRect(0, 0, 3700, 700) << QStringLiteral("1.000.000");
    }
    void tooComplexFails()
    {
        QFETCH(QPolygon, polygon);
        QFETCH(QRect, window);
        QFETCH(QString, limit);
        try {
            EvenOddRegion::of(polygon, window);
            QFAIL("no failure");
        } catch (const Failure &failure) {
            QCOMPARE(failure.kind(), Failure::Kind::OutlineTooComplex);
            QVERIFY2(failure.detail().contains(limit), qPrintable(failure.detail()));
        }
    }
};

QTEST_APPLESS_MAIN(EvenOddRegionTest)
#include "tst_evenoddregion.moc"
