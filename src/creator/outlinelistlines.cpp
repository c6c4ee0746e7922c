#include "outlinetracer.h"

#include "runtime/failure.h"
#include "runtime/numbertext.h"
#include "runtime/twips.h"

#include <cmath>

namespace OutlineTracer {

namespace {

void ensureRoomFor(int listCount, int added)
{
    if (listCount > MaxLines - added)
        throw Failure(Failure::Kind::ListFull, QString::number(listCount));
}

} // namespace

Trace trace(float x, float y, LastPoint last, int listCount)
{
    ensureRoomFor(listCount, 2);
    Trace result;
    result.x = singleToText(Twips::toSinglePixels(x));
    result.y = singleToText(Twips::toSinglePixels(y));
    // 0 stands for "no point yet", so a point on the left column (X = 0) leaves
    // the next press without a previous X. The Y test only runs when X was 0.
    if (last.LastX == 0) {
        last.LastX = x;
        if (last.LastY == 0)
            last.LastY = y;
    }
    result.segment = QLineF(last.LastX, last.LastY, x, y);
    result.last = {x, y};
    return result;
}

QString countLine(int listCount)
{
    ensureRoomFor(listCount, 1);
    return QString::number(listCount);
}

Outline traceOutline(const QPolygon &pixels)
{
    ensureRoomFor(0, int(pixels.size()) * 2 + 1);
    Outline outline;
    outline.lines.reserve(pixels.size() * 2 + 1);
    outline.lines << countLine(int(pixels.size()) * 2);
    for (const QPoint &point : pixels)
        outline.lines << singleToText(float(point.x())) << singleToText(float(point.y()));
    if (!pixels.isEmpty()) {
        outline.lastX = Twips::fromPixels(pixels.last().x());
        outline.lastY = Twips::fromPixels(pixels.last().y());
    }
    return outline;
}

QPolygon tracedPoints(const QStringList &lines)
{
    qsizetype head = 0;
    // A right click after the last point counts every line below it.
    while (head < lines.size() && lines.at(head) == QString::number(lines.size() - head - 1))
        ++head;
    if ((lines.size() - head) % 2 != 0)
        ++head;
    QPolygon points;
    for (qsizetype i = head; i + 1 < lines.size(); i += 2) {
        bool xRead = false;
        bool yRead = false;
        const double x = lines.at(i).toDouble(&xRead);
        const double y = lines.at(i + 1).toDouble(&yRead);
        if (xRead && yRead && std::isfinite(x) && std::isfinite(y) && std::abs(x) < 1e6 && std::abs(y) < 1e6)
            points << QPoint(int(std::lround(x)), int(std::lround(y)));
    }
    return points;
}

} // namespace OutlineTracer
