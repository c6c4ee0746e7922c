// Finds a figure's outline in the canvas's stored image: which source answers, in what order.
#include "outlinedetector.h"

#include "detect/cutout.h"
#include "detect/grabcut.h"
#include "detect/maskoutline.h"
#include "detect/strokecorrection.h"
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
    NetworkMemory once;
    return detect(request, network, once);
}

OutlineDetector::Result OutlineDetector::detect(const Request &request, const NetworkAccess &network,
                                                NetworkMemory &memory)
{
    const QRect shown = shownArea(request);
    if (shown.isEmpty())
        return {};
    // A cut-out's own transparency is exact: nothing else is asked, and a
    // stroke over it changes the pixels it paints and no others.
    if (std::optional<cv::Mat> opaque = CutOut::opaquePart(request.picture, shown, request.stored.size())) {
        StrokeCorrection::fixPainted(*opaque, request.strokes, shown);
        return {Source::Transparency, MaskOutline::figure(*opaque)};
    }

    const bool traced = request.rough.size() >= 3;
    const QPolygon rough = traced ? request.rough : QPolygon();
    const Source byColour = traced ? Source::RoughOutline : Source::WholePicture;
    // Strokes correct the figure found without them: the network's, or where
    // GrabCut answers, GrabCut's own start.
    const bool stroked = !request.strokes.isEmpty();
    const auto corrected = [&](Source source, const cv::Mat &found) {
        Result result{source, {}, 0};
        const cv::Mat figure = StrokeCorrection::figure(request.stored, shown, rough, found, request.strokes,
                                                        result.grabCutRounds);
        if (!figure.empty())
            result.outline = MaskOutline::figure(figure);
        return result;
    };
    const cv::Mat networkFigure = memory.figure(request.stored, shown, rough, network);
    const QPolygon networkOutline = networkFigure.empty() ? QPolygon() : MaskOutline::figure(networkFigure);
    // Without traced points nothing tells whether the network lost a part,
    // and GrabCut, which loses more, answers only where the network sees no
    // figure (it can miss a small one on a tall canvas).
    if (!networkOutline.isEmpty() && !traced)
        return stroked ? corrected(Source::Network, networkFigure) : Result{Source::Network, networkOutline};
    if (stroked && networkOutline.isEmpty())
        return corrected(byColour, {});
    const GrabCut::Answer grabCut = GrabCut::outline(request.stored, shown, rough);
    // The network can find the figure's head or pot alone, where the user went
    // round its stem and leaves as well; GrabCut, looking at colours, may not.
    if (!networkOutline.isEmpty() && !TracedPoints::keepsWhatTheOtherLost(networkOutline, grabCut.outline, rough))
        return stroked ? corrected(Source::Network, networkFigure) : Result{Source::Network, networkOutline};
    return stroked ? corrected(byColour, {}) : Result{byColour, grabCut.outline, grabCut.rounds};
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
