#include "inputshape.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <vector>

namespace InputShape {

namespace {

void setOnX11(QWidget *window, const QRegion &shape)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_shape_id);
    if (!extension || !extension->present)
        return;
    const auto id = xcb_window_t(window->winId());
    if (shape.isEmpty()) {
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, id, 0, 0, XCB_NONE);
    } else {
        // The shape lies within the window, so within the protocol's 16 bits.
        std::vector<xcb_rectangle_t> rectangles;
        rectangles.reserve(size_t(shape.rectCount()));
        for (const QRect &r : shape)
            rectangles.push_back({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                             uint32_t(rectangles.size()), rectangles.data());
    }
    xcb_flush(connection);
}

} // namespace

void set(QWidget *window, const QRegion &shape)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        setOnX11(window, shape);
    } else if (platform.startsWith(QLatin1String("wayland"))) {
        // On Wayland a window's mask is its input region and nothing more.
        window->winId();
        window->windowHandle()->setMask(shape);
    }
}

} // namespace InputShape
