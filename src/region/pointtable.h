#pragma once

#include "figure/outlinefile.h"

#include <QPolygon>
#include <QRect>
#include <QRegion>

// The vertices of a figure's window shape and the shape itself.
namespace PointTable {

// One vertex per outline point: X + frameX and Y + captionY, each rounded to the
// nearest whole pixel (halves to even) as a 32-bit integer. A vertex outside the
// 32-bit range is an overflow Failure.
QPolygon fromOutline(const Outline &outline, int frameX, int captionY);

// The part of the window inside the polygon under the even-odd rule, exactly as Qt
// would build it; vertices may lie anywhere in the 32-bit range. Empty when the
// polygon has fewer than three vertices. A shape too complex for the window
// system throws Failure (EvenOddRegion).
QRegion shape(const QPolygon &vertices, const QRect &window);

} // namespace PointTable
