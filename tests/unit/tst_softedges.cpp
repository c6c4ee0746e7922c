#include "region/pointtable.h"
#include "region/softedges.h"

#include <QPainter>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(QPolygon)

namespace {

// The cut-out splits edges where strips meet; the rasterizer rounds the new end
// points to its grid, which moves a pixel's coverage by up to 2 of 255. A cut
// that is wrong (a shifted picture, a lost edge, the wrong rule) is off by far more.
constexpr int RoundingAtSplits = 2;

// Every pixel a different colour, so a picture shifted by a pixel shows.
QImage patterned(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
    }
    return picture;
}

// The picture cut out with soft edges onto a transparent image, painted area by
// area as a window's paint events would ask for it.
QImage cutOut(const QImage &picture, const QPolygon &outline, const QList<QRect> &areas = {})
{
    QImage cut(picture.size(), QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    const SoftEdges edges(outline, picture.size());
    QPainter painter(&cut);
    for (const QRect &area : areas.isEmpty() ? QList<QRect>{picture.rect()} : areas) {
        painter.setClipRect(area);
        edges.paint(painter, picture, area);
    }
    return cut;
}

// What Qt draws when it fills the polygon with the picture in one piece.
QImage drawnWhole(const QImage &picture, const QPolygonF &polygon)
{
    QImage drawn(picture.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(picture));
    painter.drawPolygon(polygon, Qt::OddEvenFill);
    return drawn;
}

int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (int shift : {0, 8, 16, 24})
                largest = std::max(largest, std::abs(int((rowA[x] >> shift) & 0xff) - int((rowB[x] >> shift) & 0xff)));
        }
    }
    return largest;
}

QPolygon wavyRing(QPoint centre, int points)
{
    QPolygon ring;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * M_PI * i / points;
        const double radius = 60 + 12 * std::sin(angle * 9);
        ring << QPoint(int(std::lround(centre.x() + radius * std::cos(angle))),
                       int(std::lround(centre.y() + radius * std::sin(angle))));
    }
    return ring;
}

} // namespace

