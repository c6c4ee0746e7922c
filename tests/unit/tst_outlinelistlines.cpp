#include "creator/listcapacity.h"
#include "creator/outlinelistlines.h"
#include "runtime/failure.h"

#include <QTest>

namespace {

struct Press
{
    bool right = false;
    float x = 0;
    float y = 0;
};

Press at(float x, float y)
{
    return {false, x, y};
}

const Press RightClick{true, 0, 0};

} // namespace

using Presses = QList<Press>;
using Segments = QList<QLineF>;
Q_DECLARE_METATYPE(Press)

// Presses on the canvas turned into list lines, segments and the last point.
class OutlineListLinesTest : public QObject
{
    Q_OBJECT

private slots:
    void presses_data()
    {
        QTest::addColumn<QPointF>("last");
        QTest::addColumn<Presses>("presses");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<Segments>("segments");
        QTest::addColumn<QPointF>("lastAfter");

        QTest::newRow("first click draws to itself")
            << QPointF() << Presses{at(600, 300)} << QStringList{"40", "20"}
            << Segments{{600, 300, 600, 300}} << QPointF(600, 300);
        QTest::newRow("second click joins the first")
            << QPointF() << Presses{at(600, 300), at(900, 450)} << QStringList{"40", "20", "60", "30"}
            << Segments{{600, 300, 600, 300}, {600, 300, 900, 450}} << QPointF(900, 450);
        QTest::newRow("right clicks insert counts at the head")
            << QPointF() << Presses{at(600, 300), at(900, 450), RightClick, RightClick}
            << QStringList{"5", "4", "40", "20", "60", "30"}
            << Segments{{600, 300, 600, 300}, {600, 300, 900, 450}} << QPointF(900, 450);
        QTest::newRow("right click on an empty list")
            << QPointF(75, 30) << Presses{RightClick} << QStringList{"0"} << Segments{} << QPointF(75, 30);
        QTest::newRow("left column leaves no previous X")
            << QPointF() << Presses{at(0, 300), at(900, 450)} << QStringList{"0", "20", "60", "30"}
            << Segments{{0, 300, 0, 300}, {900, 300, 900, 450}} << QPointF(900, 450);
        QTest::newRow("previous point at the origin")
            << QPointF() << Presses{at(0, 0), at(900, 450)} << QStringList{"0", "0", "60", "30"}
            << Segments{{0, 0, 0, 0}, {900, 450, 900, 450}} << QPointF(900, 450);
        QTest::newRow("top row is an ordinary point")
            << QPointF() << Presses{at(600, 0), at(900, 450)} << QStringList{"40", "0", "60", "30"}
            << Segments{{600, 0, 600, 0}, {600, 0, 900, 450}} << QPointF(900, 450);
        QTest::newRow("point kept from before")
            << QPointF(300, 150) << Presses{at(600, 300)} << QStringList{"40", "20"}
            << Segments{{300, 150, 600, 300}} << QPointF(600, 300);
        QTest::newRow("old X kept, old Y zero")
            << QPointF(300, 0) << Presses{at(600, 300)} << QStringList{"40", "20"}
            << Segments{{300, 0, 600, 300}} << QPointF(600, 300);
    }
    void presses()
    {
        QFETCH(QPointF, last);
        QFETCH(Presses, presses);
        QFETCH(QStringList, lines);
        QFETCH(Segments, segments);
        QFETCH(QPointF, lastAfter);

        OutlineListLines::LastPoint kept{float(last.x()), float(last.y())};
        QStringList list;
        Segments drawn;
        for (const Press &press : presses) {
            if (press.right) {
                list.insert(0, OutlineListLines::countLine(int(list.size())));
            } else {
                const OutlineListLines::TracedPoint trace = OutlineListLines::tracePoint(press.x, press.y, kept, int(list.size()));
                drawn << trace.segment;
                list << trace.xLine << trace.yLine;
                kept = trace.last;
            }
        }
        QCOMPARE(list, lines);
        QCOMPARE(drawn, segments);
        QCOMPARE(QPointF(kept.LastX, kept.LastY), lastAfter);
    }

