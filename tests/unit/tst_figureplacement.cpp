#include "region/figureplacement.h"

#include <QTest>

// The figure on the window that showed the card, under the frames window
// managers draw: the window keeps its outer top-left corner and loses its frame,
// so the picture lands where the card's picture was inside the frame, and the
// window takes the picture's width and its height with the top above it.
class FigurePlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void placesThePictureWhereTheCardsWas_data()
    {
        QTest::addColumn<QMargins>("frame"); // left, top, right, bottom, as _NET_FRAME_EXTENTS reports them
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("no window manager") << QMargins() << QSize(200, 150) << QPoint(0, 0) << QSize(200, 150);
        QTest::newRow("openbox-like: thin edges, title bar")
            << QMargins(1, 20, 1, 1) << QSize(200, 150) << QPoint(1, 20) << QSize(200, 170);
        QTest::newRow("Mutter-like: title bar only")
            << QMargins(0, 37, 0, 0) << QSize(200, 150) << QPoint(0, 37) << QSize(200, 187);
        QTest::newRow("thick edges all round") << QMargins(4, 22, 4, 4) << QSize(200, 150) << QPoint(4, 22)
                                               << QSize(200, 172);
        // The right and bottom edges leave no mark: nothing lies beyond the picture.
        QTest::newRow("lopsided frame") << QMargins(3, 18, 9, 11) << QSize(80, 50) << QPoint(3, 18) << QSize(80, 68);
        QTest::newRow("one-pixel picture") << QMargins(1, 20, 1, 1) << QSize(1, 1) << QPoint(1, 20) << QSize(1, 21);
        QTest::newRow("picture wider than the screen")
            << QMargins(2, 30, 2, 2) << QSize(5000, 40) << QPoint(2, 30) << QSize(5000, 70);
    }

    void placesThePictureWhereTheCardsWas()
    {
        QFETCH(QMargins, frame);
        QFETCH(QSize, picture);
        QFETCH(QPoint, offset);
        QFETCH(QSize, windowSize);
        const FigurePlacement placement(frame);
        QCOMPARE(placement.offset(), offset);
        QCOMPARE(placement.windowSize(picture), windowSize);
        QCOMPARE(placement.frame(), frame);
    }

    // A window rebuilt after it was closed has no frame to place by.
    void withoutAFramePlacesAtTheCorner()
    {
        const FigurePlacement placement;
        QCOMPARE(placement.offset(), QPoint(0, 0));
        QCOMPARE(placement.windowSize(QSize(200, 150)), QSize(200, 150));
    }
};

QTEST_APPLESS_MAIN(FigurePlacementTest)
#include "tst_figureplacement.moc"
