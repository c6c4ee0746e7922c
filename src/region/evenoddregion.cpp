#include "evenoddregion.h"

#include "runtime/failure.h"
#include "runtime/numbertext.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>

namespace {

struct Span
{
    qint64 left = 0;
    qint64 right = 0; // one past the last pixel

    friend bool operator==(const Span &, const Span &) = default;
};

Failure tooComplex(const QString &limit)
{
    return Failure(Failure::Kind::OutlineTooComplex, {}, limit);
}

// The even-odd rule along one row: with bit x of crossings set where an odd
// number of edges cross at column x, the pixels inside are those with an odd
// number of crossings at or left of them. Appends the runs of such pixels.
void insideRuns(const std::vector<std::uint64_t> &crossings, qint64 width, std::vector<Span> &runs)
{
    std::uint64_t before = 0; // all ones where the crossings left of this word are odd
    bool inside = false;
    qint64 start = 0;
    for (qsizetype i = 0; i < qsizetype(crossings.size()); ++i) {
        std::uint64_t parity = crossings[size_t(i)];
        if (!parity)
            continue; // the whole word is as the last pixel before it
        for (int shift = 1; shift < 64; shift *= 2)
            parity ^= parity << shift;
        parity ^= before;
        std::uint64_t changes = parity ^ (parity << 1 | (before & 1));
        before = std::uint64_t(0) - (parity >> 63);
        for (; changes; changes &= changes - 1) {
            const qint64 column = i * 64 + std::countr_zero(changes);
            if (inside)
                runs.push_back({start, column});
            else
                start = column;
            inside = !inside;
        }
    }
    // No edge crosses right of the plane, so a run still open ends at its edge.
    if (inside)
        runs.push_back({start, width});
}

// One edge from its upper end (x0, y0) to its lower end, with y0 below y1, in
// plane pixels. Differences of 32-bit coordinates stay below 2^32, so every
// product of two of them fits in 64 unsigned bits.
class Line
{
public:
    Line(qint64 x0, qint64 y0, qint64 x1, qint64 y1)
        : m_x0(x0)
        , m_y0(y0)
        , m_height(std::uint64_t(y1 - y0))
        , m_goesRight(x1 >= x0)
        , m_width(std::uint64_t(m_goesRight ? x1 - x0 : x0 - x1))
    {
    }

    qint64 top() const { return m_y0; }
    qint64 height() const { return qint64(m_height); }
    bool vertical() const { return m_width == 0; }
    bool goesRight() const { return m_goesRight; }
    // At most one column further on each row.
    bool steep() const { return m_width <= m_height; }

    // The first column at or right of the crossing on row y0 + k:
    // x0 + ceil(k * (x1 - x0) / (y1 - y0)).
    qint64 columnAt(qint64 k) const
    {
        const std::uint64_t product = std::uint64_t(k) * m_width;
        const qint64 whole = qint64(product / m_height);
        return m_goesRight ? m_x0 + whole + (product % m_height != 0) : m_x0 - whole;
    }

    // The first k from which columnAt(k) has reached column: is at or right of it
    // for an edge going right, at or left of it for one going left; the height if
    // the edge never does. Not for vertical edges.
    qint64 firstRowReaching(qint64 column) const
    {
        const qint64 distance = m_goesRight ? column - m_x0 : m_x0 - column;
        if (distance <= 0)
            return 0;
        if (std::uint64_t(distance) > m_width)
            return height();
        if (m_goesRight)
            return qint64((std::uint64_t(distance) - 1) * m_height / m_width + 1);
        const std::uint64_t product = std::uint64_t(distance) * m_height;
        return qint64(product / m_width + (product % m_width != 0));
    }

    // The columns of consecutive rows from k on, a quotient and a remainder at a
    // time, for edges that move at least a column on each row.
    class Stepper
    {
    public:
        Stepper(const Line &line, qint64 k)
            : m_line(line)
            , m_whole(std::uint64_t(k) * line.m_width / line.m_height)
            , m_rest(std::uint64_t(k) * line.m_width % line.m_height)
            , m_wholeStep(line.m_width / line.m_height)
            , m_restStep(line.m_width % line.m_height)
        {
        }

        qint64 column() const
        {
            const qint64 whole = qint64(m_whole);
            return m_line.m_goesRight ? m_line.m_x0 + whole + (m_rest != 0) : m_line.m_x0 - whole;
        }

        void next()
        {
            m_whole += m_wholeStep;
            m_rest += m_restStep;
            if (m_rest >= m_line.m_height) {
                ++m_whole;
                m_rest -= m_line.m_height;
            }
        }

