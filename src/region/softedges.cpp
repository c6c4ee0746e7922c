#include "softedges.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace SoftEdges {

namespace {

// Qt's anti-aliasing rasterizer walks every edge of a path again for each band
// of rows it renders, so one outline of 30,000 points drawn in one piece costs
// several times what the same outline costs drawn strip by strip, each strip
// given only the edges that cross it.
constexpr int StripRows = 16;

struct Segment
{
    QPointF from;
    QPointF to;
};

QPointF atY(const Segment &s, double y)
{
    const double t = (y - s.from.y()) / (s.to.y() - s.from.y());
    return {s.from.x() + t * (s.to.x() - s.from.x()), y};
}

// Under the even-odd rule a point is inside the polygon when an odd number of
// its edges lie to its right on the point's row. The region between an edge and
// a line left of the picture holds exactly the points that have that edge to
// their right, so the even-odd union of these regions, one per edge, is the
// polygon. That lets each strip be drawn from its own edges alone. An edge is
// held within left..right first: beyond the right it has every pixel of its rows
// to its left, as a vertical line just right of the picture has; beyond the left
// it has none to its left. Each region keeps the direction of its edge: where
// two edges cross one pixel, Qt's coverage nets their areas by direction, as it
// does for the polygon drawn whole.
class StripPath
{
public:
    StripPath(double left, double right)
        : m_left(left)
        , m_right(right)
    {
        m_path.setFillRule(Qt::OddEvenFill);
    }

    void add(const Segment &s)
    {
        std::vector<double> cuts;
        for (const double x : {m_left, m_right}) {
            if ((s.from.x() < x) != (s.to.x() < x))
                cuts.push_back((x - s.from.x()) / (s.to.x() - s.from.x()));
        }
        std::sort(cuts.begin(), cuts.end());
        QPointF start = s.from;
        for (const double t : cuts) {
            const QPointF cut(s.from.x() + t * (s.to.x() - s.from.x()), s.from.y() + t * (s.to.y() - s.from.y()));
            addHeld(start, cut);
            start = cut;
        }
        addHeld(start, s.to);
    }

    const QPainterPath &path() const { return m_path; }

private:
    void addHeld(QPointF a, QPointF b)
    {
        a.setX(std::clamp(a.x(), m_left, m_right));
        b.setX(std::clamp(b.x(), m_left, m_right));
        if (a.y() == b.y() || (a.x() == m_left && b.x() == m_left))
            return;
        m_path.moveTo(a);
        m_path.lineTo(b);
        m_path.lineTo(m_left, b.y());
        m_path.lineTo(m_left, a.y());
        m_path.closeSubpath();
    }

    double m_left;
    double m_right;
    QPainterPath m_path;
};

} // namespace

QImage cutOut(const QImage &picture, const QPolygon &outline)
{
    QImage cut(picture.size(), QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    if (outline.size() < 3 || picture.isNull())
        return cut;

    const int height = picture.height();
    const int strips = (height + StripRows - 1) / StripRows;
    std::vector<std::vector<Segment>> crossing(static_cast<size_t>(strips));
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const Segment edge{outline[i], outline[(i + 1) % outline.size()]};
        const double top = std::max(0.0, std::min(edge.from.y(), edge.to.y()));
        const double bottom = std::min(double(height), std::max(edge.from.y(), edge.to.y()));
        if (top >= bottom)
            continue;
        const int first = int(top) / StripRows;
        const int last = std::min(strips - 1, int(std::ceil(bottom)) / StripRows);
        for (int strip = first; strip <= last; ++strip) {
            const double stripTop = std::max(top, double(strip * StripRows));
            const double stripBottom = std::min(bottom, double((strip + 1) * StripRows));
            if (stripTop >= stripBottom)
                continue;
            const QPointF upper = atY(edge, stripTop);
            const QPointF lower = atY(edge, stripBottom);
            crossing[size_t(strip)].push_back(edge.from.y() < edge.to.y() ? Segment{upper, lower}
                                                                          : Segment{lower, upper});
        }
    }

    QPainter painter(&cut);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(picture));
    for (const std::vector<Segment> &segments : crossing) {
        if (segments.empty())
            continue;
        StripPath strip(-1, picture.width() + 1);
        for (const Segment &segment : segments)
            strip.add(segment);
        painter.drawPath(strip.path());
    }
    return cut;
}

QRegion grown(const QRegion &cut)
{
    const QRegion wider = cut | cut.translated(-1, 0) | cut.translated(1, 0);
    return wider | wider.translated(0, -1) | wider.translated(0, 1);
}

} // namespace SoftEdges
