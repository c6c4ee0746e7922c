#include "creator/creatorlayout.h"

#include <QTest>

// The creator's re-layout and grip arithmetic, with exact values.
class CreatorLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void firstRelayoutAtLoadSize()
    {
        CreatorLayout layout;
        QCOMPARE(layout.estadoWidth, 497.0);
        layout.relayout();
        QCOMPARE(layout.estadoTop, 431.2);
        QCOMPARE(layout.estadoWidth, 439.2);
        QCOMPARE(layout.frame1Height * 15, 5485.0);
        QVERIFY(qFuzzyCompare(layout.frame1Height, 365.6666666666667));
        QCOMPARE(layout.picture1Height, 4975.0);
        // What Qt is given: whole pixels, to the nearest.
        QCOMPARE(layout.estadoPixels(8), QRect(8, 431, 439, 17));
        QCOMPARE(layout.frame1HeightPixels(), 366);
        QCOMPARE(layout.picture1HeightPixels(), 332);
        QCOMPARE(layout.windowPixels(), QSize(499, 459));
        QCOMPARE(layout.gripPixels(), QRect(488, 448, 9, 9));
    }

    void statusWidthIsReadBackExactly()
    {
        CreatorLayout layout;
        layout.relayout();
        layout.relayout();
        // From 439.2, not from a rounded 439: (7485 - 439.2 - 400) / 15.
        QCOMPARE(layout.estadoWidth, (7485 - 439.2 - 400) / 15);
    }

    void repeatedRunsSettle_data()
    {
        QTest::addColumn<double>("width");
        QTest::newRow("load width") << 7485.0;
        QTest::newRow("wide") << 15000.0;
        QTest::newRow("narrow") << 3000.0;
    }
    void repeatedRunsSettle()
    {
        QFETCH(double, width);
        CreatorLayout layout;
        layout.windowWidth = width;
        for (int run = 0; run < 60; ++run)
            layout.relayout();
        QVERIFY2(std::abs(layout.estadoWidth - (width - 400) / 16) < 1e-9, qPrintable(QString::number(layout.estadoWidth)));
    }

    void firstGripMoveSnapsToTheGrip()
    {
        CreatorLayout layout;
        layout.windowResized(7485, 6885); // first display
        // A press at (4, 4) in the grip and a move that does not displace it.
        layout.gripMove(4 * 15, 4 * 15, 4, 4);
        QCOMPARE(layout.windowWidth, 7455.0);
        QCOMPARE(layout.windowHeight, 6855.0);
        QCOMPARE(layout.windowPixels(), QSize(497, 457));
        QCOMPARE(layout.gripPixels(), QRect(488, 448, 9, 9));
    }

    void gripMoves_data()
    {
        QTest::addColumn<QPointF>("by"); // pointer displacement in pixels
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QPointF>("grip");
        QTest::newRow("larger") << QPointF(100, 50) << 8955.0 << 7605.0 << QPointF(588, 498);
        QTest::newRow("smaller") << QPointF(-200, -300) << 4455.0 << 2355.0 << QPointF(288, 148);
        // Past the window's left edge: the width is refused, the height taken.
        QTest::newRow("past the left edge") << QPointF(-600, -100) << 7455.0 << 5355.0 << QPointF(-112, 348);
        QTest::newRow("past both edges") << QPointF(-600, -500) << 7455.0 << 6855.0 << QPointF(-112, -52);
    }
    void gripMoves()
    {
        QFETCH(QPointF, by);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QPointF, grip);
        CreatorLayout layout;
        layout.windowResized(7485, 6885);
        layout.gripMove(4 * 15, 4 * 15, 4, 4);
        // The grip moved with the pointer, so the pointer is at (4, 4) + by within it.
        layout.gripMove((4 + by.x()) * 15, (4 + by.y()) * 15, 4, 4);
        QCOMPARE(layout.windowWidth, width);
        QCOMPARE(layout.windowHeight, height);
        QCOMPARE(QPointF(layout.gripLeft, layout.gripTop), grip);
    }

    void tallerGrowsCanvasAndMovesStatus()
    {
        CreatorLayout layout;
        layout.windowResized(7485, 6885);
        const CreatorLayout before = layout;
        QVERIFY(layout.setWindowHeight(6885 + 150));
        QCOMPARE(layout.frame1Height, before.frame1Height + 10);
        QCOMPARE(layout.picture1Height, before.picture1Height + 150);
        QCOMPARE(layout.estadoTop, before.estadoTop + 10);
    }

    void tooLowForTheFrame()
    {
        CreatorLayout layout;
        layout.windowResized(7485, 2010);
        QCOMPARE(layout.frame1Height, 610 / 15.0);
        QCOMPARE(layout.picture1Height, 100.0);
        // (1000 - 1400) / 15 is refused: the frame keeps its height, the canvas is
        // computed from it again, and the status line still moves.
        QVERIFY(layout.setWindowHeight(1000));
        QCOMPARE(layout.frame1Height, 610 / 15.0);
        QCOMPARE(layout.picture1Height, 100.0);
        QCOMPARE(layout.estadoTop, (1000 - 17 - 400) / 15.0);
    }

    // "Detectar" stands beside "Borrar" on its row of Frame2, within the frame as
    // far from its right edge as the list, in whole pixels.
    void detectarBesideBorrar()
    {
        const QRect detectar = CreatorLayout::DetectButtonTwips;
        const QRect borrar = CreatorLayout::Command1Twips;
        QCOMPARE(detectar.top(), borrar.top());
        QCOMPARE(detectar.height(), borrar.height());
        QVERIFY(detectar.left() > borrar.left() + borrar.width());
        QCOMPARE(detectar.left() + detectar.width(), CreatorLayout::List1Twips.left() + CreatorLayout::List1Twips.width());
        const QRect pixels(detectar.x() / 15, detectar.y() / 15, detectar.width() / 15, detectar.height() / 15);
        QCOMPARE(pixels.topLeft() * 15, detectar.topLeft());
        QCOMPARE(pixels.size() * 15, detectar.size());
        const QPoint frame = CreatorLayout::Frame2Twips.topLeft() / 15;
        QCOMPARE(pixels.translated(frame), QRect(369, 184, 72, 17));
    }

    void refusedWindowSize()
    {
        CreatorLayout layout;
        QVERIFY(!layout.setWindowWidth(-15));
        QVERIFY(!layout.setWindowHeight(std::numeric_limits<double>::infinity()));
        QCOMPARE(layout.windowWidth, 7485.0);
        QCOMPARE(layout.windowHeight, 6885.0);
        QCOMPARE(layout.estadoWidth, 497.0); // no re-layout ran
    }
};

QTEST_APPLESS_MAIN(CreatorLayoutTest)
#include "tst_creatorlayout.moc"
