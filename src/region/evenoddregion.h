#pragma once

#include <QPolygon>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <vector>

// The part of a window inside a polygon under the even-odd rule, pixel for pixel
// what QRegion(polygon, Qt::OddEvenFill) & window gives wherever Qt can build
// that at all: pixel (x, y) is inside when an odd number of edges cross row y at
// or left of x. An edge counts on the rows from its upper end's up to, not
// including, its lower end's, and crosses row y at the exact point of the line
// there; horizontal edges cross nothing.
//
// Qt steps every edge through every row it spans and gives up (an empty region)
// on a polygon taller than 100,000 rows. Here each edge is walked through the
// window only, one step per pixel column or per row it crosses there, whichever
// are fewer, and vertices may lie anywhere in the 32-bit range.
class EvenOddRegion
{
public:
    // What one cut may cost. Each step flips two bits, some 10 ns at worst on a
    // large picture, so the steps take a fifth of a second at most; the
    // rectangles are what the window system receives in one request (8 bytes each
    // on X11). Outlines from the creator stay far below both. A shape beyond
    // either is refused with Failure::Kind::OutlineTooComplex, the steps before
    // any of them is taken, the rectangles before any is made.
    static constexpr qint64 MaxSteps = 20'000'000;
    static constexpr qsizetype MaxRectangles = 1'000'000;

    // Empty when the polygon has fewer than three vertices. Throws Failure.
    static QRegion of(const QPolygon &vertices, const QRect &window);

private:
    // The part of the window the polygon's bounding box covers: nothing outside it
    // can be inside the polygon.
    explicit EvenOddRegion(const QRect &plane);

    qint64 stepsFor(QPoint from, QPoint to) const;
    void addEdge(QPoint from, QPoint to);
    void flip(qint64 row, qint64 column);
    // Calls visitBand(top, bottom, runs) for each band of rows, top to bottom
    // (exclusive), whose inside pixels are the same runs; bands with none are left out.
    template <typename Visit>
    void forEachBand(Visit &&visitBand) const;
    QRegion region() const;

    QRect m_plane;
    qsizetype m_wordsPerRow = 0;
    // One bit per pixel of the plane and one row more: a run of rows on which an
    // edge crosses at one column flips that column's bit on its first row and on
    // the row after its last. Summed down the rows, the bits mark where crossings
    // lie in each row; summed along a row, they give the even-odd rule.
    std::vector<std::uint64_t> m_flips;
    std::vector<bool> m_rowFlipped;
};
