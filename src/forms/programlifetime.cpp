#include "programlifetime.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

bool countsAsOpen(const QWidget *widget)
{
    if (!widget->isWindow() || !widget->isVisible())
        return false;
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

} // namespace

ProgramLifetime::ProgramLifetime(std::function<void()> end)
    : m_end(end ? std::move(end) : [] { QCoreApplication::exit(0); })
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
}

ProgramLifetime::~ProgramLifetime()
{
    qApp->removeEventFilter(this);
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows << widget;
    for (const QPointer<QWidget> &window : std::as_const(windows))
        delete window.data();
}

void ProgramLifetime::endNow()
{
    m_end();
}

bool ProgramLifetime::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::Hide || event->type() == QEvent::Destroy) && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow())
        checkLater();
    return false;
}

// A window that is hidden only to be shown again at once (new window flags) must
// not end the program, so the count waits for the event loop.
void ProgramLifetime::checkLater()
{
    if (m_checkPending)
        return;
    m_checkPending = true;
    QMetaObject::invokeMethod(this, &ProgramLifetime::check, Qt::QueuedConnection);
}

void ProgramLifetime::check()
{
    m_checkPending = false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::none_of(windows.begin(), windows.end(), countsAsOpen))
        m_end();
}
