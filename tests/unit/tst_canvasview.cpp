#include "creator/canvasview.h"

#include <QTest>

// The zoomed view of a 245 x 328 canvas: which canvas pixel a press at each
// zoom step records, and that zooming keeps the pixel under the pointer.
class CanvasViewTest : public QObject
{
    Q_OBJECT

private slots:
    void zoomKeepsThePixelUnderThePointer_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QList<int>>("zooms");   // the zoom after each step in
        QTest::addColumn<QList<QPoint>>("offsets"); // the view's offset after each step
        QTest::newRow("top-left corner") << QPoint(0, 0) << QList<int>{2, 4, 8}
                                         << QList<QPoint>{{0, 0}, {0, 0}, {0, 0}};
        QTest::newRow("middle") << QPoint(120, 160) << QList<int>{2, 4, 8}
                                << QList<QPoint>{{120, 160}, {360, 480}, {840, 1120}};
        QTest::newRow("bottom-right pixel") << QPoint(244, 327) << QList<int>{2, 4, 8}
                                            << QList<QPoint>{{244, 327}, {732, 981}, {1708, 2289}};
        QTest::newRow("odd position") << QPoint(37, 201) << QList<int>{2, 4, 8}
                                      << QList<QPoint>{{37, 201}, {111, 603}, {259, 1407}};
    }
    void zoomKeepsThePixelUnderThePointer()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QList<int>, zooms);
        QFETCH(QList<QPoint>, offsets);
        CanvasView view;
        view.setSize({245, 328});
        const QPoint pixel = view.canvasPixelAt(pointer);
        QCOMPARE(pixel, pointer); // 100 %: screen and canvas pixels are one
        for (int step = 0; step < zooms.size(); ++step) {
            QVERIFY(view.zoomIn(pointer));
            QCOMPARE(view.zoom(), zooms[step]);
            QCOMPARE(view.offset(), offsets[step]);
            QCOMPARE(view.canvasPixelAt(pointer), pixel);
        }
        QVERIFY(!view.zoomIn(pointer)); // 800 % is the last step
        // And back out, through the same pixel, to the whole canvas at 100 %.
        while (view.zoomOut(pointer))
            QCOMPARE(view.canvasPixelAt(pointer), view.zoom() == 1 ? pointer : pixel);
        QCOMPARE(view.zoom(), 1);
        QCOMPARE(view.offset(), QPoint(0, 0));
        QVERIFY(!view.zoomOut(pointer));
    }

    // Screen pixels of one zoomed canvas pixel all record it; the next block
    // records the next pixel.
    void pressRecordsTheWholeCanvasPixel_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("screen");
        QTest::addColumn<QPoint>("pixel");
        // Zoomed in about (100, 100): at each step the view starts at 100 * (z - 1).
        QTest::newRow("100 %") << 1 << QPoint(7, 9) << QPoint(7, 9);
        QTest::newRow("200 %, block start") << 2 << QPoint(100, 100) << QPoint(100, 100);
        QTest::newRow("200 %, block end") << 2 << QPoint(101, 101) << QPoint(100, 100);
        QTest::newRow("200 %, next block") << 2 << QPoint(102, 100) << QPoint(101, 100);
        QTest::newRow("200 %, top-left of the view") << 2 << QPoint(0, 0) << QPoint(50, 50);
        QTest::newRow("400 %, last of a block") << 4 << QPoint(103, 3) << QPoint(100, 75);
        QTest::newRow("800 %") << 8 << QPoint(100, 100) << QPoint(100, 100);
        QTest::newRow("800 %, within the block") << 8 << QPoint(107, 99) << QPoint(100, 99);
        QTest::newRow("800 %, top-left of the view") << 8 << QPoint(0, 0) << QPoint(87, 87);
        QTest::newRow("800 %, bottom-right of the view") << 8 << QPoint(244, 327) << QPoint(118, 128);
    }
    void pressRecordsTheWholeCanvasPixel()
    {
        QFETCH(int, zoom);
        QFETCH(QPoint, screen);
        QFETCH(QPoint, pixel);
        CanvasView view;
        view.setSize({245, 328});
        while (view.zoom() < zoom)
            view.zoomIn({100, 100});
        QCOMPARE(view.canvasPixelAt(screen), pixel);
        // Segments run through the middle of the pixel's block.
        const QPoint centre = view.blockCentre(pixel);
        QCOMPARE(view.canvasPixelAt(centre), pixel);
        QCOMPARE(centre - view.blockOrigin(pixel), QPoint(zoom / 2, zoom / 2));
    }

    void scrollingNeverLeavesTheImage_data()
    {
        QTest::addColumn<QPoint>("scroll");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("down a little") << QPoint(0, 40) << QPoint(120 * 3, 160 * 3 + 40);
        QTest::newRow("far right and up") << QPoint(5000, -5000) << QPoint(245 * 3, 0);
        QTest::newRow("far left and down") << QPoint(-5000, 5000) << QPoint(0, 328 * 3);
    }
    void scrollingNeverLeavesTheImage()
    {
        QFETCH(QPoint, scroll);
        QFETCH(QPoint, offset);
        CanvasView view;
        view.setSize({245, 328});
        view.scrollBy({50, 50});
        QCOMPARE(view.offset(), QPoint(0, 0)); // 100 % shows all: nothing to scroll
        view.zoomIn({120, 160});
        view.zoomIn({120, 160});
        QCOMPARE(view.zoom(), 4);
        view.scrollBy(scroll);
        QCOMPARE(view.offset(), offset);
        // The view's corners are canvas pixels.
        QVERIFY(QRect(0, 0, 245, 328).contains(view.canvasPixelAt({0, 0})));
        QVERIFY(QRect(0, 0, 245, 328).contains(view.canvasPixelAt({244, 327})));
        // A smaller canvas holds the view within it too.
        view.setSize({100, 100});
        QCOMPARE(view.canvasPixelAt({99, 99}).x() <= 99, true);
        QCOMPARE(view.canvasPixelsIn(QRect(0, 0, 100, 100)).bottomRight().y() <= 99, true);
    }
};

QTEST_GUILESS_MAIN(CanvasViewTest)
#include "tst_canvasview.moc"
