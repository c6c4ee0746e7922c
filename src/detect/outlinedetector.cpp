// Finds a figure's outline in the canvas's stored image: which source answers, in what order.
#include "outlinedetector.h"

#include "detect/cutout.h"
#include "detect/grabcut.h"
#include "detect/maskoutline.h"
#include "detect/networkview.h"
#include "detect/salientnetwork.h"
#include "detect/tracedpoints.h"

namespace {

// The part of the picture the stored image shows; both start at its top-left.
QRect shownArea(const OutlineDetection::Request &request)
{
    return request.picture.rect() & request.stored.rect();
}

} // namespace

OutlineDetector::Result OutlineDetector::detect(const Request &request, SalientNetwork *network)
{
    return detect(request, NetworkAccess([network] { return network; }));
}

OutlineDetector::Result OutlineDetector::detect(const Request &request, const NetworkAccess &network)
{
    const QRect shown = shownArea(request);
    if (shown.isEmpty())
        return {};
    // A cut-out's own transparency is exact: nothing else is asked.
    if (const std::optional<cv::Mat> opaque = CutOut::opaquePart(request.picture, shown, request.stored.size()))
        return {Source::Transparency, MaskOutline::figure(*opaque)};

    const bool traced = request.rough.size() >= 3;
    const QPolygon rough = traced ? request.rough : QPolygon();
    QPolygon networkOutline;
    if (SalientNetwork *salient = network ? network() : nullptr; salient && salient->isReady()) {
        networkOutline = NetworkView::outline(request.stored, shown, rough, *salient);
        // Without traced points nothing tells whether the network lost a part,
        // and GrabCut, which loses more, answers only where the network sees no
        // figure (it can miss a small one on a tall canvas).
        if (!networkOutline.isEmpty() && !traced)
            return {Source::Network, networkOutline};
    }
    const GrabCut::Answer grabCut = GrabCut::outline(request.stored, shown, rough);
    // The network can find the figure's head or pot alone, where the user went
    // round its stem and leaves as well; GrabCut, looking at colours, may not.
    if (!networkOutline.isEmpty() && !TracedPoints::keepsWhatTheOtherLost(networkOutline, grabCut.outline, rough))
        return {Source::Network, networkOutline};
    return {traced ? Source::RoughOutline : Source::WholePicture, grabCut.outline, grabCut.rounds};
}

bool OutlineDetector::looksAtColours(const Request &request)
{
    const QRect shown = shownArea(request);
    return !shown.isEmpty() && !CutOut::opaquePart(request.picture, shown, request.stored.size());
}

QSize OutlineDetector::workingSize(QSize picture)
{
    return GrabCutRounds::workingSize(picture);
}
