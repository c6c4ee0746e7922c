#pragma once

#include <QPolygon>
#include <QSize>

// The outlines the region benchmarks cut windows to, as window vertices.
namespace HardOutlines {

// points vertices that zig-zag between the top and the bottom row while they
// move steadily right, crossing the width `widths` times and starting again at
// the left edge each time: every edge spans every row, so every row has points
// crossings, and where the passes overlap their teeth make a different pattern
// on nearly every row.
QPolygon zigZag(int points, QSize window, double widths);

// points vertices on a gently wavy ring around the window's middle: each edge
// short, each row crossed a few times.
QPolygon smoothRing(int points, QSize window);

} // namespace HardOutlines
