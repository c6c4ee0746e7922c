#pragma once

#include <QLineF>
#include <QString>

// What a press on the tracing canvas does to the outline list. Positions are in
// canvas twips; the last traced point (lastX, lastY) belongs to the creator and
// outlives its window. A press that would take the list past its 16-bit line
// count changes nothing and throws a ListFull Failure.
namespace OutlineTracer {

inline constexpr int MaxLines = 32767;

struct Trace
{
    QLineF segment; // twips, from the previous point to the new one
    QString x;      // the two list lines of the point, in pixels
    QString y;
};

// Any button but the right one: a new point. Updates lastX and lastY.
Trace trace(float x, float y, float &lastX, float &lastY, int listCount);

// The right button: the line inserted at the head of the list.
QString countLine(int listCount);

} // namespace OutlineTracer
