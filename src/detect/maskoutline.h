// A figure mask's outline along its pixels' sides, simplified only to fit the list, and points to OpenCV's.
#pragma once

#include <QPolygon>

#include <opencv2/core.hpp>

#include <vector>

namespace MaskOutline {

using Contour = std::vector<cv::Point>;

// The outer edge of the largest region of a mask, holes ignored, along the
// sides of its pixels; nothing when that region is too small to be a figure.
// The figure window's cut takes a pixel when its top-left corner lies inside
// the outline, the left and top edges included and the right and bottom ones
// not, so an outline along the pixels' sides cuts exactly the region's pixels.
QPolygon largestRegion(const cv::Mat &mask);

// Points of the picture as an OpenCV contour, on a copy of the picture scaled
// by scaleX and scaleY.
Contour contourOf(const QPolygon &polygon, double scaleX = 1.0, double scaleY = 1.0);
cv::Point scaledPoint(QPoint point, double scaleX, double scaleY);

} // namespace MaskOutline
