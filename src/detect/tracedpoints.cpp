// Outlines judged by the traced points around them: whether one lost a part the user went round.
#include "tracedpoints.h"

#include "detect/maskoutline.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace {

// The user clicks a few pixels outside the figure all round it, so an outline
// that lost a part they went round leaves the clicks there far outside it. Two
// outlines that both hold the whole figure leave the farthest click alike to
// within a tenth, one that lost a part a third farther or more: an outline is
// taken to have lost a part when its farthest click is this many times as far.
constexpr double ClearlyFarther = 1.25;

// How far the traced point farthest outside an outline lies from it, in
// pixels; those inside it count as none.
double farthestTracedPoint(const QPolygon &outline, const QPolygon &rough)
{
    const MaskOutline::Contour contour = MaskOutline::contourOf(outline);
    double farthest = 0;
    for (const QPoint &point : rough) {
        const cv::Point2f traced(float(point.x()), float(point.y()));
        farthest = std::max(farthest, -cv::pointPolygonTest(contour, traced, true));
    }
    return farthest;
}

} // namespace

bool TracedPoints::keepsWhatTheOtherLost(const QPolygon &preferred, const QPolygon &other, const QPolygon &rough)
{
    if (other.isEmpty())
        return false;
    if (preferred.isEmpty())
        return true;
    return farthestTracedPoint(preferred, rough) > ClearlyFarther * farthestTracedPoint(other, rough);
}