    private:
        const Line &m_line;
        std::uint64_t m_whole;
        std::uint64_t m_rest;
        std::uint64_t m_wholeStep;
        std::uint64_t m_restStep;
    };

private:
    qint64 m_x0;
    qint64 m_y0;
    std::uint64_t m_height;
    bool m_goesRight;
    std::uint64_t m_width;
};

// The rows k of an edge that lie in a plane of width x height pixels, first to
// last (exclusive), and the part from enter to leave where the edge crosses at a
// column inside the plane. Before that part (going right) or after it (going
// left) it crosses left of the plane, which counts as crossing at its first
// column; elsewhere it crosses right of the plane and changes nothing there.
struct Stretch
{
    qint64 first = 0;
    qint64 enter = 0;
    qint64 leave = 0;
    qint64 last = 0;

    Stretch(const Line &line, qint64 width, qint64 height)
        : first(std::max<qint64>(0, -line.top()))
        , last(std::min<qint64>(line.height(), height - line.top()))
    {
        if (first >= last || line.vertical()) {
            enter = leave = first;
        } else if (line.goesRight()) {
            enter = std::clamp(line.firstRowReaching(1), first, last);
            leave = std::clamp(line.firstRowReaching(width), enter, last);
        } else {
            enter = std::clamp(line.firstRowReaching(width - 1), first, last);
            leave = std::clamp(line.firstRowReaching(0), enter, last);
        }
    }

    bool empty() const { return first >= last; }
    // The rows crossing left of the plane.
    qint64 leftFrom(const Line &line) const { return line.goesRight() ? first : leave; }
    qint64 leftTo(const Line &line) const { return line.goesRight() ? enter : last; }
};

// Calls visitRun(from, to, column) for each run of rows k on which the edge
// crosses the plane at one column: one run per column for steep edges, one per
// row for the others, one for the stretch left of the plane.
template <typename Visit>
void walk(const Line &line, qint64 width, qint64 height, Visit &&visitRun)
{
    const Stretch rows(line, width, height);
    if (rows.empty())
        return;
    if (line.vertical()) {
        const qint64 column = line.columnAt(0);
        if (column < width)
            visitRun(rows.first, rows.last, std::max<qint64>(column, 0));
        return;
    }
    if (rows.leftFrom(line) < rows.leftTo(line))
        visitRun(rows.leftFrom(line), rows.leftTo(line), qint64(0));
    if (line.steep()) {
        const qint64 direction = line.goesRight() ? 1 : -1;
        qint64 column = line.columnAt(rows.enter);
        for (qint64 k = rows.enter; k < rows.leave; column += direction) {
            // At least one row on: a walk that always ends, whatever the rounding.
            const qint64 next = std::clamp(line.firstRowReaching(column + direction), k + 1, rows.leave);
            visitRun(k, next, column);
            k = next;
        }
    } else {
        Line::Stepper stepper(line, rows.enter);
        for (qint64 k = rows.enter; k < rows.leave; ++k, stepper.next())
            visitRun(k, k + 1, stepper.column());
    }
}

// The steps of an edge: how many runs walk() visits, without visiting them.
qint64 stepsOf(const Line &line, qint64 width, qint64 height)
{
    const Stretch rows(line, width, height);
    if (rows.empty())
        return 0;
    if (line.vertical())
        return 1;
    qint64 runs = rows.leftFrom(line) < rows.leftTo(line) ? 1 : 0;
    if (rows.enter < rows.leave) {
        runs += line.steep() ? std::abs(line.columnAt(rows.leave - 1) - line.columnAt(rows.enter)) + 1
                             : rows.leave - rows.enter;
    }
    return runs;
}

// A vertex relative to the plane, wide enough for any 32-bit point and window.
struct Vertex
{
    qint64 x;
    qint64 y;
};

Vertex relative(QPoint point, const QRect &plane)
{
    return {qint64(point.x()) - plane.left(), qint64(point.y()) - plane.top()};
}

// The edge between two vertices from its upper end down; none if horizontal.
std::optional<Line> edge(QPoint from, QPoint to, const QRect &plane)
{
    const Vertex a = relative(from, plane), b = relative(to, plane);
    if (a.y == b.y)
        return std::nullopt;
    return a.y < b.y ? Line(a.x, a.y, b.x, b.y) : Line(b.x, b.y, a.x, a.y);
}

} // namespace

EvenOddRegion::EvenOddRegion(const QRect &plane)
    : m_plane(plane)
    , m_wordsPerRow((qsizetype(plane.width()) + 63) / 64)
    , m_flips(size_t(m_wordsPerRow) * size_t(plane.height() + 1))
    , m_rowFlipped(size_t(plane.height() + 1))
{
}