    void fullListChangesNothing_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("fits");
        QTest::newRow("point into the last two lines") << false << 32765 << true;
        QTest::newRow("point past the limit") << false << 32766 << false;
        QTest::newRow("count into the last line") << true << 32766 << true;
        QTest::newRow("count past the limit") << true << 32767 << false;
    }
    void fullListChangesNothing()
    {
        QFETCH(bool, right);
        QFETCH(int, count);
        QFETCH(bool, fits);
        OutlineListLines::LastPoint kept{150, 300};
        try {
            if (right)
                QCOMPARE(OutlineListLines::countLine(count), QString::number(count));
            else
                kept = OutlineListLines::tracePoint(600, 900, kept, count).last;
            QVERIFY(fits);
        } catch (const Failure &failure) {
            QVERIFY(!fits);
            QCOMPARE(failure.kind(), Failure::Kind::ListFull);
        }
        QCOMPARE(QPointF(kept.LastX, kept.LastY), fits && !right ? QPointF(600, 900) : QPointF(150, 300));
    }

    // A whole outline at once gives what clicking its points and one right click give.
    void wholeOutlineAsIfClicked_data()
    {
        QTest::addColumn<QPolygon>("points");
        QTest::newRow("three points") << QPolygon({QPoint(40, 20), QPoint(60, 30), QPoint(10, 90)});
        QTest::newRow("on the left column and the top row") << QPolygon({QPoint(0, 5), QPoint(7, 0), QPoint(0, 0)});
        QTest::newRow("the most the list holds") << QPolygon(ListCapacity::MaxPoints, QPoint(3, 4));
    }
    void wholeOutlineAsIfClicked()
    {
        QFETCH(QPolygon, points);
        OutlineListLines::LastPoint kept;
        QStringList clicked;
        for (const QPoint &point : points) {
            const auto trace = OutlineListLines::tracePoint(point.x() * 15.0f, point.y() * 15.0f, kept, int(clicked.size()));
            clicked << trace.xLine << trace.yLine;
            kept = trace.last;
        }
        clicked.insert(0, OutlineListLines::countLine(int(clicked.size())));
        const QStringList lines = OutlineListLines::outlineLines(points);
        QCOMPARE(lines, clicked);
        QCOMPARE(lines.first(), QString::number(points.size() * 2));
        const OutlineListLines::LastPoint last = OutlineListLines::lastPointOf(points);
        QCOMPARE(QPointF(last.LastX, last.LastY), QPointF(kept.LastX, kept.LastY));
        QCOMPARE(QPointF(last.LastX, last.LastY), QPointF(points.last() * 15));
    }

    void outlineTooLongForTheList()
    {
        QVERIFY_THROWS_EXCEPTION(Failure, OutlineListLines::outlineLines(QPolygon(ListCapacity::MaxPoints + 1)));
    }

    void pointsTheListHolds_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QPolygon>("points");
        const QPolygon three({QPoint(40, 20), QPoint(60, 30), QPoint(10, 90)});
        QTest::newRow("no count line") << QStringList{"40", "20", "60", "30", "10", "90"} << three;
        QTest::newRow("one right click") << QStringList{"6", "40", "20", "60", "30", "10", "90"} << three;
        QTest::newRow("two right clicks") << QStringList{"7", "6", "40", "20", "60", "30", "10", "90"} << three;
        QTest::newRow("right click between points")
            << QStringList{"4", "40", "20", "60", "30", "10", "90"} << three;
        QTest::newRow("right clicks between points and after")
            << QStringList{"7", "4", "40", "20", "60", "30", "10", "90"} << three;
        QTest::newRow("empty") << QStringList{} << QPolygon();
        QTest::newRow("count line alone") << QStringList{"0"} << QPolygon();
        QTest::newRow("not a number is skipped")
            << QStringList{"40", "20", "x", "30", "10", "90"} << QPolygon({QPoint(40, 20), QPoint(10, 90)});
    }
    void pointsTheListHolds()
    {
        QFETCH(QStringList, lines);
        QFETCH(QPolygon, points);
        QCOMPARE(OutlineListLines::tracedPoints(lines), points);
    }
};

QTEST_APPLESS_MAIN(OutlineListLinesTest)
#include "tst_outlinelistlines.moc"
