#include "../figurefolder.h"
#include "windowmanagersession.h"
#include "x11support.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

struct Figure
{
    QString name;
    QSize size;
    QRgb colour;
};

// One colour each, cut to the whole picture: where the colour starts on the
// screen is where the picture starts.
const Figure First{QStringLiteral("first"), QSize(200, 150), 0xff0000};
const Figure Second{QStringLiteral("second"), QSize(160, 120), 0x0000ff};

bool writeFigure(const QString &folder, const Figure &figure)
{
    QImage picture(figure.size, QImage::Format_RGB888);
    picture.fill(QColor::fromRgb(figure.colour));
    const int w = figure.size.width(), h = figure.size.height();
    return FigureFolder::write(folder, picture, QPolygon({{0, 0}, {w, 0}, {w, h}, {0, h}}));
}

// The top-left corner of what shows of the colour within area of the screen.
std::optional<QPoint> topLeftOf(QRgb colour, const QRect &around)
{
    const QRect area = around & QRect(QPoint(0, 0), X11::screenSize());
    const QImage shot = X11::screenArea(area);
    std::optional<QPoint> corner;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if ((shot.pixel(x, y) & 0xffffff) != colour)
                continue;
            corner = corner ? QPoint(std::min(corner->x(), x), std::min(corner->y(), y)) : QPoint(x, y);
        }
    }
    if (corner)
        *corner += area.topLeft();
    return corner;
}

bool within2Pixels(QPoint a, QPoint b)
{
    return std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2;
}

unsigned long figureWindow()
{
    return X11::waitForWindow(QStringLiteral("Caracter"));
}

// The popup that appears while action runs, or 0.
unsigned long newPopup(const std::function<void()> &action)
{
    const QList<unsigned long> before = X11::popups();
    action();
    unsigned long popup = 0;
    X11::waitUntil([&] {
        for (unsigned long window : X11::popups()) {
            if (!before.contains(window))
                popup = window;
        }
        return popup != 0;
    });
    return popup;
}

} // namespace

// The figure window on the desktops users run: each test executable run takes one
// window manager (QUELVARINO_WINDOW_MANAGER: none, openbox, kwin or mutter) on an
// X server of its own, or one Wayland session (mutter-wayland or kwin-wayland)
// with XWayland, and the functions run in order on one figure window, as
// a user goes from the card to a figure, drags it, opens another one and reaches
// the menu from the keyboard.
class WindowManagersTest : public QObject
{
    Q_OBJECT

private:
    QString m_windowManager;
    std::unique_ptr<X11::WindowManagerSession> m_session;
    std::unique_ptr<X11::Program> m_host;
    QTemporaryDir m_figures;
    QPoint m_picture; // where the figure's picture shows now

    void apply(const Figure &figure)
    {
        const QString folder = m_figures.filePath(figure.name);
        QVERIFY(writeFigure(folder, figure));
        m_host->process().write(QDir::toNativeSeparators(folder).toLocal8Bit() + "\n");
    }

    QString shot(const QString &what)
    {
        return X11::screenshot(QStringLiteral("wm-%1-%2").arg(m_windowManager, what));
    }

private slots:
    void initTestCase()
    {
        m_windowManager = qEnvironmentVariable("QUELVARINO_WINDOW_MANAGER", QStringLiteral("none"));
        m_session = std::make_unique<X11::WindowManagerSession>(m_windowManager);
        QVERIFY2(m_session->start(), qPrintable(m_session->failure()));
        // In a Wayland session the host chooses XWayland itself, as the program does.
        if (m_session->isWayland())
            qunsetenv("QT_QPA_PLATFORM");
        else
            qputenv("QT_QPA_PLATFORM", "xcb");
        // The figure window draws no OpenGL: Qt need not load the system's.
        qputenv("QT_XCB_GL_INTEGRATION", "none");
        m_host = std::make_unique<X11::Program>(QString(), QStringLiteral(FIGUREHOST));
    }

    void cleanupTestCase()
    {
        m_host.reset();
        m_session.reset();
    }

