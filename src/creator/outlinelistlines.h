#pragma once

#include <QLineF>
#include <QPolygon>
#include <QString>
#include <QStringList>

// What a press on the tracing canvas does to the outline list. Positions are in
// canvas twips. A press that would take the list past its 16-bit line count
// throws a ListFull Failure.
namespace OutlineTracer {

inline constexpr int MaxLines = 32767;

// The last traced point, canvas twips. It belongs to the creator and outlives
// its window. 0 stands for "no point yet" (see trace()).
struct LastPoint
{
    float LastX = 0;
    float LastY = 0;
};

struct Trace
{
    QLineF segment; // twips, from the previous point to the new one
    QString x;      // the two list lines of the point, in pixels
    QString y;
    LastPoint last; // the new point, now the last one
};

// Any button but the right one: a new point after the last one.
Trace trace(float x, float y, LastPoint last, int listCount);

// The right button: the line inserted at the head of the list.
QString countLine(int listCount);

// A whole outline at once: the list and the last point as if its points had been
// clicked one by one and the right button pressed once.
struct Outline
{
    QStringList lines; // the count line, then X and Y of each point in pixels
    float lastX = 0;   // the last point, canvas twips
    float lastY = 0;
};
Outline traceOutline(const QPolygon &pixels);

// The points a list holds, in pixels. Count lines stand at its head: those of
// right clicks after the last point, and one more where the lines below them
// would otherwise not pair up.
QPolygon tracedPoints(const QStringList &lines);

} // namespace OutlineTracer
