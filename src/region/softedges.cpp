#include "softedges.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Qt's anti-aliasing rasterizer walks every edge of a path again for each band
// of rows it renders, so one outline of 30,000 points drawn in one piece costs
// several times what the same outline costs drawn strip by strip, each strip
// given only the edges that cross it.
constexpr int StripRows = 16;

QPointF pointAt(QPointF from, QPointF to, double t)
{
    return {from.x() + t * (to.x() - from.x()), from.y() + t * (to.y() - from.y())};
}

} // namespace

// Under the even-odd rule a point is inside the polygon when an odd number of
// its edges lie to its right on the point's row. The region between an edge and
// a line left of the picture holds exactly the points that have that edge to
// their right, so the even-odd union of these regions, one per edge, is the
// polygon; each strip is drawn from its own edges alone. Each region keeps the
// direction of its edge: where two edges cross one pixel, Qt's coverage nets
// their areas by direction, as it does for the polygon drawn whole.
SoftEdges::SoftEdges(const QPolygon &outline, QSize pictureSize)
    : m_left(-1)
    , m_right(pictureSize.width() + 1)
{
    if (outline.size() < 3 || pictureSize.isEmpty())
        return;
    const int height = pictureSize.height();
    m_strips.resize(size_t((height + StripRows - 1) / StripRows));
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QPointF from = outline[i];
        const QPointF to = outline[(i + 1) % outline.size()];
        const double top = std::max(0.0, std::min(from.y(), to.y()));
        const double bottom = std::min(double(height), std::max(from.y(), to.y()));
        if (top >= bottom)
            continue;
        const int last = std::min(int(m_strips.size()) - 1, int(std::ceil(bottom)) / StripRows);
        for (int strip = int(top) / StripRows; strip <= last; ++strip) {
            const double stripTop = std::max(top, double(strip * StripRows));
            const double stripBottom = std::min(bottom, double((strip + 1) * StripRows));
            if (stripTop >= stripBottom)
                continue;
            const QPointF upper = pointAt(from, to, (stripTop - from.y()) / (to.y() - from.y()));
            const QPointF lower = pointAt(from, to, (stripBottom - from.y()) / (to.y() - from.y()));
            addToStrip(m_strips[size_t(strip)], from.y() < to.y() ? Segment{upper, lower} : Segment{lower, upper});
        }
    }
}

// An edge is held within left..right: beyond the right it has every pixel of its
// rows to its left, as a vertical line just right of the picture has; beyond the
// left it has none to its left.
void SoftEdges::addToStrip(std::vector<Segment> &strip, const Segment &piece) const
{
    double cuts[2];
    int cutCount = 0;
    for (const double x : {m_left, m_right}) {
        if ((piece.from.x() < x) != (piece.to.x() < x))
            cuts[cutCount++] = (x - piece.from.x()) / (piece.to.x() - piece.from.x());
    }
    if (cutCount == 2 && cuts[1] < cuts[0])
        std::swap(cuts[0], cuts[1]);
    QPointF start = piece.from;
    for (int i = 0; i <= cutCount; ++i) {
        const QPointF end = i < cutCount ? pointAt(piece.from, piece.to, cuts[i]) : piece.to;
        const QPointF a(std::clamp(start.x(), m_left, m_right), start.y());
        const QPointF b(std::clamp(end.x(), m_left, m_right), end.y());
        if (a.y() != b.y() && (a.x() != m_left || b.x() != m_left))
            strip.push_back({a, b});
        start = end;
    }
}

void SoftEdges::paint(QPainter &painter, const QImage &picture, const QRect &area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(picture));
    const int first = std::max(0, area.top() / StripRows);
    const int last = std::min(int(m_strips.size()) - 1, area.bottom() / StripRows);
    for (int strip = first; strip <= last; ++strip) {
        if (m_strips[size_t(strip)].empty())
            continue;
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const Segment &segment : m_strips[size_t(strip)]) {
            path.moveTo(segment.from);
            path.lineTo(segment.to);
            path.lineTo(m_left, segment.to.y());
            path.lineTo(m_left, segment.from.y());
            path.closeSubpath();
        }
        painter.drawPath(path);
    }
    painter.restore();
}

QRegion SoftEdges::grown(const QRegion &cut)
{
    const QRegion wider = cut | cut.translated(-1, 0) | cut.translated(1, 0);
    return wider | wider.translated(0, -1) | wider.translated(0, 1);
}
