#include "compositorwatch.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <memory>

namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> owned(Reply *reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

struct Screen
{
    int number = 0;
    xcb_window_t root = XCB_NONE;
};

Screen screenOf(xcb_connection_t *connection, xcb_window_t window)
{
    const auto geometry = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return {};
    int number = 0;
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection)); roots.rem;
         xcb_screen_next(&roots), ++number) {
        if (roots.data->root == geometry->root)
            return {number, geometry->root};
    }
    return {0, geometry->root};
}

} // namespace

CompositorWatch::CompositorWatch(QWidget *window)
    : QObject(window)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        m_running = true;
        return;
    }
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        return;
    m_connection = x11->connection();
    const Screen screen = screenOf(m_connection, xcb_window_t(window->winId()));
    if (screen.root == XCB_NONE)
        return;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen.number);
    const auto atom = owned(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, false, uint16_t(name.size()), name.constData()), nullptr));
    if (!atom)
        return;
    m_selection = atom->atom;

    // Qt has set up XFixes on its connection already; without it the state found
    // now stands for the whole run. Asked for notifications before the owner is
    // read, so that no change falls between the two.
    const xcb_query_extension_reply_t *xfixes = xcb_get_extension_data(m_connection, &xcb_xfixes_id);
    if (xfixes && xfixes->present) {
        m_selectionNotify = quint8(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
        xcb_xfixes_select_selection_input(m_connection, screen.root, m_selection,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                                              | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                                              | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    m_running = selectionHasOwner();
}

bool CompositorWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_selectionNotify == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != m_selectionNotify)
        return false;
    const auto *notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t *>(event);
    if (notify->selection != m_selection || m_recheckPending)
        return false;
    // The owner is read again rather than taken from the event, which names the
    // window that went away when its client closed. Windows are rebuilt in answer,
    // which is not for the middle of Qt's event dispatch.
    m_recheckPending = true;
    QMetaObject::invokeMethod(this, &CompositorWatch::recheck, Qt::QueuedConnection);
    return false;
}

bool CompositorWatch::selectionHasOwner() const
{
    const auto owner = owned(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_selection), nullptr));
    return owner && owner->owner != XCB_NONE;
}

void CompositorWatch::recheck()
{
    m_recheckPending = false;
    const bool running = selectionHasOwner();
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged(running);
}
