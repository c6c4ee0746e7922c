/*
 * Writes a solid red 240 by 180 picture and an outline file into a temporary folder, starts the
 * figure host, moves its window to (300, 200), then sends the folder path on the host's standard
 * input. It then checks that the window keeps its place and takes the picture's size and the
 * expected bounding shape, that its window hints stay those of a normal top-level window, that
 * sample pixels are red inside and green outside, and that a drag inside the shape still moves it.
 */
#include "x11support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPolygon>
#include <QTemporaryDir>
#include <QTest>

// A figure applied to the window on a real X server: the server's bounding shape
// is the traced polygon, the picture shows inside it and the desktop (here a green
// backdrop window) outside.
class ShapeTest : public QObject
{
    Q_OBJECT

private slots:
    void windowIsCutToTheOutline_data()
    {
        QTest::addColumn<QPolygon>("outline");
        QTest::addColumn<QRegion>("expected");
        QTest::addColumn<QPoint>("inside");
        QTest::addColumn<QList<QPoint>>("outside");
        const QRect window(0, 0, 240, 180);
        // A pentagram: under the even-odd rule its centre, enclosed twice, is cut away.
        const QPolygon star({{120, 5}, {190, 175}, {10, 65}, {230, 65}, {50, 175}});
        // The inside point (120, 30) lies in the star's top spike, and (120, 100) is the doubly
        // enclosed centre.
        QTest::newRow("pentagram") << star << (QRegion(star, Qt::OddEvenFill) & window) << QPoint(120, 30)
                                   << QList<QPoint>{{120, 100}, {5, 170}, {235, 10}};
        // At x = 240 the slanted edge from (1000000, 0) to (0, 100) is at y ≈ 99.98, so, clipped
        // to the window, the triangle becomes the full 240 by 100 band.
        QTest::newRow("one vertex a million pixels away")
            << QPolygon({{0, 0}, {1000000, 0}, {0, 100}}) << QRegion(0, 0, 240, 100) << QPoint(230, 95)
            << QList<QPoint>{{5, 105}, {235, 175}};
    }
    void windowIsCutToTheOutline()
    {
        QFETCH(QPolygon, outline);
        QFETCH(QRegion, expected);
        QFETCH(QPoint, inside);
        QFETCH(QList<QPoint>, outside);

        QTemporaryDir folder;
        QImage picture(240, 180, QImage::Format_RGB888);
        picture.fill(QColor(255, 0, 0));
        QVERIFY(picture.save(folder.filePath(QStringLiteral("image.bmp")), "BMP"));
        QFile area(folder.filePath(QStringLiteral("area.dat")));
        QVERIFY(area.open(QIODevice::WriteOnly));
        // The file starts with the count of numbers, twice the point count, followed by each x and
        // y on its own CRLF line; the pentagram writes 10 and then ten coordinates.
        area.write(QByteArray::number(outline.size() * 2) + "\r\n");
        for (const QPoint &point : std::as_const(outline))
            area.write(QByteArray::number(point.x()) + "\r\n" + QByteArray::number(point.y()) + "\r\n");
        area.close();

        X11::Program host({}, QStringLiteral(FIGUREHOST));
        unsigned long window = X11::waitForWindow(QStringLiteral("Caracter"));
        QVERIFY(window != 0);
        QVERIFY(X11::waitForWindow(QStringLiteral("Fondo")) != 0);
        // The window starts at (0, 0), so a drag by (300, 200) places it at (300, 200).
        X11::drag(1, {100, 80}, {400, 280});
        QTRY_COMPARE_WITH_TIMEOUT(X11::windowGeometry(window).topLeft(), QPoint(300, 200), X11::PatienceMs);

        // The line ending matters: the host takes one path per line.
        host.process().write(QDir::toNativeSeparators(folder.path()).toLocal8Bit() + "\n");
        QTRY_COMPARE_WITH_TIMEOUT(X11::windowGeometry(X11::waitForWindow(QStringLiteral("Caracter"))).size(),
                                  QSize(240, 180), X11::PatienceMs);
        // Looked up again by title so that the later checks follow whichever window now carries
        // it.
        window = X11::waitForWindow(QStringLiteral("Caracter"));
        QCOMPARE(X11::windowGeometry(window).topLeft(), QPoint(300, 200));
        QTRY_COMPARE_WITH_TIMEOUT(X11::boundingShape(window), expected, X11::PatienceMs);
        // Still a normal window, for the task bar; Qt adds KDE's "no decoration" type.
        const QStringList types = X11::windowTypes(window);
        QVERIFY(types.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")));
        // Only _NET_ types are restricted; any other type, such as KDE's, passes.
        for (const QString &type : types)
            QVERIFY2(!type.startsWith(QLatin1String("_NET_")) || type.endsWith(QLatin1String("_NORMAL")), qPrintable(type));
        QCOMPARE(X11::transientFor(window), 0ul);

        const QPoint origin(300, 200);
        QTRY_COMPARE_WITH_TIMEOUT(X11::pixelAt(origin.x() + inside.x(), origin.y() + inside.y()), 0xff0000u,
                                  X11::PatienceMs);
        for (const QPoint &point : std::as_const(outside))
            QCOMPARE(X11::pixelAt(origin.x() + point.x(), origin.y() + point.y()), 0x00ff00u);
        X11::screenshot(QStringLiteral("figure-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));

        // The figure drags like the card did.
        X11::drag(1, origin + inside, origin + inside + QPoint(50, 40));
        // The press lands inside the shape, so the window moves by the same (50, 40).
        QTRY_COMPARE_WITH_TIMEOUT(X11::windowGeometry(window).topLeft(), QPoint(350, 240), X11::PatienceMs);
    }
};

QTEST_GUILESS_MAIN(ShapeTest)
#include "tst_x11_shape.moc"