qint64 EvenOddRegion::stepsFor(QPoint from, QPoint to) const
{
    const std::optional<Line> line = edge(from, to, m_plane);
    return line ? stepsOf(*line, m_plane.width(), m_plane.height()) : 0;
}

void EvenOddRegion::flip(qint64 row, qint64 column)
{
    m_flips[size_t(row * m_wordsPerRow + column / 64)] ^= std::uint64_t(1) << (column % 64);
    m_rowFlipped[size_t(row)] = true;
}

void EvenOddRegion::addEdge(QPoint from, QPoint to)
{
    const std::optional<Line> line = edge(from, to, m_plane);
    if (!line)
        return;
    walk(*line, m_plane.width(), m_plane.height(), [&](qint64 first, qint64 end, qint64 column) {
        flip(line->top() + first, column);
        flip(line->top() + end, column);
    });
}

template <typename Visit>
void EvenOddRegion::forEachBand(Visit &&visitBand) const
{
    std::vector<std::uint64_t> crossings(static_cast<size_t>(m_wordsPerRow));
    std::vector<Span> band, row;
    qint64 bandTop = 0;
    for (qint64 y = 0; y < m_plane.height(); ++y) {
        if (!m_rowFlipped[size_t(y)])
            continue; // the same crossings as the row above
        const std::uint64_t *flips = &m_flips[size_t(y * m_wordsPerRow)];
        for (qsizetype i = 0; i < m_wordsPerRow; ++i)
            crossings[size_t(i)] ^= flips[i];
        row.clear();
        insideRuns(crossings, m_plane.width(), row);
        if (row == band)
            continue;
        if (!band.empty())
            visitBand(bandTop, y, band);
        band.swap(row);
        bandTop = y;
    }
    if (!band.empty())
        visitBand(bandTop, qint64(m_plane.height()), band);
}

QRegion EvenOddRegion::region() const
{
    // Counted first, so that a shape with too many rectangles fails before any is
    // made, and the others are made in room of their exact size.
    qsizetype count = 0;
    forEachBand([&](qint64, qint64, const std::vector<Span> &runs) {
        count += qsizetype(runs.size());
        if (count > MaxRectangles)
            throw tooComplex(QStringLiteral("Harían falta más de %1 rectángulos.").arg(groupedDigits(MaxRectangles)));
    });
    std::vector<QRect> rects;
    rects.reserve(size_t(count));
    forEachBand([&](qint64 top, qint64 bottom, const std::vector<Span> &runs) {
        for (const Span &run : runs)
            rects.emplace_back(int(m_plane.left() + run.left), int(m_plane.top() + top), int(run.right - run.left),
                               int(bottom - top));
    });
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

QRegion EvenOddRegion::of(const QPolygon &vertices, const QRect &window)
{
    if (vertices.size() < 3 || window.isEmpty())
        return {};
    // Nothing left of the leftmost vertex, right of the rightmost or beyond the
    // top and bottom ones is inside: every row has an even number of crossings.
    // (QPolygon::boundingRect() cannot say so for vertices far apart: its width
    // overflows.)
    qint64 left = window.left(), top = window.top();
    qint64 right = qint64(window.right()) + 1, bottom = qint64(window.bottom()) + 1;
    const auto [minX, maxX] = std::minmax_element(vertices.begin(), vertices.end(),
                                                  [](QPoint a, QPoint b) { return a.x() < b.x(); });
    const auto [minY, maxY] = std::minmax_element(vertices.begin(), vertices.end(),
                                                  [](QPoint a, QPoint b) { return a.y() < b.y(); });
    left = std::max<qint64>(left, minX->x());
    right = std::min<qint64>(right, maxX->x());
    top = std::max<qint64>(top, minY->y());
    bottom = std::min<qint64>(bottom, maxY->y());
    if (left >= right || top >= bottom)
        return {};
    const QRect plane(int(left), int(top), int(right - left), int(bottom - top));

    EvenOddRegion builder(plane);
    qint64 steps = 0;
    for (qsizetype i = 0, previous = vertices.size() - 1; i < vertices.size(); previous = i++) {
        steps += builder.stepsFor(vertices[previous], vertices[i]);
        if (steps > MaxSteps)
            throw tooComplex(QStringLiteral("Cruza las filas y columnas de la imagen más de %1 veces.")
                                 .arg(groupedDigits(MaxSteps)));
    }
    for (qsizetype i = 0, previous = vertices.size() - 1; i < vertices.size(); previous = i++)
        builder.addEdge(vertices[previous], vertices[i]);
    return builder.region();
}
