// GrabCut's answer by colour: one start without traced points, two side by side within them.
#pragma once

#include "creator/outlinedetection.h"

#include <QImage>
#include <QPolygon>
#include <QRect>

namespace GrabCut {

struct Answer
{
    QPolygon outline; // empty when nothing was found
    int rounds = 0; // on the working copy
};

// GrabCut's outline of the figure in the shown part of the stored image,
// within the traced points rough when there are any (else empty).
Answer outline(const QImage &stored, const QRect &shown, const QPolygon &rough);

} // namespace GrabCut
