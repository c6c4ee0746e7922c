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

int frameOffset()
{
    return 0;
}

int captionOffset()
{
    return 0;
}

void cut(QWidget *window, const QRegion &shape)
{
    const Qt::WindowFlags frameless = Qt::Window | Qt::FramelessWindowHint;
    if (window->windowFlags() != frameless) {
        // Changing the flags of a shown window hides it; the position survives on
        // X11, but is put back in case a window system forgets it. A window never
        // shown nor moved has no position yet: it opens where the window system
        // places new windows, not pinned to the corner.
        const QPoint position = window->pos();
        const bool wasVisible = window->isVisible();
        const bool placed = wasVisible || window->testAttribute(Qt::WA_Moved);
        window->setWindowFlags(frameless);
        if (placed)
            window->move(position);
        if (wasVisible)
            window->show();
    }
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
