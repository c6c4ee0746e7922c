/*
 * Checks, on the 245 x 328 load canvas, whether PictureFit::isOffered offers to shrink a picture,
 * and the size PictureFit::fitted gives it. The fitted size is checked only for offered pictures,
 * and it must always fit inside the canvas.
 */
#include "creator/picturefit.h"

#include <QTest>

// Which dropped pictures are offered to be reduced, and to what size, on the
// load canvas (245 x 328).
class PictureFitTest : public QObject
{
    Q_OBJECT

private slots:
    void fit_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QSize>("fitted");
        // Worked example: 245/4000 is smaller than 328/3000, so the height becomes 3000 x 245/4000
        // = 183.75, which is expected as 184.
        QTest::newRow("phone photo, wide") << QSize(4000, 3000) << true << QSize(245, 184);
        QTest::newRow("phone photo, upright") << QSize(3000, 4000) << true << QSize(245, 327);
        QTest::newRow("tall and narrow") << QSize(300, 3000) << true << QSize(33, 328);
        // A picture is offered only when a side is larger than the canvas. A side equal to the
        // canvas does not count.
        QTest::newRow("exactly the canvas") << QSize(245, 328) << false << QSize(245, 328);
        QTest::newRow("smaller") << QSize(100, 50) << false << QSize(100, 50);
        QTest::newRow("one pixel too wide") << QSize(246, 328) << true << QSize(245, 327);
        QTest::newRow("one pixel too tall") << QSize(245, 329) << true << QSize(244, 328);
        // 245/32767 of a pixel would round to 0, but the height is expected to stay at 1.
        QTest::newRow("a thread: never thinner than a pixel") << QSize(32767, 1) << true << QSize(245, 1);
        QTest::newRow("as wide as the largest picture") << QSize(32767, 32767) << true << QSize(245, 245);
    }
    void fit()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, offered);
        QFETCH(QSize, fitted);
        const QSize canvas(245, 328);
        QCOMPARE(PictureFit::isOffered(picture, canvas), offered);
        if (offered) {
            QCOMPARE(PictureFit::fitted(picture, canvas), fitted);
            // Both rectangles start at the origin, so containment means neither side of the fitted
            // size is larger than the canvas.
            QVERIFY(QRect(QPoint(), canvas).contains(QRect(QPoint(), fitted)));
        }
    }
};

// QCoreApplication is enough here, since no widgets are created.
QTEST_GUILESS_MAIN(PictureFitTest)
#include "tst_picturefit.moc"
