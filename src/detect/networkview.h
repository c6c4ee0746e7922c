// The network's view: the part of the picture it is shown, and its mask as an outline within the traced points.
#pragma once

#include "creator/outlinedetection.h"

#include <QImage>
#include <QPolygon>
#include <QRect>

class SalientNetwork;

namespace NetworkView {

// The outline of the figure the network marks in the shown part of the stored
// image, within the traced points rough when there are any (else empty);
// empty when it marks none.
QPolygon outline(const QImage &stored, const QRect &shown, const QPolygon &rough, SalientNetwork &network);

} // namespace NetworkView
