#include "../figurefolder.h"
#include "x11support.h"

#include <QDir>
#include <QImage>
#include <QPolygon>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A red triangle with two slanted edges, shown over the host's green backdrop.
const QSize PictureSize(240, 180);
const QPolygon Outline({{20, 10}, {220, 40}, {60, 170}});
const QPoint Origin(300, 200); // where the test drags the window
const QPoint Inside(100, 60);
const QPoint Outside(230, 170);
// A stretch of one row across the upper edge, which falls 3 pixels in 20 columns
// there, so a soft edge blends several of its pixels.
const QRect AcrossTheEdge(Origin + QPoint(100, 25), QSize(40, 1));

QRegion cut()
{
    return QRegion(Outline, Qt::OddEvenFill) & QRect(QPoint(0, 0), PictureSize);
}

QRegion cutGrownByAPixel()
{
    const QRegion wider = cut() | cut().translated(-1, 0) | cut().translated(1, 0);
    return (wider | wider.translated(0, -1) | wider.translated(0, 1)) & QRect(QPoint(0, 0), PictureSize);
}

// Pixels of the stretch that are neither the picture's red nor the backdrop's
// green but a blend of the two; any other colour (a black or grey box) fails.
int blendedPixels()
{
    const QImage row = X11::screenArea(AcrossTheEdge);
    int blended = 0;
    for (int x = 0; x < row.width(); ++x) {
        const QRgb pixel = row.pixel(x, 0);
        if (qBlue(pixel) > 8 || std::abs(qRed(pixel) + qGreen(pixel) - 255) > 8)
            return -1;
        if (qRed(pixel) > 8 && qGreen(pixel) > 8)
            ++blended;
    }
    return blended;
}

void writeFigure(const QTemporaryDir &folder)
{
    QImage picture(PictureSize, QImage::Format_RGB888);
    picture.fill(QColor(255, 0, 0));
    QVERIFY(FigureFolder::write(folder.path(), picture, Outline));
}

// Starts the host, drags its card over the backdrop and applies the figure. The
// card is an ordinary window whatever the desktop.
void showFigure(X11::Program &host, const QTemporaryDir &folder)
{
    QVERIFY(X11::waitForWindow(QStringLiteral("Caracter")) != 0);
    QVERIFY(X11::waitForWindow(QStringLiteral("Fondo")) != 0);
    QCOMPARE(X11::windowDepth(X11::waitForWindow(QStringLiteral("Caracter"))), 24);
    X11::drag(1, {100, 80}, QPoint(100, 80) + Origin);
    QTRY_COMPARE_WITH_TIMEOUT(X11::windowGeometry(X11::waitForWindow(QStringLiteral("Caracter"))).topLeft(), Origin,
                              X11::PatienceMs);
    host.process().write(QDir::toNativeSeparators(folder.path()).toLocal8Bit() + "\n");
    QTRY_COMPARE_WITH_TIMEOUT(X11::windowGeometry(X11::waitForWindow(QStringLiteral("Caracter"))).size(), PictureSize,
                              X11::PatienceMs);
}

unsigned long figureWindow()
{
    return X11::waitForWindow(QStringLiteral("Caracter"));
}

} // namespace

// The figure window on a real X server with and without a compositing manager:
// soft edges blended with what lies behind where one runs, the exact cut where
// none does, input exactly inside the outline either way, and never a box.
class CompositorTest : public QObject
{
    Q_OBJECT

private slots:
    void softEdgesWhereACompositorRuns()
    {
        QTemporaryDir folder;
        writeFigure(folder);
        X11::Compositor compositor;
        QVERIFY(compositor.start());
        X11::Program host({}, QStringLiteral(FIGUREHOST));
        showFigure(host, folder);

        QTRY_COMPARE_WITH_TIMEOUT(X11::windowDepth(figureWindow()), 32, X11::PatienceMs);
        const unsigned long window = figureWindow();
        QCOMPARE(X11::windowGeometry(window).topLeft(), Origin);
        QTRY_COMPARE_WITH_TIMEOUT(X11::inputShape(window), cut(), X11::PatienceMs);
        QCOMPARE(X11::boundingShape(window), cutGrownByAPixel());
        QTRY_VERIFY_WITH_TIMEOUT(blendedPixels() >= 3, X11::PatienceMs);
        QCOMPARE(X11::pixelAt(Origin.x() + Inside.x(), Origin.y() + Inside.y()), 0xff0000u);
        QCOMPARE(X11::pixelAt(Origin.x() + Outside.x(), Origin.y() + Outside.y()), 0x00ff00u);
        X11::screenshot(QStringLiteral("figure-soft-edges"));

        // A press inside drags the figure; the window stays what it is.
        X11::drag(1, Origin + Inside, Origin + Inside + QPoint(50, 40));
        QTRY_COMPARE_WITH_TIMEOUT(X11::windowGeometry(window).topLeft(), Origin + QPoint(50, 40), X11::PatienceMs);
        QCOMPARE(figureWindow(), window);
    }

    void followsACompositorThatStartsAndStops()
    {
        QTemporaryDir folder;
        writeFigure(folder);
        X11::Program host({}, QStringLiteral(FIGUREHOST));
        showFigure(host, folder);
        QTRY_COMPARE_WITH_TIMEOUT(X11::boundingShape(figureWindow()), cut(), X11::PatienceMs);
        QCOMPARE(X11::windowDepth(figureWindow()), 24);
        QTRY_COMPARE_WITH_TIMEOUT(blendedPixels(), 0, X11::PatienceMs);

        X11::Compositor compositor;
        QVERIFY(compositor.start());
        QTRY_COMPARE_WITH_TIMEOUT(X11::windowDepth(figureWindow()), 32, X11::PatienceMs);
        const unsigned long window = figureWindow();
        QCOMPARE(X11::windowGeometry(window).topLeft(), Origin);
        QTRY_VERIFY_WITH_TIMEOUT(blendedPixels() >= 3, X11::PatienceMs);
        QCOMPARE(X11::inputShape(window), cut());
        QCOMPARE(X11::pixelAt(Origin.x() + Outside.x(), Origin.y() + Outside.y()), 0x00ff00u);
        X11::screenshot(QStringLiteral("figure-compositor-started"));

        QVERIFY(compositor.stop());
        QTRY_COMPARE_WITH_TIMEOUT(X11::boundingShape(window), cut(), X11::PatienceMs);
        QTRY_COMPARE_WITH_TIMEOUT(blendedPixels(), 0, X11::PatienceMs);
        QCOMPARE(X11::pixelAt(Origin.x() + Inside.x(), Origin.y() + Inside.y()), 0xff0000u);
        QCOMPARE(X11::pixelAt(Origin.x() + Outside.x(), Origin.y() + Outside.y()), 0x00ff00u);
        QCOMPARE(figureWindow(), window);
        QCOMPARE(X11::windowGeometry(window).topLeft(), Origin);
        X11::screenshot(QStringLiteral("figure-compositor-stopped"));
    }
};

QTEST_GUILESS_MAIN(CompositorTest)
#include "tst_x11_compositor.moc"