class SoftEdgesTest : public QObject
{
    Q_OBJECT

private slots:
    void cutOutIsQtsOwnAntiAliasedFill_data()
    {
        QTest::addColumn<QPolygon>("outline");
        QTest::newRow("triangle") << QPolygon({{10, 5}, {190, 40}, {60, 150}});
        QTest::newRow("pentagram, its centre enclosed twice")
            << QPolygon({{100, 5}, {160, 150}, {10, 55}, {190, 55}, {40, 150}});
        QTest::newRow("square gone round twice") << QPolygon(
            {{20, 20}, {120, 20}, {120, 120}, {20, 120}, {20, 20}, {120, 20}, {120, 120}, {20, 120}});
        QTest::newRow("edges along strip borders") << QPolygon({{3, 16}, {150, 16}, {150, 48}, {3, 48}});
        QTest::newRow("wavy ring of 500 points") << wavyRing({100, 80}, 500);
        QTest::newRow("reaching past every side of the picture")
            << QPolygon({{-40, 30}, {100, -25}, {260, 90}, {120, 200}, {-10, 175}});
        QTest::newRow("slivers and a hole")
            << QPolygon({{0, 0}, {199, 0}, {100, 80}, {100, 81}, {199, 159}, {0, 159}, {60, 80}, {30, 40},
                         {90, 80}, {30, 120}, {60, 80}});
    }
    void cutOutIsQtsOwnAntiAliasedFill()
    {
        QFETCH(QPolygon, outline);
        const QImage picture = patterned(200, 160);
        const QImage cut = cutOut(picture, outline);
        QCOMPARE(cut.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(cut.size(), picture.size());
        QVERIFY(largestDifference(cut, drawnWhole(picture, QPolygonF(outline))) <= RoundingAtSplits);
    }

    // A paint event asks for part of the window; parts painted one after another
    // make the same picture as the whole painted at once.
    void partsPaintedApartMakeTheWhole_data() { cutOutIsQtsOwnAntiAliasedFill_data(); }
    void partsPaintedApartMakeTheWhole()
    {
        QFETCH(QPolygon, outline);
        const QImage picture = patterned(200, 160);
        const QList<QRect> parts{{0, 0, 200, 23}, {0, 23, 77, 100}, {77, 23, 123, 100}, {0, 123, 200, 37}};
        QCOMPARE(cutOut(picture, outline, parts), cutOut(picture, outline));
    }

    // The window shows no more than the grown cut while the soft picture is on
    // it, so every pixel the picture touches must lie in it.
    void grownCutHoldsEveryPixelTheCutOutTouches_data()
    {
        QTest::addColumn<QPolygon>("outline");
        QTest::newRow("triangle") << QPolygon({{10, 5}, {190, 40}, {60, 150}});
        QTest::newRow("pentagram") << QPolygon({{100, 5}, {160, 150}, {10, 55}, {190, 55}, {40, 150}});
        QTest::newRow("wavy ring of 500 points") << wavyRing({100, 80}, 500);
        QTest::newRow("reaching past every side of the picture")
            << QPolygon({{-40, 30}, {100, -25}, {260, 90}, {120, 200}, {-10, 175}});
    }
    void grownCutHoldsEveryPixelTheCutOutTouches()
    {
        QFETCH(QPolygon, outline);
        const QImage picture = patterned(200, 160);
        const QImage cut = cutOut(picture, outline);
        const QRegion grown = SoftEdges::grown(PointTable::shape(outline, picture.rect()));
        for (int y = 0; y < cut.height(); ++y) {
            for (int x = 0; x < cut.width(); ++x) {
                if (qAlpha(cut.pixel(x, y)) != 0)
                    QVERIFY2(grown.contains(QPoint(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }

    void farVerticesCutAsTheirEdgesCrossThePicture_data()
    {
        QTest::addColumn<QPolygon>("outline");
        QTest::addColumn<QPolygonF>("seen"); // the same outline held to the picture's surroundings
        // The edge from (1000000, 0) to (0, 100) falls by 0.0001 pixel a column.
        const auto fallingEdge = [](double x) { return QPointF(x, 100 - x * 100 / 1e6); };
        QTest::newRow("one vertex a million pixels right")
            << QPolygon({{0, 0}, {1000000, 0}, {0, 100}})
            << QPolygonF({{0, 0}, {300, 0}, fallingEdge(300), fallingEdge(0)});
        QTest::newRow("vertices at the ends of the 32-bit range")
            << QPolygon({{20, 10}, {2147483647, 10}, {2147483647, 2147483647}, {-2147483647 - 1, 2147483647},
                         {-2147483647 - 1, 120}, {20, 120}})
            << QPolygonF({{20, 10}, {300, 10}, {300, 300}, {-100, 300}, {-100, 120}, {20, 120}});
    }
    void farVerticesCutAsTheirEdgesCrossThePicture()
    {
        QFETCH(QPolygon, outline);
        QFETCH(QPolygonF, seen);
        const QImage picture = patterned(200, 160);
        QVERIFY(largestDifference(cutOut(picture, outline), drawnWhole(picture, seen)) <= RoundingAtSplits);
    }

    void fewerThanThreeVerticesLeaveNothing_data()
    {
        QTest::addColumn<QPolygon>("outline");
        QTest::newRow("none") << QPolygon();
        QTest::newRow("two") << QPolygon({{0, 0}, {100, 100}});
    }
    void fewerThanThreeVerticesLeaveNothing()
    {
        QFETCH(QPolygon, outline);
        QImage transparent(30, 20, QImage::Format_ARGB32_Premultiplied);
        transparent.fill(Qt::transparent);
        QCOMPARE(cutOut(patterned(30, 20), outline), transparent);
    }
};

QTEST_APPLESS_MAIN(SoftEdgesTest)
#include "tst_softedges.moc"
