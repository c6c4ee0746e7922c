// Which parts of a figure mask a person sees: its pieces and holes, specks dropped.
#include "figurepieces.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <limits>

namespace {

// A largest piece covering less than this share of the mask, in percent, is no figure.
constexpr double SmallestFigurePercent = 1;
// A piece or a hole smaller than this share of the largest piece, in percent,
// is a speck: a few pixels the network or GrabCut decided either way. Set on
// the evaluation's tuning scenes (its figures with holes and pieces, and mixed
// ones), on each path without traced points, as the mean cut: leaving out
// pieces under 3% of the largest gave 0.78501, under 1% 0.78499, none
// 0.78487, under 10% 0.77795 (it loses a ball beside a dog). Filling holes
// only cost (under 0.03%: 0.00004, under 1%: 0.00025), but each hole kept
// costs the list a bridge and its edge: those under 0.03% are filled.
constexpr double SmallestPiecePercent = 3;
constexpr double SmallestHolePercent = 0.03;

// 255 on the pixels of the components whose area is below least; labels and
// stats as connectedComponentsWithStats gives them.
cv::Mat smallerThan(const cv::Mat &labels, const cv::Mat &stats, double least)
{
    cv::Mat lookup(1, stats.rows, CV_8UC1, cv::Scalar(0));
    for (int label = 1; label < stats.rows; ++label)
        lookup.at<uchar>(label) = stats.at<int>(label, cv::CC_STAT_AREA) < least ? 255 : 0;
    cv::Mat small(labels.size(), CV_8UC1);
    for (int y = 0; y < labels.rows; ++y) {
        const int *label = labels.ptr<int>(y);
        uchar *out = small.ptr<uchar>(y);
        for (int x = 0; x < labels.cols; ++x)
            out[x] = lookup.at<uchar>(label[x]);
    }
    return small;
}

} // namespace

cv::Mat FigurePieces::seen(const cv::Mat &mask)
{
    cv::Mat figure = mask != 0;
    cv::Mat labels, stats, centres;
    // Pieces touching at a corner are one, as their outline goes round both.
    const int pieces = cv::connectedComponentsWithStats(figure, labels, stats, centres, 8, CV_32S);
    int largest = 0;
    for (int label = 1; label < pieces; ++label)
        largest = std::max(largest, stats.at<int>(label, cv::CC_STAT_AREA));
    if (largest == 0 || largest * 100.0 < SmallestFigurePercent * double(mask.total()))
        return {};
    figure.setTo(0, smallerThan(labels, stats, largest * SmallestPiecePercent / 100));

    // The background around the figure touches the mask's border: with one
    // more pixel of it all round, it is one component, and every other is a hole.
    cv::Mat background;
    cv::copyMakeBorder(figure == 0, background, 1, 1, 1, 1, cv::BORDER_CONSTANT, cv::Scalar(255));
    cv::connectedComponentsWithStats(background, labels, stats, centres, 4, CV_32S);
    stats.at<int>(labels.at<int>(0, 0), cv::CC_STAT_AREA) = std::numeric_limits<int>::max();
    const cv::Mat specks = smallerThan(labels, stats, largest * SmallestHolePercent / 100);
    figure.setTo(255, specks(cv::Rect(1, 1, figure.cols, figure.rows)));
    return figure;
}
