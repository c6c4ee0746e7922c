#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;
struct xcb_connection_t;

// Whether a compositing manager blends the windows on the screen of a window, and
// word when one starts or stops. On X11 that is whoever owns the selection
// _NET_WM_CM_S<screen>, as desktops announce it; a Wayland display server always
// composites; other platforms never do.
class CompositorWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Watches the screen window is on, for as long as window lives.
    explicit CompositorWatch(QWidget *window);

    bool isRunning() const { return m_running; }

signals:
    void runningChanged(bool running);

protected:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    bool selectionHasOwner() const;
    void recheck();

    xcb_connection_t *m_connection = nullptr;
    quint32 m_selection = 0;
    quint8 m_selectionNotify = 0; // the XFixes event that reports a new owner; 0 when unwatched
    bool m_recheckPending = false;
    bool m_running = false;
};
