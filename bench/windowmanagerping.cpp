#include "windowmanagerping.h"

#include <QCoreApplication>
#include <QThread>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

WindowManagerPing::WindowManagerPing(int intervalMs)
    : m_intervalMs(intervalMs)
{
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection)) {
        m_error = QStringLiteral("no X server");
        return;
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t *error = xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        m_error = QStringLiteral("another window manager holds the root");
        return;
    }
    m_protocols = atom("WM_PROTOCOLS");
    m_ping = atom("_NET_WM_PING");
    m_clock.start();
    m_thread = std::thread([this] { run(); });
}

WindowManagerPing::~WindowManagerPing()
{
    if (m_thread.joinable()) {
        m_quit = true;
        m_thread.join();
    }
    xcb_disconnect(m_connection);
}

xcb_atom_t WindowManagerPing::atom(const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, false, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

void WindowManagerPing::startPinging(xcb_window_t window)
{
    const std::lock_guard lock(m_mutex);
    m_window = window;
    m_lastAnswerAtNs = 0;
    m_longestMs = 0;
}

double WindowManagerPing::stopPinging(int waitMs)
{
    {
        const std::lock_guard lock(m_mutex);
        m_window = 0;
    }
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        {
            const std::lock_guard lock(m_mutex);
            if (m_sent == 0)
                return m_longestMs;
            if (waited.elapsed() >= waitMs) {
                m_sent = 0;
                return std::max(m_longestMs, double(m_clock.nsecsElapsed() - m_sentAtNs) / 1e6);
            }
        }
        QThread::msleep(1);
    }
}

int WindowManagerPing::answered() const
{
    const std::lock_guard lock(m_mutex);
    return m_answered;
}

void WindowManagerPing::run()
{
    pollfd connection{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    while (!m_quit) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            handle(event);
            std::free(event);
        }
        ping();
        xcb_flush(m_connection);
        poll(&connection, 1, std::max(1, m_intervalMs / 4));
    }
}

void WindowManagerPing::ping()
{
    const std::lock_guard lock(m_mutex);
    const qint64 now = m_clock.nsecsElapsed();
    if (m_window == 0 || m_sent != 0 || now - m_lastAnswerAtNs < qint64(m_intervalMs) * 1000000)
        return;
    m_sent = ++m_lastTimestamp;
    m_sentAtNs = now;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = m_window;
    message.type = m_protocols;
    message.data.data32[0] = m_ping;
    message.data.data32[1] = m_sent;
    message.data.data32[2] = m_window;
    xcb_send_event(m_connection, false, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
}

void WindowManagerPing::handle(const xcb_generic_event_t *event)
{
    switch (event->response_type & 0x7f) {
    case XCB_MAP_REQUEST:
        xcb_map_window(m_connection, reinterpret_cast<const xcb_map_request_event_t *>(event)->window);
        break;
    case XCB_CONFIGURE_REQUEST: {
        const auto *request = reinterpret_cast<const xcb_configure_request_event_t *>(event);
        // The values in the order of their bits, as the request gave them.
        uint32_t values[7];
        int count = 0;
        const auto add = [&](uint16_t bit, uint32_t value) {
            if (request->value_mask & bit)
                values[count++] = value;
        };
        add(XCB_CONFIG_WINDOW_X, uint32_t(request->x));
        add(XCB_CONFIG_WINDOW_Y, uint32_t(request->y));
        add(XCB_CONFIG_WINDOW_WIDTH, request->width);
        add(XCB_CONFIG_WINDOW_HEIGHT, request->height);
        add(XCB_CONFIG_WINDOW_BORDER_WIDTH, request->border_width);
        add(XCB_CONFIG_WINDOW_SIBLING, request->sibling);
        add(XCB_CONFIG_WINDOW_STACK_MODE, request->stack_mode);
        xcb_configure_window(m_connection, request->window, request->value_mask, values);
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (message->type != m_protocols || message->data.data32[0] != m_ping)
            break;
        const std::lock_guard lock(m_mutex);
        if (m_sent == 0 || message->data.data32[1] != m_sent)
            break;
        const qint64 now = m_clock.nsecsElapsed();
        m_longestMs = std::max(m_longestMs, double(now - m_sentAtNs) / 1e6);
        ++m_answered;
        m_sent = 0;
        m_lastAnswerAtNs = now;
        break;
    }
    default:
        break;
    }
}
