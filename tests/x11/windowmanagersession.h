#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace X11 {

// An X server of its own with a window manager and its compositor on it, as a
// user's desktop has them: "openbox" (with picom), "kwin" or "mutter" (in their
// X11 mode), or "none" for the bare server. Both run as long as the object; the
// process's DISPLAY (and, with a window manager, its session bus) names them
// meanwhile, so that the programs and tools the test starts use them.
class WindowManagerSession
{
public:
    explicit WindowManagerSession(const QString &windowManager);
    ~WindowManagerSession();

    // Starts the server, then the window manager, and waits until the window
    // manager and a compositor own their selections. On failure, why.
    bool start();
    QString failure() const { return m_failure; }

private:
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
