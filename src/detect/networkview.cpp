// The network's view: the part of the picture it is shown, and its mask within the traced points.
#include "networkview.h"

#include "detect/colours.h"
#include "detect/edgesettling.h"
#include "detect/maskoutline.h"
#include "detect/salientnetwork.h"

#include <opencv2/imgproc.hpp>

namespace {

// How far beyond the traced points the network looks, as a share of their
// extent. Shown the whole picture, the network can take shapes that touch the
// figure in its colours for part of it; shown what the user marked, at a finer
// scale, it tells them apart. It needs some of the figure's surroundings all
// the same: cut close to a figure that filled the view, it found no figure.
constexpr int MarginDivisor = 4;

// The part of the shown picture the network looks at: around the traced points
// when there are any, the whole picture otherwise.
QRect view(const QRect &shown, const QPolygon &rough)
{
    if (rough.isEmpty())
        return shown;
    const QRect bounds = rough.boundingRect();
    const int marginX = bounds.width() / MarginDivisor;
    const int marginY = bounds.height() / MarginDivisor;
    return bounds.adjusted(-marginX, -marginY, marginX, marginY) & shown;
}

} // namespace

cv::Mat NetworkView::figure(const QImage &stored, const QRect &shown, const QPolygon &rough, SalientNetwork &network)
{
    const QRect seen = view(shown, rough);
    if (seen.isEmpty())
        return {};
    QImage copy = stored.copy(seen).convertToFormat(QImage::Format_RGB888);
    cv::Mat figure = network.mask(Colours::view(copy));
    if (figure.empty())
        return {};
    // The mask comes back from the network's own scale, cut where it is half
    // sure, and that cut can lie a pixel or two either side of the figure's edge.
    EdgeSettling::settleHalfway(Colours::compared(copy), figure);
    cv::Mat whole(stored.height(), stored.width(), CV_8UC1, cv::Scalar(0));
    figure.copyTo(whole(cv::Rect(seen.x(), seen.y(), seen.width(), seen.height())));
    if (!rough.isEmpty()) {
        cv::Mat within(whole.size(), CV_8UC1, cv::Scalar(0));
        cv::fillPoly(within, std::vector<MaskOutline::Contour>{MaskOutline::contourOf(rough)}, cv::Scalar(255));
        whole &= within;
    }
    return whole;
}
