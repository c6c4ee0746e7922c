// The stroke a user paints to correct a detection: along the middle of its largest wrongly labelled region.
#pragma once

#include "creator/outlinedetection.h"

#include <QImage>

#include <optional>

namespace CorrectingStroke {

// The brush's diameter, in picture pixels: the creator's brush at full size.
inline constexpr double BrushWidth = 10;

// One stroke through the largest region that found labels wrongly against the
// true figure (both 255 where figure, Grayscale8, of one size): "figure" where
// the region is mostly figure, "background" where it is not. It runs straight
// through the region's middle (the pixel farthest from its edge) along its
// long axis, as far as the region reaches: over a lost part to its end, where
// it joins the figure found; over scene taken, half a brush inside the region
// where it is that wide. Regions thinner than a few pixels, which a user would
// not paint, are left out; nothing when no region remains.
std::optional<OutlineDetection::Stroke> through(const QImage &figure, const QImage &found);

} // namespace CorrectingStroke
