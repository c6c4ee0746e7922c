#include "widgets/persistentdrawing.h"

#include <QPainter>
#include <QTest>

namespace {

constexpr LineOptions Line = LineOption::FirstCornerGiven | LineOption::ColorGiven;
constexpr LineOptions Box = Line | LineOption::Box;
constexpr int Red = 0x0000FF;  // &H000000FF
constexpr int Blue = 0xFF0000; // &H00FF0000
const QColor Background(200, 200, 200);

// The rows of the image, top to bottom, as one letter per row where the whole
// row has one colour: r red, b blue, . background, ? mixed.
QString rows(const QImage &image)
{
    QString result;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb first = image.pixel(0, y);
        bool uniform = true;
        for (int x = 1; x < image.width() && uniform; ++x)
            uniform = image.pixel(x, y) == first;
        result += !uniform ? QLatin1Char('?')
            : first == qRgb(255, 0, 0) ? QLatin1Char('r')
            : first == qRgb(0, 0, 255) ? QLatin1Char('b')
            : first == Background.rgb() ? QLatin1Char('.')
                                        : QLatin1Char('!');
    }
    return result;
}

} // namespace

// Boxes and lines in twips on a 10 x 6 pixel surface (150 x 90 twips).
class PersistentDrawingTest : public QObject
{
    Q_OBJECT

private slots:
    // A box covers the rows from its top's nearest pixel to its bottom's, halves
    // going to the even pixel, both included.
    void boxRows_data()
    {
        QTest::addColumn<double>("y1");
        QTest::addColumn<double>("y2");
        QTest::addColumn<QString>("expected");
        QTest::newRow("under half a pixel") << -1.0 << 5.0 << "r.....";
        QTest::newRow("across a pixel edge") << 4.0 << 10.0 << "rr....";
        QTest::newRow("halves to even") << 22.5 << 37.5 << "..r...";
        QTest::newRow("corners swapped") << 37.0 << 14.0 << ".rr...";
        QTest::newRow("past both edges") << -100.0 << 1e9 << "rrrrrr";
        QTest::newRow("wholly above") << -100.0 << -20.0 << "......";
    }

    void boxRows()
    {
        QFETCH(double, y1);
        QFETCH(double, y2);
        QFETCH(QString, expected);
        PersistentDrawing drawing(QSize(10, 6), Background);
        drawing.setAutoRedraw(true);
        drawing.line(Box, -1, y1, 150, y2, Red);
        QCOMPARE(rows(drawing.image()), expected);
    }

    // Where boxes share rows the later one shows.
    void laterBoxesWin()
    {
        PersistentDrawing drawing(QSize(10, 6), Background);
        drawing.setAutoRedraw(true);
        drawing.line(Box, -1, 0, 150, 30, Red);
        drawing.line(Box, -1, 30, 150, 45, Blue);
        drawing.line(Box, -1, 45, 150, 45, Red);
        QCOMPARE(rows(drawing.image()), QStringLiteral("rrbr.."));
    }

    // A row once filled across in one colour is skipped when filled so again;
    // anything drawn on part of it must make the next full box paint it anew.
    void partialDrawingIsNotHiddenByARepeatedColour()
    {
        PersistentDrawing drawing(QSize(10, 6), Background);
        drawing.setAutoRedraw(true);
        drawing.line(Box, -1, 0, 150, 80, Red);
        drawing.line(Line, 0, 45, 150, 45, Blue);
        QCOMPARE(rows(drawing.image()), QStringLiteral("rrrbrr"));
        drawing.line(Box, -1, 0, 150, 80, Red);
        QCOMPARE(rows(drawing.image()), QStringLiteral("rrrrrr"));

        drawing.line(Box, -1, 0, 150, 80, Blue);
        drawing.line(Box, 30, 0, 60, 20, Red);
        QCOMPARE(rows(drawing.image()), QStringLiteral("??bbbb"));
        drawing.line(Box, -1, 0, 150, 80, Red);
        QCOMPARE(rows(drawing.image()), QStringLiteral("rrrrrr"));
    }

    // Without persistent drawing a box reaches the screen once and is not kept.
    void drawingOffShowsOnceOnly()
    {
        PersistentDrawing drawing(QSize(10, 6), Background);
        drawing.line(Box, -1, -1, 150, 100, Red);
        QCOMPARE(rows(drawing.image()), QStringLiteral("......"));

        QImage screen(10, 6, QImage::Format_RGB32);
        for (const QString &expected : {QStringLiteral("rrrrrr"), QStringLiteral("......")}) {
            screen.fill(Qt::black);
            QPainter painter(&screen);
            drawing.paint(painter);
            painter.end();
            QCOMPARE(rows(screen), expected);
        }
    }
};

QTEST_GUILESS_MAIN(PersistentDrawingTest)
#include "tst_persistentdrawing.moc"
