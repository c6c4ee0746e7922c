#include "outlinelistlines.h"

#include "creator/listcapacity.h"
#include "runtime/failure.h"
#include "runtime/numbertext.h"
#include "runtime/twips.h"

#include <cmath>

namespace OutlineListLines {

namespace {

void ensureRoomFor(int listCount, int added)
{
    if (listCount > ListCapacity::MaxLines - added)
        throw Failure(Failure::Kind::ListFull, QString::number(listCount));
}

} // namespace

TracedPoint tracePoint(float x, float y, LastPoint last, int listCount)
{
    ensureRoomFor(listCount, 2);
    TracedPoint result;
    result.xLine = singleToText(Twips::toSinglePixels(x));
    result.yLine = singleToText(Twips::toSinglePixels(y));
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

QStringList outlineLines(const QPolygon &pixels)
{
    ensureRoomFor(0, int(pixels.size()) * 2 + 1);
    QStringList lines;
    lines.reserve(pixels.size() * 2 + 1);
    lines << countLine(int(pixels.size()) * 2);
    for (const QPoint &point : pixels)
        lines << singleToText(float(point.x())) << singleToText(float(point.y()));
    return lines;
}

LastPoint lastPointOf(const QPolygon &pixels)
{
    if (pixels.isEmpty())
        return {};
    return {Twips::fromPixels(pixels.last().x()), Twips::fromPixels(pixels.last().y())};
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

} // namespace OutlineListLines
