#pragma once

#include "creator/outlinelistlines.h"

#include <QLineF>
#include <QList>
#include <QObject>
#include <QPolygon>
#include <QStringList>
#include <QUndoStack>

#include <optional>

// The outline traced in the creator: the lines of its list, the segments shown
// for them on the canvas and the last traced point. The list and the canvas show
// it; the window turns the user's actions into its steps.
//
// Each step is one command on undoStack(), so that Ctrl+Z takes back exactly one
// of them: a traced point (its two lines, its segment, the last point before
// it), a count line, the list emptied by "Borrar", or a whole outline found by
// detection put in at once. Others may push steps of their own on the same
// stack. The lines and the segments belong to one showing of the creator; the
// last point is the creator's own, kept outside the model so that it outlives
// the window.
class OutlineModel : public QObject
{
    Q_OBJECT

public:
    explicit OutlineModel(OutlineListLines::LastPoint &last, QObject *parent = nullptr);

    const QStringList &lines() const { return m_lines; }
    int lineCount() const { return int(m_lines.size()); }
    // Canvas twips, in the order they were drawn.
    const QList<QLineF> &segments() const { return m_segments; }
    const OutlineListLines::LastPoint &lastPoint() const { return m_last; }
    // Goes up with every change (a new picture counts as one), so that work
    // started on the outline can tell whether it is still the same.
    quint64 revision() const { return m_revision; }
    // While the list holds an outline found by detection, untouched by hand
    // since: the traced points it was found within (none for the whole
    // picture). Detecting again starts from them, not from the outline found.
    const std::optional<QPolygon> &foundWithin() const { return m_foundWithin; }

    // Takes back and does again the steps below.
    QUndoStack &undoStack() { return m_stack; }

    // The steps. Each one that would take the list past its capacity throws the
    // ListFull Failure before anything changes.
    // A press with any button but the right one, at canvas twips.
    void tracePoint(float x, float y);
    // A press with the right button.
    void addCountLine();
    // "Borrar".
    void clearList();
    // The list, the segments and the last point replaced at once by what clicking
    // these points (in pixels) and then the right button would give. Where
    // detection found them, foundWithin holds the traced points it looked within.
    void replaceOutline(const QPolygon &pixels, const std::optional<QPolygon> &foundWithin = std::nullopt);
    // A new picture on the canvas wipes the segments from view. Nothing to take
    // back, but what was taken back can no longer be redone.
    void pictureReplaced();

signals:
    // The lines from index first on have changed, and maybe their count.
    void linesChanged(int first);
    void segmentAdded(const QLineF &twips);
    void segmentRemoved(const QLineF &twips);
    void segmentsReset();
    // After every edit, the last point's included.
    void changed();

private:
    // The steps' commands, each made of the edits below.
    class Step;
    class TracePointCommand;
    class CountLineCommand;
    class ClearListCommand;
    class ReplaceOutlineCommand;
    class EndOfRedoCommand;

    void appendLine(const QString &line);
    void insertLineAtTop(const QString &line);
    void removeLastLine();
    void removeTopLine();
    void setLines(const QStringList &lines);
    void addSegment(const QLineF &twips);
    // Does nothing when there is no segment: a new picture has wiped them.
    void removeLastSegment();
    void setSegments(const QList<QLineF> &twips);
    void setLastPoint(OutlineListLines::LastPoint last);
    void noteChange();

    QStringList m_lines;
    QList<QLineF> m_segments;
    OutlineListLines::LastPoint &m_last;
    quint64 m_revision = 0;
    std::optional<QPolygon> m_foundWithin;
    QUndoStack m_stack;
};
