#pragma once

#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

// Stands in for the window manager on an X connection of its own, to time how
// long a window takes to answer the window manager's ping (_NET_WM_PING) while
// its process is busy. It holds SubstructureRedirect on the root, as a window
// manager does, so the answers (sent to the root) come to it, and it maps and
// configures the windows that ask, as they asked. Between startPinging() and
// stopPinging() it sends the window a ping every interval, one at a time: the
// next goes out once the last is answered, as a window manager waits.
class WindowManagerPing
{
public:
    explicit WindowManagerPing(int intervalMs);
    ~WindowManagerPing();
    WindowManagerPing(const WindowManagerPing &) = delete;
    WindowManagerPing &operator=(const WindowManagerPing &) = delete;

    // Whether it holds the root: false without an X server or with a window
    // manager already running, and errorString() says which.
    bool isReady() const { return m_thread.joinable(); }
    QString errorString() const { return m_error; }

    void startPinging(xcb_window_t window);
    // Stops sending and, running the calling thread's Qt events, waits up to
    // waitMs for the ping in flight to be answered. Returns the longest a ping
    // waited for its answer since startPinging(), one never answered included.
    double stopPinging(int waitMs = 10000);

    // The pings answered so far.
    int answered() const;

private:
    void run();
    void handle(const xcb_generic_event_t *event);
    void ping();
    xcb_atom_t atom(const char *name);

    const int m_intervalMs;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = 0;
    xcb_atom_t m_ping = 0;
    QString m_error;
    std::thread m_thread;
    std::atomic<bool> m_quit{false};

    mutable std::mutex m_mutex;
    QElapsedTimer m_clock;
    xcb_window_t m_window = 0;
    quint32 m_lastTimestamp = 0;
    quint32 m_sent = 0; // the ping in flight, by its timestamp; 0 for none
    qint64 m_sentAtNs = 0;
    qint64 m_lastAnswerAtNs = 0;
    int m_answered = 0;
    double m_longestMs = 0; // since startPinging()
};
