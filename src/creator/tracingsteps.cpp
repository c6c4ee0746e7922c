#include "tracingsteps.h"

#include "outlinetracer.h"
#include "tracingtarget.h"

namespace {

class TracePointCommand : public QUndoCommand
{
public:
    TracePointCommand(TracingTarget &target, const OutlineTracer::Trace &trace, QPointF before, QPointF after)
        : m_target(target)
        , m_trace(trace)
        , m_before(before)
        , m_after(after)
    {
    }

    void redo() override
    {
        m_target.addSegment(m_trace.segment);
        m_target.appendLine(m_trace.x);
        m_target.appendLine(m_trace.y);
        m_target.lastX() = float(m_after.x());
        m_target.lastY() = float(m_after.y());
    }

    void undo() override
    {
        m_target.removeLastLine();
        m_target.removeLastLine();
        m_target.removeLastSegment();
        // The last point before this one, exactly as it was (0 when there was none),
        // so the next press draws from where it would have drawn then.
        m_target.lastX() = float(m_before.x());
        m_target.lastY() = float(m_before.y());
    }

private:
    TracingTarget &m_target;
    const OutlineTracer::Trace m_trace;
    const QPointF m_before;
    const QPointF m_after;
};

class CountLineCommand : public QUndoCommand
{
public:
    CountLineCommand(TracingTarget &target, const QString &line)
        : m_target(target)
        , m_line(line)
    {
    }

    void redo() override { m_target.insertLineAtTop(m_line); }
    void undo() override { m_target.removeTopLine(); }

private:
    TracingTarget &m_target;
    const QString m_line;
};

class ClearListCommand : public QUndoCommand
{
public:
    explicit ClearListCommand(TracingTarget &target)
        : m_target(target)
        , m_lines(target.lines())
    {
    }

    void redo() override { m_target.setLines({}); }
    void undo() override { m_target.setLines(m_lines); }

private:
    TracingTarget &m_target;
    const QStringList m_lines;
};

// Pushed only to drop the commands that could be redone: an obsolete command is
// never run and never kept.
class EndOfRedoCommand : public QUndoCommand
{
public:
    EndOfRedoCommand() { setObsolete(true); }
};

} // namespace

TracingSteps::TracingSteps(TracingTarget &target)
    : m_target(target)
{
}

void TracingSteps::tracePoint(float x, float y)
{
    const QPointF before(m_target.lastX(), m_target.lastY());
    float lastX = m_target.lastX();
    float lastY = m_target.lastY();
    const OutlineTracer::Trace trace = OutlineTracer::trace(x, y, lastX, lastY, m_target.lineCount());
    m_stack.push(new TracePointCommand(m_target, trace, before, QPointF(lastX, lastY)));
}

void TracingSteps::addCountLine()
{
    m_stack.push(new CountLineCommand(m_target, OutlineTracer::countLine(m_target.lineCount())));
}

void TracingSteps::clearList()
{
    m_stack.push(new ClearListCommand(m_target));
}

void TracingSteps::endRedoChain()
{
    if (m_stack.canRedo())
        m_stack.push(new EndOfRedoCommand);
}
