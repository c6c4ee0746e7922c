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

using Side = OutlineDetection::Stroke::Side;
using Sides = QList<Side>;

OutlineDetection::Stroke stroke(Side side)
{
    return {side, QPolygonF({QPointF(10, 12.5), QPointF(30, 20)}), 2.5};
}

// One step: "F" a figure stroke, "B" a background stroke, "p" a press at
// (40, 20), "b" Borrar, "d" a new picture, "u" take back, "y" do again.
void take(CreatorDocument &document, const QString &step)
{
    QUndoStack &steps = document.outline().undoStack();
    if (step == "F")
        document.addStroke(stroke(Side::Figure));
    else if (step == "B")
        document.addStroke(stroke(Side::Background));
    else if (step == "p")
        document.outline().tracePoint(600, 300);
    else if (step == "b")
        document.clear();
    else if (step == "d")
        document.setPicture(stripes({60, 50}));
    else if (step == "u")
        steps.undo();
    else if (step == "y")
        steps.redo();
}

Sides sides(const QList<OutlineDetection::Stroke> &strokes)
{
    Sides taken;
    for (const OutlineDetection::Stroke &painted : strokes)
        taken << painted.side;
    return taken;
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
        // Segments and strokes are the screen's only.
        document.outline().tracePoint(15, 15);
        document.outline().tracePoint(600, 300);
        document.addStroke(stroke(Side::Figure));
        document.addStroke(stroke(Side::Background));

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

    // Strokes are steps among the outline's, taken back and done again in the
    // order they were taken; "Borrar" wipes them with the list in one step, a
    // new picture for good.
    void strokeSteps_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<Sides>("strokes");
        QTest::addColumn<int>("lines");
        QTest::newRow("two strokes") << QStringList{"F", "B"} << Sides{Side::Figure, Side::Background} << 0;
        QTest::newRow("one taken back") << QStringList{"F", "B", "u"} << Sides{Side::Figure} << 0;
        QTest::newRow("and redone") << QStringList{"F", "B", "u", "y"} << Sides{Side::Figure, Side::Background} << 0;
        QTest::newRow("a stroke after a point: taken back first")
            << QStringList{"p", "F", "u"} << Sides{} << 2;
        QTest::newRow("a point after a stroke: taken back first")
            << QStringList{"F", "p", "u"} << Sides{Side::Figure} << 0;
        QTest::newRow("Borrar") << QStringList{"p", "F", "b"} << Sides{} << 0;
        QTest::newRow("Borrar taken back in one step") << QStringList{"p", "F", "b", "u"} << Sides{Side::Figure} << 2;
        QTest::newRow("a new picture") << QStringList{"F", "p", "d"} << Sides{} << 2;
        QTest::newRow("a new picture: the stroke before it is not brought back")
            << QStringList{"F", "d", "u", "y"} << Sides{} << 0;
        QTest::newRow("taken back past the new picture and redone")
            << QStringList{"F", "d", "B", "u", "u", "y"} << Sides{} << 0;
        QTest::newRow("Borrar after a new picture, taken back")
            << QStringList{"F", "d", "B", "b", "u"} << Sides{Side::Background} << 0;
    }
    void strokeSteps()
    {
        QFETCH(QStringList, steps);
        QFETCH(Sides, strokes);
        QFETCH(int, lines);
        OutlineListLines::LastPoint last;
        CreatorDocument document(last);
        document.setCanvasSize({50, 40});
        document.setPicture(stripes({50, 40}));
        QSignalSpy changed(&document, &CreatorDocument::strokesChanged);
        for (const QString &step : steps)
            take(document, step);
        QCOMPARE(sides(document.strokes()), strokes);
        QCOMPARE(document.outline().lineCount(), lines);
        QVERIFY(!changed.isEmpty());
        for (const OutlineDetection::Stroke &painted : document.strokes())
            QCOMPARE(painted, stroke(painted.side));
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
        QCOMPARE(request.strokes, QList<OutlineDetection::Stroke>());

        // The strokes in the order painted. Where the list holds the outline
        // found, detecting again starts from the points it was found within.
        document.addStroke(stroke(Side::Background));
        document.addStroke(stroke(Side::Figure));
        document.putFoundOutline({QPoint(1, 1), QPoint(45, 2), QPoint(20, 35)});
        const OutlineDetection::Request again = document.detectionRequest();
        QCOMPARE(again.rough, request.rough);
        QCOMPARE(again.strokes, QList({stroke(Side::Background), stroke(Side::Figure)}));
        // Once it is touched by hand, its own points.
        document.outline().tracePoint(450, 300);
        QCOMPARE(document.detectionRequest().rough,
                 QPolygon({QPoint(1, 1), QPoint(45, 2), QPoint(20, 35), QPoint(30, 20)}));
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
