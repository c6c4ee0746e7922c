#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace X11 {

// A desktop of its own, as a user's has it: an X server with a window manager
// and its compositor on it, "openbox" (with picom), "kwin" or "mutter" (in
// their X11 mode), or "none" for the bare server; or a Wayland session with
// XWayland, "mutter-wayland" (GNOME's) or "kwin-wayland" (KDE Plasma's). It runs
// as long as the object; the process's environment names its X display (and,
// with a window manager, its session bus; in a Wayland session, its Wayland
// display and the session's type) meanwhile, so that the programs and tools
// the test starts use them.
class WindowManagerSession
{
public:
    explicit WindowManagerSession(const QString &windowManager);
    ~WindowManagerSession();

    // Starts the server, then the window manager (or the Wayland compositor,
    // which starts XWayland), and waits until the window manager and a
    // compositor own their selections. On failure, why.
    bool start();
    QString failure() const { return m_failure; }

    // Whether this is a Wayland session, where the programs run through XWayland.
    bool isWayland() const;

private:
    // What a loaded machine can take to start a compositor.
    static constexpr int StartMs = 60000;

    bool startServer();
    bool startWindowManager();
    void stop(QProcess &process, bool wholeGroup);

    QString m_windowManager;
    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_session;
    QString m_failure;
};

} // namespace X11
