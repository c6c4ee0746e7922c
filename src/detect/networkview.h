// The network's view: the part of the picture it is shown, and its mask within the traced points.
#pragma once

#include "creator/outlinedetection.h"

#include <QImage>
#include <QPolygon>
#include <QRect>

#include <opencv2/core.hpp>

class SalientNetwork;

namespace NetworkView {

// 255 where the network marks the figure in the shown part of the stored
// image, in a mask of the stored image's size, within the traced points rough
// when there are any (else empty); nothing when the view is empty or the
// network gives no mask.
cv::Mat figure(const QImage &stored, const QRect &shown, const QPolygon &rough, SalientNetwork &network);

} // namespace NetworkView
