#include "windowmanagersession.h"

#include "x11support.h"

#include <QFile>

#include <csignal>
#include <unistd.h>

namespace X11 {

WindowManagerSession::WindowManagerSession(const QString &windowManager)
    : m_windowManager(windowManager)
{
}

bool WindowManagerSession::isWayland() const
{
    return m_windowManager.endsWith(QLatin1String("-wayland"));
}

bool WindowManagerSession::start()
{
    if (m_windowManager == QLatin1String("none"))
        return startServer();
    return (isWayland() || startServer()) && startWindowManager();
}

// Xvfb with GLX: KWin and Mutter composite with OpenGL, Mesa's software renderer
// here. -displayfd picks a free display and writes its number once it is ready.
bool WindowManagerSession::startServer()
{
    m_server.setStandardErrorFile(m_dir.filePath(QStringLiteral("xvfb.log")));
    m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                            QStringLiteral("-noreset")});
    const auto answered = [this] {
        m_server.waitForReadyRead(50);
        return m_server.canReadLine() || m_server.state() == QProcess::NotRunning;
    };
    if (!m_server.waitForStarted() || !waitUntil(answered) || !m_server.canReadLine()) {
        m_failure = QStringLiteral("Xvfb did not start");
        return false;
    }
    qputenv("DISPLAY", ":" + m_server.readLine().trimmed());
    return true;
}

bool WindowManagerSession::startWindowManager()
{
    m_session.setStandardErrorFile(m_dir.filePath(QStringLiteral("dbus.log")));
    // Its own process group, to end the services the session started with it.
    m_session.setChildProcessModifier([] { setsid(); });
    m_session.start(QStringLiteral("dbus-run-session"),
                    {QStringLiteral("--"), QStringLiteral(WINDOWMANAGER_SCRIPT), m_windowManager, m_dir.path()});
    // The session's environment, NAME=value a line, until it says it is ready:
    // a Wayland compositor takes its time to set up XWayland.
    bool ready = false;
    const auto joined = [&] {
        m_session.waitForReadyRead(50);
        while (!ready && m_session.canReadLine()) {
            const QByteArray line = m_session.readLine().trimmed();
            const qsizetype equals = line.indexOf('=');
            ready = line == "ready";
            if (equals <= 0)
                continue;
            const QByteArray value = line.mid(equals + 1);
            if (value.isEmpty())
                qunsetenv(line.left(equals).constData());
            else
                qputenv(line.left(equals).constData(), value);
        }
        return ready || m_session.state() == QProcess::NotRunning;
    };
    // A window manager owns WM_S<screen> (the ICCCM asks it to) and a
    // compositor _NET_WM_CM_S<screen>, on the session's one screen.
    const auto tookTheScreen = [] { return selectionOwned("WM_S0") && compositorRunning(); };
    if (!m_session.waitForStarted() || !waitUntil(joined, StartMs) || !ready || !waitUntil(tookTheScreen, StartMs)) {
        QFile log(m_dir.filePath(m_windowManager + QStringLiteral(".log")));
        log.open(QIODevice::ReadOnly);
        m_failure = m_windowManager + QStringLiteral(" did not come up within %1 seconds; its log:\n").arg(StartMs / 1000)
            + QString::fromLocal8Bit(log.readAll());
        return false;
    }
    return true;
}

void WindowManagerSession::stop(QProcess &process, bool wholeGroup)
{
    if (process.state() == QProcess::NotRunning)
        return;
    const pid_t pid = pid_t(process.processId());
    ::kill(wholeGroup ? -pid : pid, SIGTERM);
    if (!process.waitForFinished(5000)) {
        ::kill(wholeGroup ? -pid : pid, SIGKILL);
        process.waitForFinished();
    }
}

WindowManagerSession::~WindowManagerSession()
{
    // The session ends what it started, in order, once its standard input
    // closes; what is left of it after a while is ended all at once.
    m_session.closeWriteChannel();
    m_session.waitForFinished(15000);
    stop(m_session, true);
    stop(m_server, false);
}

} // namespace X11