    void figureShowsWhereTheCardsPictureWas()
    {
        const unsigned long card = figureWindow();
        QVERIFY(card != 0);
        // The card's picture fills its window's inner area, wherever the window
        // manager placed the window and however thick its frame.
        const QPoint cardPicture = X11::windowGeometry(card).topLeft();
        shot(QStringLiteral("card"));

        apply(First);
        QTRY_COMPARE_WITH_TIMEOUT(X11::windowGeometry(figureWindow()).width(), First.size.width(), X11::PatienceMs);
        const QRect around(cardPicture - QPoint(50, 50), First.size + QSize(100, 100));
        std::optional<QPoint> shown;
        QTRY_VERIFY_WITH_TIMEOUT((shown = topLeftOf(First.colour, around)) && within2Pixels(*shown, cardPicture),
                                 X11::PatienceMs);
        qInfo("%s: the card's picture at (%d, %d), the figure's at (%d, %d)", qPrintable(m_windowManager),
              cardPicture.x(), cardPicture.y(), shown->x(), shown->y());
        m_picture = *shown;
        shot(QStringLiteral("figure"));
        // Where a compositor runs, on every desktop here but the bare server, the
        // figure's edge is soft: its window has the alpha channel that blends
        // the edge with what lies behind.
        QTRY_COMPARE_WITH_TIMEOUT(X11::windowDepth(figureWindow()), X11::compositorRunning() ? 32 : 24,
                                  X11::PatienceMs);
    }

    void figureFollowsTheDrag()
    {
        const unsigned long window = figureWindow();
        const QPoint windowAt = X11::windowGeometry(window).topLeft();
        const QPoint grab = m_picture + QPoint(First.size.width() / 2, First.size.height() / 2);
        X11::drag(1, grab, grab + QPoint(60, 40),
                  [&] { return X11::windowGeometry(window).topLeft() == windowAt + QPoint(60, 40); });
        QTRY_COMPARE_WITH_TIMEOUT(X11::windowGeometry(window).topLeft(), windowAt + QPoint(60, 40), X11::PatienceMs);
        m_picture += QPoint(60, 40);
        QTRY_COMPARE_WITH_TIMEOUT(topLeftOf(First.colour, QRect(m_picture - QPoint(50, 50), QSize(300, 250))),
                                  std::optional<QPoint>(m_picture), X11::PatienceMs);
    }

    void anotherFigureShowsAtTheSamePlace()
    {
        apply(Second);
        QTRY_COMPARE_WITH_TIMEOUT(X11::windowGeometry(figureWindow()).width(), Second.size.width(), X11::PatienceMs);
        QTRY_COMPARE_WITH_TIMEOUT(topLeftOf(Second.colour, QRect(m_picture - QPoint(50, 50), QSize(300, 250))),
                                  std::optional<QPoint>(m_picture), X11::PatienceMs);
        shot(QStringLiteral("second-figure"));
    }

    void menuFromTheKeyboard()
    {
        // A click gives the figure the keyboard, as a user does; the pointer
        // stays on the figure, and the menu opens there.
        const QPoint onFigure = m_picture + QPoint(40, 30);
        X11::click(onFigure);
        const unsigned long atPointer = newPopup([] { X11::keys(QStringLiteral("Menu")); });
        QVERIFY(atPointer != 0);
        QCOMPARE(X11::windowGeometry(atPointer).topLeft(), onFigure);
        shot(QStringLiteral("menu"));
        X11::keys(QStringLiteral("Escape"));
        QTRY_VERIFY_WITH_TIMEOUT(!X11::popups().contains(atPointer), X11::PatienceMs);

        // With the pointer away from the figure, over its middle.
        X11::movePointer(m_picture + QPoint(Second.size.width() + 50, 0));
        const unsigned long atCentre = newPopup([] { X11::keys(QStringLiteral("shift+F10")); });
        QVERIFY(atCentre != 0);
        const QPoint centre = QRect(m_picture, Second.size).center();
        QVERIFY2(within2Pixels(X11::windowGeometry(atCentre).topLeft(), centre),
                 qPrintable(QStringLiteral("menu at (%1, %2), the figure's middle at (%3, %4)")
                                .arg(X11::windowGeometry(atCentre).x())
                                .arg(X11::windowGeometry(atCentre).y())
                                .arg(centre.x())
                                .arg(centre.y())));

        // The arrows walk it as after a right click: the fourth item is "Salir".
        X11::keys(QStringLiteral("Down Down Down Down Return"));
        QCOMPARE(m_host->waitForExit(), 0);
    }
};

QTEST_GUILESS_MAIN(WindowManagersTest)
#include "tst_x11_windowmanagers.moc"
