#include "creator/creatordocument.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Every pixel different, and half see-through where asked, so that a pixel out
// of place or a lost alpha shows.
QImage stripes(QSize size, bool seeThrough = false)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(x % 256, y % 256, 77, seeThrough && x % 2 ? 0 : 255));
    return image;
}

} // namespace

// The creator's picture as saved and looked at, made without a window.
class CreatorDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void storedImage_data()
    {
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QSize>("picture"); // empty: no picture dropped yet
        QTest::newRow("larger than the canvas: cut at its edge") << QSize(245, 309) << QSize(400, 500);
        QTest::newRow("wider, shorter") << QSize(245, 309) << QSize(300, 20);
        QTest::newRow("smaller: the background fills the rest") << QSize(245, 328) << QSize(30, 20);
        QTest::newRow("no picture: the bare canvas") << QSize(245, 309) << QSize();
    }
    void storedImage()
    {
        QFETCH(QSize, canvas);
        QFETCH(QSize, picture);
        OutlineListLines::LastPoint last;
        CreatorDocument document(last);
        const QColor background(10, 200, 30);
        document.setBackground(background);
        document.setCanvasSize(canvas);
        const QImage shown = picture.isEmpty() ? QImage() : stripes(picture);
        document.setPicture(shown);
        // Segments are the screen's only.
        document.outline().tracePoint(15, 15);
        document.outline().tracePoint(600, 300);

        const QImage stored = document.storedImage();
        QCOMPARE(stored.size(), canvas);
        QVERIFY(!stored.hasAlphaChannel());
        for (int y = 0; y < stored.height(); ++y) {
            for (int x = 0; x < stored.width(); ++x) {
                const QRgb expected = shown.valid(x, y) ? shown.pixel(x, y) : background.rgb();
                if (stored.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
    }

    // "Detectar" looks at what "Guardar" writes, the whole picture for its
    // transparency, and the points traced so far, count lines left out.
    void detectionRequest()
    {
        OutlineListLines::LastPoint last;
        CreatorDocument document(last);
        document.setCanvasSize({50, 40});
        const QImage picture = stripes({80, 30}, true);
        document.setPicture(picture);
        document.outline().tracePoint(600, 300);
        document.outline().tracePoint(900, 150);
        document.outline().addCountLine();
        document.outline().tracePoint(150, 450);

        const OutlineDetection::Request request = document.detectionRequest();
        QCOMPARE(request.stored, document.storedImage());
        QCOMPARE(request.picture, picture);
        QCOMPARE(request.rough, QPolygon({QPoint(40, 20), QPoint(60, 10), QPoint(10, 30)}));
    }

    void figureToSave()
    {
        OutlineListLines::LastPoint last;
        CreatorDocument document(last);
        document.setCanvasSize({50, 40});
        document.setPicture(stripes({20, 60}));
        document.outline().tracePoint(600, 300);
        document.outline().tracePoint(900, 450);
        document.outline().addCountLine();

        const CreatorDocument::Figure figure = document.figure();
        QCOMPARE(figure.picture, document.storedImage());
        QCOMPARE(figure.lines, QStringList({"4", "40", "20", "60", "30"}));
    }

    // A new picture is shown whole, without the segments drawn over the old one;
    // the list and the last point stay.
    void newPictureWipesTheSegments()
    {
        OutlineListLines::LastPoint last;
        CreatorDocument document(last);
        document.outline().tracePoint(600, 300);
        QSignalSpy pictureChanged(&document, &CreatorDocument::pictureChanged);
        document.setPicture(stripes({5, 5}));
        QCOMPARE(pictureChanged.size(), 1);
        QCOMPARE(document.outline().segments(), QList<QLineF>());
        QCOMPARE(document.outline().lines(), QStringList({"40", "20"}));
        QCOMPARE(last.LastX, 600.0f);
    }
};

QTEST_GUILESS_MAIN(CreatorDocumentTest)
#include "tst_creatordocument.moc"
