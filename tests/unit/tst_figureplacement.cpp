#include "region/figureplacement.h"

#include <QTest>

// The figure on the window that showed the card: the window keeps its outer
// top-left corner and loses its frame, and the picture shows where the card's
// picture showed inside the frame, whatever frame the window manager drew. The
// window is no wider than the picture: the columns the left edge pushes past it
// are cut off.
class FigurePlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureShowsWhereTheCardsPictureWas_data()
    {
        QTest::addColumn<QMargins>("frame"); // left, top, right, bottom, as _NET_FRAME_EXTENTS reports them
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QSize>("windowSize");
        const QSize picture(200, 150);
        QTest::newRow("no window manager") << QMargins() << QPoint(0, 0) << picture;
        QTest::newRow("openbox-like: thin edges, title bar") << QMargins(1, 20, 1, 1) << QPoint(1, 20) << QSize(200, 170);
        QTest::newRow("Mutter-like: title bar only") << QMargins(0, 37, 0, 0) << QPoint(0, 37) << QSize(200, 187);
        QTest::newRow("thick edges all round") << QMargins(4, 22, 4, 4) << QPoint(4, 22) << QSize(200, 172);
    }

    void pictureShowsWhereTheCardsPictureWas()
    {
        QFETCH(QMargins, frame);
        QFETCH(QPoint, offset);
        QFETCH(QSize, windowSize);
        const FigurePlacement placement = FigurePlacement::inFrame(frame, QSize(200, 150));
        QCOMPARE(placement.offset, offset);
        QCOMPARE(placement.windowSize, windowSize);
        QCOMPARE(placement.frame, frame);
    }
};

QTEST_APPLESS_MAIN(FigurePlacementTest)
#include "tst_figureplacement.moc"
