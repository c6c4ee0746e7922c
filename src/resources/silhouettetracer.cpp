#include "silhouettetracer.h"

#include <QLineF>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace SilhouetteTracer {

namespace {

class Mask
{
public:
    Mask(int width, int height)
        : m_width(width)
        , m_height(height)
        , m_bits(size_t(width) * size_t(height), false)
    {
    }

    bool at(QPoint p) const
    {
        return p.x() >= 0 && p.y() >= 0 && p.x() < m_width && p.y() < m_height
            && m_bits[size_t(p.y()) * size_t(m_width) + size_t(p.x())];
    }
    void set(QPoint p)
    {
        if (p.x() >= 0 && p.y() >= 0 && p.x() < m_width && p.y() < m_height)
            m_bits[size_t(p.y()) * size_t(m_width) + size_t(p.x())] = true;
    }

    // The first set pixel in reading order, if any.
    std::optional<QPoint> first() const
    {
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                if (at({x, y}))
                    return QPoint(x, y);
            }
        }
        return std::nullopt;
    }

private:
    int m_width;
    int m_height;
    std::vector<bool> m_bits;
};

// Every pixel within margin of an opaque pixel of image.
Mask grownFigure(const QImage &image, int margin)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    Mask mask(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            for (int dy = -margin; dy <= margin; ++dy) {
                for (int dx = -margin; dx <= margin; ++dx) {
                    if (dx * dx + dy * dy <= margin * margin)
                        mask.set({x + dx, y + dy});
                }
            }
        }
    }
    return mask;
}

// The eight neighbours, clockwise on the screen (y grows downwards) from east.
constexpr std::array<QPoint, 8> Neighbours{
    QPoint(1, 0), QPoint(1, 1), QPoint(0, 1), QPoint(-1, 1), QPoint(-1, 0), QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1)};

int neighbourIndex(QPoint offset)
{
    for (int i = 0; i < 8; ++i) {
        if (Neighbours[size_t(i)] == offset)
            return i;
    }
    Q_UNREACHABLE();
}

// The boundary pixels of the piece that holds the mask's first pixel, in order
// clockwise (Moore neighbour tracing). It stops where it first left the start
// pixel again in the same direction, which also ends a piece that narrows to one
// pixel at the start.
std::vector<QPoint> boundary(const Mask &mask)
{
    const std::optional<QPoint> start = mask.first();
    if (!start)
        return {};
    std::vector<QPoint> path{*start};
    QPoint current = *start;
    int cameFrom = 4; // west: the first pixel in reading order has nothing to its left
    int firstStep = -1;
    for (;;) {
        int step = -1;
        for (int turn = 1; turn <= 8 && step < 0; ++turn) {
            const int direction = (cameFrom + turn) % 8;
            if (mask.at(current + Neighbours[size_t(direction)]))
                step = direction;
        }
        if (step < 0)
            return path; // a lone pixel
        if (current == *start && step == firstStep)
            break;
        if (firstStep < 0)
            firstStep = step;
        const QPoint next = current + Neighbours[size_t(step)];
        // The neighbour looked at just before the step was clear; the next search
        // starts after it, seen from the next pixel.
        cameFrom = neighbourIndex(current + Neighbours[size_t((step + 7) % 8)] - next);
        current = next;
        path.push_back(current);
    }
    path.pop_back(); // the start, reached again
    return path;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    const double t = lengthSquared == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / lengthSquared, 0.0, 1.0);
    return QLineF(p, a + t * ab).length();
}

// Ramer-Douglas-Peucker: keeps path[first] and the corners between first and last
// (last itself left to the caller), in order.
void keepCorners(const std::vector<QPoint> &path, size_t first, size_t last, double tolerance, QPolygon &kept)
{
    size_t farthest = first;
    double farthestDistance = 0;
    for (size_t i = first + 1; i < last; ++i) {
        const double distance = distanceToSegment(path[i], path[first], path[last]);
        if (distance > farthestDistance) {
            farthest = i;
            farthestDistance = distance;
        }
    }
    if (farthestDistance <= tolerance) {
        kept.append(path[first]);
        return;
    }
    keepCorners(path, first, farthest, tolerance, kept);
    keepCorners(path, farthest, last, tolerance, kept);
}

} // namespace

QPolygon outline(const QImage &image, int margin, double tolerance)
{
    std::vector<QPoint> path = boundary(grownFigure(image, margin));
    if (path.size() < 3)
        return QPolygon(path.begin(), path.end());

    // A closed path: simplified in two halves, from the start to the point
    // farthest from it and back round to the start.
    size_t across = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        if (QLineF(path[i], path[0]).length() > QLineF(path[across], path[0]).length())
            across = i;
    }
    path.push_back(path[0]);
    QPolygon kept;
    keepCorners(path, 0, across, tolerance, kept);
    keepCorners(path, across, path.size() - 1, tolerance, kept);
    return kept;
}

} // namespace SilhouetteTracer
