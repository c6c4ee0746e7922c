#include "pointtable.h"

#include "region/evenoddregion.h"
#include "runtime/checked.h"

namespace PointTable {

QPolygon fromOutline(const Outline &outline, int frameX, int captionY)
{
    QPolygon vertices;
    vertices.reserve(qsizetype(outline.points.size()));
    for (const OutlinePoint &point : outline.points)
        vertices << QPoint(Checked::toInt32(point.x + frameX), Checked::toInt32(point.y + captionY));
    return vertices;
}

QRegion shape(const QPolygon &vertices, const QRect &window)
{
    return EvenOddRegion::of(vertices, window);
}

} // namespace PointTable
