#pragma once

#include <QImage>
#include <QPolygon>

// Traces an outline around a drawn figure as a person would with the creator's
// canvas: a closed polygon of a few dozen points that keeps a margin around the
// figure, so the cut never bites into it.
namespace SilhouetteTracer {

// The outline around the opaque pixels of image (alpha above zero), margin pixels
// out from them, with a corner wherever the traced boundary strays more than
// tolerance pixels from a straight line. tolerance must stay below margin.
// The opaque pixels must form one piece.
QPolygon outline(const QImage &image, int margin, double tolerance);

} // namespace SilhouetteTracer
