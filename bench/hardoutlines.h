#pragma once

#include <QPolygon>
#include <QSize>

// The outlines the region benchmarks cut windows to, as window vertices.
namespace HardOutlines {

// points vertices that zig-zag between the top and the bottom row across the
// whole width: every edge spans every row, so every row has points crossings.
QPolygon zigZag(int points, QSize window);

// points vertices on a gently wavy ring around the window's middle: each edge
// short, each row crossed a few times.
QPolygon smoothRing(int points, QSize window);

} // namespace HardOutlines
