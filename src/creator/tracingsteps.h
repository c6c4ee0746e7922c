#pragma once

#include <QUndoStack>

class TracingTarget;

// The steps a user takes on the creator's canvas and list, each one command on
// undoStack(), so that Ctrl+Z takes back exactly one of them: a traced point (its
// two lines, its segment, the last point before it), a count line, or the list
// emptied by "Borrar". Another step that changes the outline is one more command
// on the same stack, changing the target through TracingTarget.
class TracingSteps
{
public:
    explicit TracingSteps(TracingTarget &target);

    QUndoStack &undoStack() { return m_stack; }
    TracingTarget &target() { return m_target; }

    // Any button but the right one, at canvas twips. A full list throws the
    // ListFull Failure before anything changes.
    void tracePoint(float x, float y);
    // The right button.
    void addCountLine();
    // "Borrar".
    void clearList();
    // A new picture: nothing to take back, but what was taken back cannot be redone.
    void endRedoChain();

private:
    TracingTarget &m_target;
    QUndoStack m_stack;
};
