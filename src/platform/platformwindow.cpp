#include "platformwindow.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace PlatformWindow {

void preferXWayland()
{
    const bool waylandSession =
        qgetenv("XDG_SESSION_TYPE") == "wayland" || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (waylandSession && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// Qt writes the empty title into WM_NAME, but the program's name into
// _NET_WM_NAME, whenever it creates the native window or the title changes.
void emptyTitleOnX11(QWidget *window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->internalWinId())
        return;
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(window->internalWinId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, nullptr);
    xcb_flush(connection);
}

// A window's show event comes once Qt has created its native window, and
// titled it, but before the window maps: the title is emptied there. Creating
// the window early through winId() instead would make every widget beside it
// in its parent native too.
class EmptyTitleOnShow : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            emptyTitleOnX11(static_cast<QWidget *>(watched));
        return false;
    }
};

// A platform can still report the frame a window had once it has none.
bool framed(const QWidget *window)
{
    return !window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

} // namespace

QMargins frameExtents(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && window->isVisible() && framed(window) ? handle->frameMargins() : QMargins();
}

std::optional<QPoint> outerTopLeft(const QWidget *window)
{
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved))
        return std::nullopt;
    return framed(window) ? window->frameGeometry().topLeft() : window->geometry().topLeft();
}

void cut(QWidget *window, const QRegion &shape, std::optional<QPoint> place)
{
    const Qt::WindowFlags frameless = Qt::Window | Qt::FramelessWindowHint;
    const bool wasVisible = window->isVisible();
    // Changing the flags of a shown window hides it, and the window manager maps
    // it again as a new window: wherever its placement policy puts new windows
    // unless the program states where it goes.
    if (window->windowFlags() != frameless)
        window->setWindowFlags(frameless);
    // The client area's place, which for a frameless window is its outer corner:
    // move() could take the corner of the frame the window had as its own.
    if (place)
        window->setGeometry(QRect(*place, window->size()));
    if (wasVisible && !window->isVisible())
        window->show();
    if (shape.isEmpty())
        window->clearMask();
    else
        window->setMask(shape);
}

bool startSystemMove(QWidget *window)
{
    // Without a window manager (and under Xvfb) X11 refuses a system move, and
    // moving by hand is exact there; only Wayland needs the compositor.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    QWindow *handle = window->windowHandle();
    return handle && handle->startSystemMove();
}

QPointF pointerWithin(const QWidget *control, const QMouseEvent &event)
{
    return control->mapFromGlobal(event.globalPosition());
}

void moveTo(QWidget *window, QPoint topLeft)
{
    window->move(topLeft);
}

int execWithEmptyTitle(QDialog &box)
{
    EmptyTitleOnShow emptyTitle;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        box.installEventFilter(&emptyTitle);
    const int result = box.exec();
    box.removeEventFilter(&emptyTitle);
    return result;
}

} // namespace PlatformWindow
