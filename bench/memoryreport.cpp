#include "memoryreport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <cstdio>

namespace MemoryReport {

namespace {

class AfterPaint : public QObject
{
public:
    explicit AfterPaint(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Queued: the paint event itself finishes first.
        if (event->type() == QEvent::Paint && !m_queued) {
            m_queued = true;
            QMetaObject::invokeMethod(this, &AfterPaint::report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void report()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmRSS:"))
                    std::printf("%lld\n", line.mid(6).trimmed().split(' ').first().toLongLong());
            }
        }
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    bool m_queued = false;
};

} // namespace

void printOnceThisPaints(QWidget *widget)
{
    new AfterPaint(widget);
}

} // namespace MemoryReport
