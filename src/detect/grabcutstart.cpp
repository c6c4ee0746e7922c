// GrabCut's start: what may be figure, and the first guess of it (the known background's colours, k-means and Otsu).
#include "grabcutstart.h"

#include "detect/colours.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

namespace {

// Without traced points, how wide a strip along the picture's sides is taken
// for background, in pixels of GrabCut's working copy.
constexpr int SideStripWidth = 2;
// How many colours the known background is summed up in, and from how many of
// its pixels at most.
constexpr int BackgroundColours = 8;
constexpr int MostBackgroundSamples = 20'000;
// A colour that makes up less than this share of the known background says
// little of what the background looks like, and a figure of that colour would
// be taken for background wholesale: the background is judged by its other
// colours.
constexpr double LeastColourShare = 0.25 / BackgroundColours;
// How near the known background's colours, as a share of the distance that
// parts the like from the unlike, a pixel is background for sure.
constexpr double SureBackgroundShare = 0.5;

// The centres of the clusters that hold at least LeastColourShare of the
// samples; clusters: each sample's cluster.
cv::Mat commonColours(const cv::Mat &centres, const cv::Mat &clusters)
{
    std::vector<int> members(std::size_t(centres.rows), 0);
    for (int i = 0; i < clusters.rows; ++i)
        ++members[std::size_t(clusters.at<int>(i))];
    cv::Mat common;
    for (int k = 0; k < centres.rows; ++k) {
        if (members[std::size_t(k)] >= LeastColourShare * clusters.rows)
            common.push_back(centres.row(k));
    }
    return common;
}

// The known background's common colours, summed up by k-means; none when too
// little of the background is known. pixels: one colour a row; labels: each
// pixel's.
cv::Mat knownBackgroundColours(const cv::Mat &pixels, const cv::Mat &labels)
{
    const int known = cv::countNonZero(labels == cv::GC_BGD);
    if (known < BackgroundColours)
        return {};
    const int stride = std::max(1, known / MostBackgroundSamples);
    cv::Mat samples;
    for (int i = 0, seen = 0; i < pixels.rows; ++i) {
        if (labels.at<uchar>(i) == cv::GC_BGD && seen++ % stride == 0)
            samples.push_back(pixels.row(i));
    }
    cv::Mat clusters;
    const cv::Mat centres = Colours::clustered(samples, BackgroundColours, clusters);
    return commonColours(centres, clusters);
}

// Among the pixels of the shown picture that may be figure (GC_PR_FGD), marks
// those that look like the known background (GC_BGD) as probably background,
// and those that look much like it as background. Without traced points all
// but the picture's sides may be figure, mostly the scene around it: GrabCut's
// first colour model of the figure then comes from the figure's own colours,
// not from that scene, which its rounds might never win back.
void markWhatLooksLikeBackground(const cv::Mat &colours, cv::Mat &area)
{
    cv::Mat smooth;
    // Grain would make every pixel look a little unlike the background.
    cv::GaussianBlur(colours, smooth, cv::Size(5, 5), 0);
    smooth.convertTo(smooth, CV_32FC3);
    const cv::Mat pixels = smooth.reshape(1, int(smooth.total()));
    const cv::Mat labels = area.clone().reshape(1, int(area.total()));
    const cv::Mat backgroundColours = knownBackgroundColours(pixels, labels);
    if (backgroundColours.empty())
        return;
    cv::Mat unlikeness, nearest;
    cv::batchDistance(pixels, backgroundColours, unlikeness, CV_32F, nearest, cv::NORM_L2, 1);

    // Otsu's threshold parts the like from the unlike, over the candidates and
    // the known background together: the background's own pixels show how far
    // its colours stray from their clusters. Over the candidates alone, a figure
    // that fills much of the picture leaves few of the background's among
    // them, and the threshold would part the figure's colours from each other.
    const cv::Mat candidates = labels == cv::GC_PR_FGD;
    const int candidateCount = cv::countNonZero(candidates);
    if (candidateCount == 0)
        return;
    double most = 0;
    cv::minMaxLoc(unlikeness, nullptr, &most, nullptr, nullptr, candidates);
    if (most <= 0)
        return;
    std::vector<float> measured;
    for (int i = 0; i < labels.rows; ++i) {
        if (candidates.at<uchar>(i) || labels.at<uchar>(i) == cv::GC_BGD)
            measured.push_back(unlikeness.at<float>(i));
    }
    // Read up to the candidates' farthest; the background's farthest strays saturate.
    const double threshold = Colours::otsuParting(measured, most);
    const cv::Mat alike = (unlikeness <= threshold) & candidates;
    // Nothing stands out from the background: GrabCut starts from all of them.
    if (cv::countNonZero(alike) == candidateCount)
        return;
    area.setTo(cv::GC_PR_BGD, alike.reshape(1, area.rows));
    // Within half that distance a pixel is background for sure. Were it only
    // probably so, a round that took a few such pixels for figure would teach
    // the figure's colour model the background's colours, and the next rounds
    // would take whole stretches of background with them.
    const cv::Mat same = (unlikeness <= threshold * SureBackgroundShare) & candidates;
    area.setTo(cv::GC_BGD, same.reshape(1, area.rows));
}

} // namespace

cv::Mat GrabCutStart::labels(const cv::Mat &colours, const cv::Rect &picture, const MaskOutline::Contour &rough,
                             FirstGuess guess)
{
    cv::Mat labels(colours.size(), CV_8UC1, cv::Scalar(cv::GC_BGD));
    if (rough.empty()) {
        const cv::Rect inner(picture.x + SideStripWidth, picture.y + SideStripWidth, picture.width - 2 * SideStripWidth,
                             picture.height - 2 * SideStripWidth);
        if (!inner.empty())
            labels(inner).setTo(cv::GC_PR_FGD);
    } else {
        cv::fillPoly(labels, std::vector<MaskOutline::Contour>{rough}, cv::Scalar(cv::GC_PR_FGD));
        cv::Mat beyond(labels.size(), CV_8UC1, cv::Scalar(255));
        beyond(picture).setTo(0);
        labels.setTo(cv::GC_BGD, beyond);
    }
    if (guess == FirstGuess::UnlikeTheBackground) {
        cv::Mat shownLabels = labels(picture);
        markWhatLooksLikeBackground(colours(picture), shownLabels);
    }
    return labels;
}
