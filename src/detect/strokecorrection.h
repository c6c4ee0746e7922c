// Strokes: the painted pixels fixed to their side, the parts sharing a stroke's colours moved with it, then GrabCut.
#pragma once

#include "creator/outlinedetection.h"
#include <QImage>
#include <QList>
#include <QPolygon>
#include <QRect>

#include <opencv2/core.hpp>

namespace StrokeCorrection {

using Stroke = OutlineDetection::Stroke;

// figure (255 on the figure, the stored image's size) with the painted pixels
// set to their side, in place. Strokes are painted with a round brush along
// their path, in their order, the later over the earlier, and only within
// shown (where the picture lies on the stored image).
void fixPainted(cv::Mat &figure, const QList<Stroke> &strokes, const QRect &shown);

// The figure with the strokes, in a mask of the stored image's size: GrabCut
// starts from the figure already found (255 on it, the stored image's size),
// or where that is empty from its own first guess, within the traced points
// rough when there are any (else empty). A stroke teaches its colours first:
// the part of that figure that touches a background stroke and shares its
// colours goes to the background, and the part of the rest that touches a
// figure stroke and shares its colours comes to the figure. GrabCut then
// settles the edge, and the painted pixels keep their side whatever it finds.
// Nothing comes to the figure beyond the traced points or the picture, nor,
// by colour alone, what GrabCut's first guess found much like the known
// background. rounds: how many GrabCut ran. Empty where nothing is figure.
cv::Mat figure(const QImage &stored, const QRect &shown, const QPolygon &rough, const cv::Mat &found,
               const QList<Stroke> &strokes, int &rounds);

} // namespace StrokeCorrection
