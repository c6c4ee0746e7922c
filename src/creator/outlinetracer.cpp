#include "outlinetracer.h"

#include "runtime/failure.h"
#include "runtime/numbertext.h"
#include "runtime/twips.h"

namespace OutlineTracer {

namespace {

void ensureRoomFor(int listCount, int added)
{
    if (listCount > MaxLines - added)
        throw Failure(Failure::Kind::ListFull, QString::number(listCount));
}

} // namespace

Trace trace(float x, float y, float &lastX, float &lastY, int listCount)
{
    ensureRoomFor(listCount, 2);
    Trace result;
    result.x = singleToText(Twips::toSinglePixels(x));
    result.y = singleToText(Twips::toSinglePixels(y));
    // 0 stands for "no point yet", so a point on the left column (X = 0) leaves
    // the next press without a previous X. The Y test only runs when X was 0.
    if (lastX == 0) {
        lastX = x;
        if (lastY == 0)
            lastY = y;
    }
    result.segment = QLineF(lastX, lastY, x, y);
    lastX = x;
    lastY = y;
    return result;
}

QString countLine(int listCount)
{
    ensureRoomFor(listCount, 1);
    return QString::number(listCount);
}

} // namespace OutlineTracer
