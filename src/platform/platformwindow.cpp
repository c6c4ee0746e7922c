#include "platformwindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace PlatformWindow {

void preferXWayland()
{
    const bool waylandSession =
        qgetenv("XDG_SESSION_TYPE") == "wayland" || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (waylandSession && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

namespace {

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

} // namespace PlatformWindow
