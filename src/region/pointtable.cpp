#include "pointtable.h"

#include "runtime/checked.h"

#include <QPolygonF>

#include <cmath>
#include <vector>

namespace PointTable {

namespace {

// QRegion's polygon scan conversion overflows and silently returns an empty
// region once a vertex lies a few 10^5 pixels away, and X shapes are 16-bit. So a
// polygon reaching beyond this margin around the window is clipped to it first.
// Vertices within it are passed on untouched, so ordinary outlines give exactly
// the region Qt builds from them.
constexpr int ClipMargin = 16384;

enum class Side { Left, Right, Top, Bottom };

bool inside(const QPointF &p, Side side, const QRectF &r)
{
    switch (side) {
    case Side::Left:
        return p.x() >= r.left();
    case Side::Right:
        return p.x() <= r.right();
    case Side::Top:
        return p.y() >= r.top();
    case Side::Bottom:
        return p.y() <= r.bottom();
    }
    return true;
}

QPointF crossing(const QPointF &a, const QPointF &b, Side side, const QRectF &r)
{
    if (side == Side::Left || side == Side::Right) {
        const double x = side == Side::Left ? r.left() : r.right();
        const double t = (x - a.x()) / (b.x() - a.x());
        return {x, a.y() + t * (b.y() - a.y())};
    }
    const double y = side == Side::Top ? r.top() : r.bottom();
    const double t = (y - a.y()) / (b.y() - a.y());
    return {a.x() + t * (b.x() - a.x()), y};
}

// Sutherland-Hodgman against each side of the rectangle. The parts of the outline
// outside a side are replaced by runs along that side; such a detour and the part
// it replaces enclose nothing inside the rectangle, so the parity of every point
// inside, and with it the even-odd region, is unchanged.
QPolygonF clipped(const QPolygonF &polygon, const QRectF &r)
{
    QPolygonF current = polygon;
    for (Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom}) {
        if (current.isEmpty())
            break;
        QPolygonF next;
        next.reserve(current.size() + 4);
        QPointF previous = current.last();
        bool previousInside = inside(previous, side, r);
        for (const QPointF &point : std::as_const(current)) {
            const bool pointInside = inside(point, side, r);
            if (pointInside != previousInside)
                next << crossing(previous, point, side, r);
            if (pointInside)
                next << point;
            previous = point;
            previousInside = pointInside;
        }
        current = std::move(next);
    }
    return current;
}

} // namespace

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
    if (vertices.size() < 3 || window.isEmpty())
        return {};
    const QRect reach = window.adjusted(-ClipMargin, -ClipMargin, ClipMargin, ClipMargin);
    if (reach.contains(vertices.boundingRect()))
        return QRegion(vertices, Qt::OddEvenFill) & window;

    const QPolygonF cut = clipped(QPolygonF(vertices), QRectF(reach));
    QPolygon rounded;
    rounded.reserve(cut.size());
    for (const QPointF &point : cut)
        rounded << QPoint(int(std::lround(point.x())), int(std::lround(point.y())));
    if (rounded.size() < 3)
        return {};
    return QRegion(rounded, Qt::OddEvenFill) & window;
}

} // namespace PointTable
