#pragma once

#include <QLineF>
#include <QPolygon>
#include <QString>
#include <QStringList>

// The lines a press on the tracing canvas puts in the outline list, and the
// points a list's lines stand for. Positions are in canvas twips, outlines in
// whole pixels. A press that would take the list past ListCapacity::MaxLines
// throws a ListFull Failure.
namespace OutlineListLines {

// The last traced point, canvas twips. It belongs to the creator and outlives
// its window. 0 stands for "no point yet" (see tracePoint()).
struct LastPoint
{
    float LastX = 0;
    float LastY = 0;
};

struct TracedPoint
{
    QLineF segment; // twips, from the previous point to the new one
    QString xLine;  // pixels
    QString yLine;
    LastPoint last; // the new point, now the last one
};

// Any button but the right one: a new point after the last one.
TracedPoint tracePoint(float x, float y, LastPoint last, int listCount);

// The right button: the line inserted at the head of the list.
QString countLine(int listCount);

// A whole outline at once: the lines clicking its points one by one and then the
// right button once would give, the count line first.
QStringList outlineLines(const QPolygon &pixels);

// Where the last of these points leaves the last traced point; no point yet
// when there are none.
LastPoint lastPointOf(const QPolygon &pixels);

// The points a list holds, in pixels. Count lines stand at its head: those of
// right clicks after the last point, and one more where the lines below them
// would otherwise not pair up.
QPolygon tracedPoints(const QStringList &lines);

} // namespace OutlineListLines
