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

QMargins frameExtents(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && window->isVisible() ? handle->frameMargins() : QMargins();
}

std::optional<QPoint> outerTopLeft(const QWidget *window)
{
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved))
        return std::nullopt;
    return window->frameGeometry().topLeft();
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
    if (place)
        window->move(*place);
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
