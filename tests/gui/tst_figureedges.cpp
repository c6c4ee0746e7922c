#include "figure/figurefolder.h"
#include "forms/applyfigure.h"
#include "forms/character.h"
#include "forms/form.h"
#include "region/pointtable.h"
#include "region/shapedfigure.h"
#include "region/softedges.h"
#include "widgets/figureedges.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A figure folder: a picture of one colour and an outline of these points.
QString figureFolder(const QTemporaryDir &root, const QString &name, QSize size, QColor colour, const QPolygon &outline)
{
    const QString path = root.filePath(name);
    QDir().mkpath(path);
    QImage picture(size, QImage::Format_RGB888);
    picture.fill(colour);
    picture.save(FigureFolder::picturePath(path), "BMP");
    QFile area(FigureFolder::outlinePath(path));
    area.open(QIODevice::WriteOnly);
    area.write(QByteArray::number(outline.size() * 2) + "\r\n");
    for (const QPoint &point : outline)
        area.write(QByteArray::number(point.x()) + "\r\n" + QByteArray::number(point.y()) + "\r\n");
    return path;
}

// What the window paints where its picture lies.
QImage painted(Character *window)
{
    return window->grab(window->image()->geometry()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The picture cut out with soft edges, as the control paints it on a compositing desktop.
QImage softlyCut(QSize size, QColor colour, const QPolygon &outline)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QImage cut(size, QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    QPainter painter(&cut);
    SoftEdges(outline, size).paint(painter, picture, cut.rect());
    return cut;
}

// A press at from and a move to to on Image1, as a hand drags the figure.
void drag(Character *window, QPoint from, QPoint to)
{
    QLabel *image = window->image();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(image->mapToGlobal(from)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(image, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(image->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(image, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), QPointF(image->mapToGlobal(to)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(image, &release);
}

// The outer corner of the frameless figure window. The offscreen platform still
// reports the frame the card had, which pos() would take off.
QPoint cornerOf(const QWidget *window)
{
    return window->geometry().topLeft();
}

const QPolygon Triangle({{10, 5}, {190, 40}, {60, 140}});
const QPolygon Square({{10, 10}, {60, 10}, {60, 40}, {10, 40}});

} // namespace

// The figure window switching between the exact cut and soft edges as a
// compositor starts and stops (the offscreen platform has none of its own).
class FigureEdgesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;

private slots:
    void cleanup() { form<Character>().unload(); }

    void switchesWithoutReopeningTheWindow()
    {
        Character *window = form<Character>().show();
        window->move(40, 30);
        const qint64 card = window->image()->pixmap().cacheKey();
        // The card stays as it is: only a figure has edges to soften.
        window->edges()->followCompositor(true);
        window->edges()->followCompositor(false);
        QVERIFY(!window->isTranslucent());
        QCOMPARE(window->image()->pixmap().cacheKey(), card);

        const QPoint inset = window->geometry().topLeft() - window->frameGeometry().topLeft();
        ApplyFigure(form<Character>(), figureFolder(m_root, QStringLiteral("triangle"), {200, 150}, Qt::red, Triangle));
        const QRegion cut = PointTable::shape(Triangle.translated(inset), window->rect());
        QVERIFY(!window->isTranslucent());
        QCOMPARE(window->mask(), cut);
        QCOMPARE(painted(window).pixelColor(195, 145), QColor(Qt::red));

        window->edges()->followCompositor(true);
        QCOMPARE(form<Character>().window(), window);
        QVERIFY(window->isVisible());
        QVERIFY(window->isTranslucent());
        QCOMPARE(cornerOf(window), QPoint(40, 30));
        QCOMPARE(window->size(), QSize(200, 150 + inset.y()));
        QCOMPARE(window->mask(), SoftEdges::grown(cut) & window->rect());
        QCOMPARE(painted(window), softlyCut({200, 150}, Qt::red, Triangle));
        QCOMPARE(painted(window).pixelColor(60, 40), QColor(Qt::red));
        QCOMPARE(painted(window).pixelColor(195, 145).alpha(), 0);

        // The figure drags as before.
        drag(window, {60, 40}, {90, 60});
        QCOMPARE(cornerOf(window), QPoint(70, 50));

        window->edges()->followCompositor(false);
        QCOMPARE(form<Character>().window(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(cornerOf(window), QPoint(70, 50));
        QCOMPARE(window->mask(), cut);
        QCOMPARE(painted(window).pixelColor(195, 145), QColor(Qt::red));
    }

    void figureAppliedWhileSoftIsSoft()
    {
        Character *window = form<Character>().show();
        const QPoint inset = window->geometry().topLeft() - window->frameGeometry().topLeft();
        window->edges()->followCompositor(true);
        ApplyFigure(form<Character>(), figureFolder(m_root, QStringLiteral("first"), {200, 150}, Qt::red, Triangle));
        window->move(123, 45);
        ApplyFigure(form<Character>(), figureFolder(m_root, QStringLiteral("second"), {80, 50}, Qt::blue, Square));
        QVERIFY(window->isTranslucent());
        QCOMPARE(window->pos(), QPoint(123, 45));
        QCOMPARE(window->size(), QSize(80, 50 + inset.y()));
        QCOMPARE(window->mask(), QRegion(9, 9, 52, 32).translated(inset));
        QCOMPARE(painted(window), softlyCut({80, 50}, Qt::blue, Square));
    }

    // Set in by the card's frame, the picture and its outline move together,
    // cut or soft, and every later figure is placed by the same frame.
    void figureSetInByTheCardsFrame_data()
    {
        QTest::addColumn<bool>("compositing");
        QTest::newRow("cut") << false;
        QTest::newRow("soft edges") << true;
    }

    void figureSetInByTheCardsFrame()
    {
        QFETCH(bool, compositing);
        Character *window = form<Character>().show();
        window->move(40, 30);
        FigureEdges *edges = window->edges();
        edges->followCompositor(compositing);
        const QMargins frame(1, 20, 1, 1);
        edges->show(ShapedFigure::read(figureFolder(m_root, QStringLiteral("set in"), {200, 150}, Qt::red, Triangle),
                                       FigurePlacement(frame)));
        QCOMPARE(window->image()->geometry(), QRect(1, 20, 200, 150));
        QCOMPARE(window->size(), QSize(200, 170));
        QCOMPARE(cornerOf(window), QPoint(40, 30));
        const QRegion cut = PointTable::shape(Triangle.translated(1, 20), QRect(0, 0, 200, 170));
        QCOMPARE(window->mask(), compositing ? SoftEdges::grown(cut) & window->rect() : cut);
        if (compositing)
            QCOMPARE(painted(window), softlyCut({200, 150}, Qt::red, Triangle));
        QCOMPARE(window->figurePlacement().frame(), frame);
    }

    // Nothing of the window would remain: the picture shows whole and opaque.
    void outlineThatCutsEverythingAwayShowsThePicture()
    {
        Character *window = form<Character>().show();
        window->edges()->followCompositor(true);
        ApplyFigure(form<Character>(),
                    figureFolder(m_root, QStringLiteral("two points"), {90, 60}, Qt::green, {{0, 0}, {50, 50}}));
        QVERIFY(window->mask().isEmpty());
        QVERIFY(window->isVisible());
        QCOMPARE(painted(window).pixelColor(85, 5), QColor(Qt::green));
    }
};

QTEST_MAIN(FigureEdgesTest)
#include "tst_figureedges.moc"
