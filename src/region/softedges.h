#pragma once

#include <QImage>
#include <QPolygon>
#include <QRegion>

// A picture cut to an outline with anti-aliased edges, for a window that a
// compositor blends onto the desktop.
namespace SoftEdges {

// The picture inside the polygon under the even-odd rule, transparent outside
// it, each pixel on the outline covered in proportion to the part of it that
// lies inside (premultiplied alpha). The polygon is in the picture's pixels, a
// vertex (x, y) at the top-left corner of pixel (x, y). Vertices may lie anywhere
// in the 32-bit range. Fewer than three vertices leave nothing of the picture.
QImage cutOut(const QImage &picture, const QPolygon &outline);

// The pixels the cut-out can touch, from the hard cut of the same outline (the
// region of pixels whose centre lies inside): the cut grown by a pixel on every
// side. Only where the outline is narrower than a pixel (the tip of a sharp
// spike) can the cut-out touch a faint pixel beyond it.
QRegion grown(const QRegion &cut);

} // namespace SoftEdges
