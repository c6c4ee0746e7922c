// GrabCut's start: what may be figure, and the first guess of it (the known background's colours, k-means and Otsu).
#pragma once

#include "detect/maskoutline.h"

#include <opencv2/core.hpp>

namespace GrabCutStart {

// How GrabCut's first guess of the figure is made, within what may be figure.
enum class FirstGuess {
    // All of it is probably figure.
    AllOfIt,
    // What looks like the known background is probably or surely background.
    UnlikeTheBackground,
};

// GrabCut's starting labels on its working copy (colours, as
// Colours::compared() gives them). What may be figure lies within the traced
// points rough, already on the copy's scale, or without them all but a strip
// along the picture's sides; picture: where the picture lies on the copy, the
// canvas around it no figure.
cv::Mat labels(const cv::Mat &colours, const cv::Rect &picture, const MaskOutline::Contour &rough, FirstGuess guess);

} // namespace GrabCutStart
