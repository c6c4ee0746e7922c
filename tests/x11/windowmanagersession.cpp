#include "windowmanagersession.h"

#include "x11support.h"

#include <QFile>

#include <X11/Xlib.h>

#include <csignal>
#include <unistd.h>

namespace X11 {

namespace {

// A window manager of this server owns WM_S<screen>, as the ICCCM asks.
bool windowManagerRunning()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const QByteArray selection = "WM_S" + QByteArray::number(DefaultScreen(display));
    const bool owned = XGetSelectionOwner(display, XInternAtom(display, selection.constData(), False)) != None;
    XCloseDisplay(display);
    return owned;
}

} // namespace

WindowManagerSession::WindowManagerSession(const QString &windowManager)
    : m_windowManager(windowManager)
{
}

bool WindowManagerSession::start()
{
    return startServer() && (m_windowManager == QLatin1String("none") || startWindowManager());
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
    const auto answered = [this] {
        m_session.waitForReadyRead(50);
        return m_session.canReadLine() || m_session.state() == QProcess::NotRunning;
    };
    const bool started = m_session.waitForStarted() && waitUntil(answered) && m_session.canReadLine();
    if (started)
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_session.readLine().trimmed());
    if (!started || !waitUntil([] { return windowManagerRunning() && compositorRunning(); }, 60000)) {
        QFile log(m_dir.filePath(m_windowManager + QStringLiteral(".log")));
        log.open(QIODevice::ReadOnly);
        m_failure = m_windowManager + QStringLiteral(" did not take the screen: ") + QString::fromLocal8Bit(log.readAll());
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
    stop(m_session, true);
    stop(m_server, false);
}

} // namespace X11
