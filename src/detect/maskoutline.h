// A figure mask's outline along its pixels' sides, holes and pieces joined by bridges, and points to OpenCV's.
#pragma once

#include <QPolygon>

#include <opencv2/core.hpp>

#include <vector>

namespace MaskOutline {

using Contour = std::vector<cv::Point>;

// The outline of the figure a mask holds, as one list: the outer edge of each
// piece a person sees and the edge of each hole, along the sides of its
// pixels, joined by zero-width bridges (detect/bridgedoutline.h); specks are
// left out (detect/figurepieces.h). Nothing when the figure is too small to be
// one. The figure window's cut takes a pixel when its top-left corner lies
// inside the outline under the even-odd rule, the left and top edges included
// and the right and bottom ones not, so the outline cuts exactly the pixels
// kept; simplified only where it would be longer than the creator can save.
QPolygon figure(const cv::Mat &mask);

// Points of the picture as an OpenCV contour, on a copy of the picture scaled
// by scaleX and scaleY.
Contour contourOf(const QPolygon &polygon, double scaleX = 1.0, double scaleY = 1.0);
cv::Point scaledPoint(QPoint point, double scaleX, double scaleY);

} // namespace MaskOutline
