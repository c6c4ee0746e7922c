// GrabCut's answer by colour: one start without traced points, two side by side within them.
#include "grabcut.h"

#include "detect/edgesettling.h"
#include "detect/grabcutrounds.h"
#include "detect/grabcutstart.h"
#include "detect/maskoutline.h"
#include "detect/tracedpoints.h"

#include <future>

namespace {

using GrabCutStart::FirstGuess;

// GrabCut's outline from one first guess, its edge settled on the stored image.
GrabCut::Answer fromStart(const GrabCutRounds::Picture &seen, const QPolygon &rough, FirstGuess guess)
{
    GrabCut::Answer answer;
    const MaskOutline::Contour traced = MaskOutline::contourOf(rough, seen.scaleX, seen.scaleY);
    cv::Mat figure = GrabCutRounds::figure(seen, GrabCutStart::labels(seen.colours, seen.shown, traced, guess),
                                           answer.rounds);
    if (figure.empty())
        return answer;
    EdgeSettling::settleHalfway(seen.storedColours(), figure);
    answer.outline = MaskOutline::figure(figure);
    return answer;
}

} // namespace

// The first guess marks what looks like the known background, so that GrabCut's
// first colour model of the figure comes from the figure's own colours: without
// traced points nearly the whole picture may be figure, and most of it is
// scene. Within traced points that marking can also take a part of a figure of
// many colours that comes near the scene's for background, never won back;
// GrabCut then starts again from all the clicks enclose, and that answer is
// kept where it reaches a part the first one lost.
GrabCut::Answer GrabCut::outline(const QImage &stored, const QRect &shown, const QPolygon &rough)
{
    const GrabCutRounds::Picture seen = GrabCutRounds::picture(stored, shown);
    if (rough.isEmpty())
        return fromStart(seen, rough, FirstGuess::UnlikeTheBackground);
    // Neither start needs the other: the second runs beside the first, so that
    // the press takes little longer than one of them.
    std::future<Answer> fromAllEnclosed = std::async(std::launch::async, [&] {
        return fromStart(seen, rough, FirstGuess::AllOfIt);
    });
    const Answer unlikeTheBackground = fromStart(seen, rough, FirstGuess::UnlikeTheBackground);
    const Answer allEnclosed = fromAllEnclosed.get();
    return TracedPoints::keepsWhatTheOtherLost(unlikeTheBackground.outline, allEnclosed.outline, rough)
        ? allEnclosed
        : unlikeTheBackground;
}
