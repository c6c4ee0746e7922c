#include "outlinemodel.h"

#include "runtime/twips.h"

using OutlineListLines::LastPoint;

// What every step does beside its own edits: one made by hand leaves the list
// holding no found outline, and one taken back leaves it holding what it held
// before.
class OutlineModel::Step : public QUndoCommand
{
public:
    void redo() final
    {
        m_model.m_foundWithin = m_foundAfter;
        apply();
    }

    void undo() final
    {
        m_model.m_foundWithin = m_foundBefore;
        takeBack();
    }

protected:
    explicit Step(OutlineModel &model, const std::optional<QPolygon> &foundAfter = std::nullopt)
        : m_model(model)
        , m_foundBefore(model.m_foundWithin)
        , m_foundAfter(foundAfter)
    {
    }

    virtual void apply() = 0;
    virtual void takeBack() = 0;

    OutlineModel &m_model;

private:
    const std::optional<QPolygon> m_foundBefore;
    const std::optional<QPolygon> m_foundAfter;
};

class OutlineModel::TracePointCommand : public Step
{
public:
    TracePointCommand(OutlineModel &model, const OutlineListLines::TracedPoint &traced)
        : Step(model)
        , m_traced(traced)
        , m_before(model.lastPoint())
    {
    }

private:
    void apply() override
    {
        m_model.addSegment(m_traced.segment);
        m_model.appendLine(m_traced.xLine);
        m_model.appendLine(m_traced.yLine);
        m_model.setLastPoint(m_traced.last);
    }

    void takeBack() override
    {
        m_model.removeLastLine();
        m_model.removeLastLine();
        m_model.removeLastSegment();
        // The last point before this one, exactly as it was (0 when there was none),
        // so the next press draws from where it would have drawn then.
        m_model.setLastPoint(m_before);
    }

    const OutlineListLines::TracedPoint m_traced;
    const LastPoint m_before;
};

class OutlineModel::CountLineCommand : public Step
{
public:
    CountLineCommand(OutlineModel &model, const QString &line)
        : Step(model)
        , m_line(line)
    {
    }

private:
    void apply() override { m_model.insertLineAtTop(m_line); }
    void takeBack() override { m_model.removeTopLine(); }

    const QString m_line;
};

class OutlineModel::ClearListCommand : public Step
{
public:
    explicit ClearListCommand(OutlineModel &model)
        : Step(model)
        , m_lines(model.lines())
    {
    }

private:
    void apply() override { m_model.setLines({}); }
    void takeBack() override { m_model.setLines(m_lines); }

    const QStringList m_lines;
};

class OutlineModel::ReplaceOutlineCommand : public Step
{
public:
    ReplaceOutlineCommand(OutlineModel &model, const QStringList &lines, const QList<QLineF> &segments,
                          LastPoint last, const std::optional<QPolygon> &foundWithin)
        : Step(model, foundWithin)
        , m_before{model.lines(), model.segments(), model.lastPoint()}
        , m_after{lines, segments, last}
    {
    }

private:
    void apply() override { show(m_after); }
    void takeBack() override { show(m_before); }

    struct Outline
    {
        QStringList lines;
        QList<QLineF> segments;
        LastPoint last;
    };

    void show(const Outline &outline)
    {
        m_model.setLines(outline.lines);
        m_model.setSegments(outline.segments);
        m_model.setLastPoint(outline.last);
    }

    const Outline m_before;
    const Outline m_after;
};

// Pushed only to drop the commands that could be redone: an obsolete command is
// never run and never kept.
class OutlineModel::EndOfRedoCommand : public QUndoCommand
{
public:
    EndOfRedoCommand() { setObsolete(true); }
};

OutlineModel::OutlineModel(LastPoint &last, QObject *parent)
    : QObject(parent)
    , m_last(last)
{
}

void OutlineModel::tracePoint(float x, float y)
{
    m_stack.push(new TracePointCommand(*this, OutlineListLines::tracePoint(x, y, m_last, lineCount())));
}

void OutlineModel::addCountLine()
{
    m_stack.push(new CountLineCommand(*this, OutlineListLines::countLine(lineCount())));
}

void OutlineModel::clearList()
{
    m_stack.push(new ClearListCommand(*this));
}

void OutlineModel::replaceOutline(const QPolygon &pixels, const std::optional<QPolygon> &foundWithin)
{
    const QStringList lines = OutlineListLines::outlineLines(pixels);
    // The segments clicking would draw, from each point to the next.
    QList<QLineF> segments;
    for (qsizetype i = 1; i < pixels.size(); ++i)
        segments.append(QLineF(pixels[i - 1] * Twips::PerPixel, pixels[i] * Twips::PerPixel));
    m_stack.push(new ReplaceOutlineCommand(*this, lines, segments, OutlineListLines::lastPointOf(pixels), foundWithin));
}

void OutlineModel::pictureReplaced()
{
    setSegments({});
    if (m_stack.canRedo())
        m_stack.push(new EndOfRedoCommand);
}

void OutlineModel::appendLine(const QString &line)
{
    m_lines.append(line);
    emit linesChanged(lineCount() - 1);
    noteChange();
}

void OutlineModel::insertLineAtTop(const QString &line)
{
    m_lines.prepend(line);
    emit linesChanged(0);
    noteChange();
}

void OutlineModel::removeLastLine()
{
    m_lines.removeLast();
    emit linesChanged(lineCount());
    noteChange();
}

void OutlineModel::removeTopLine()
{
    m_lines.removeFirst();
    emit linesChanged(0);
    noteChange();
}

void OutlineModel::setLines(const QStringList &lines)
{
    m_lines = lines;
    emit linesChanged(0);
    noteChange();
}

void OutlineModel::addSegment(const QLineF &twips)
{
    m_segments.append(twips);
    emit segmentAdded(twips);
    noteChange();
}

void OutlineModel::removeLastSegment()
{
    if (m_segments.isEmpty())
        return;
    emit segmentRemoved(m_segments.takeLast());
    noteChange();
}

void OutlineModel::setSegments(const QList<QLineF> &twips)
{
    m_segments = twips;
    emit segmentsReset();
    noteChange();
}

void OutlineModel::setLastPoint(LastPoint last)
{
    m_last = last;
    noteChange();
}

void OutlineModel::noteChange()
{
    ++m_revision;
    emit changed();
}
