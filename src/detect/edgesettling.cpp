// Edge settling: a figure mask's edge moved to where the colours blend half way from figure to background.
#include "edgesettling.h"

#include <opencv2/imgproc.hpp>

namespace {

// How far from the edge, in pixels, a blend may reach, and how far around a
// pixel there the colours on either side are taken from.
constexpr int BlendWidth = 1;
constexpr int NeighbourhoodReach = 4;
// Past this many steps the edge of no picture tried moved enough to change its
// outline by more than a thousandth.
constexpr int MostSteps = 3;

cv::Mat disc(int radius)
{
    return cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * radius + 1, 2 * radius + 1));
}

// One step of settleHalfway() on the smoothed colours; returns how many pixels
// changed sides.
int settleOnce(const cv::Mat &smooth, cv::Mat &figure)
{
    cv::Mat grown, shrunk, inside, outside;
    cv::dilate(figure, grown, disc(BlendWidth));
    cv::erode(figure, shrunk, disc(BlendWidth));
    // The colours on either side, from beyond the blend.
    cv::erode(figure, inside, disc(BlendWidth + 1));
    cv::dilate(figure, outside, disc(BlendWidth + 1));
    outside = ~outside;
    const cv::Size neighbourhood(2 * NeighbourhoodReach + 1, 2 * NeighbourhoodReach + 1);
    const auto colourSums = [&](const cv::Mat &where, cv::Mat &sums, cv::Mat &counts) {
        cv::Mat kept = cv::Mat::zeros(smooth.size(), smooth.type());
        smooth.copyTo(kept, where);
        cv::boxFilter(kept, sums, CV_32F, neighbourhood, cv::Point(-1, -1), false);
        cv::boxFilter(where / 255, counts, CV_32F, neighbourhood, cv::Point(-1, -1), false);
    };
    cv::Mat figureSums, figureCounts, backgroundSums, backgroundCounts;
    colourSums(inside, figureSums, figureCounts);
    colourSums(outside, backgroundSums, backgroundCounts);

    const cv::Mat blend = grown & ~shrunk;
    int changed = 0;
    for (int y = 0; y < figure.rows; ++y) {
        for (int x = 0; x < figure.cols; ++x) {
            const float figureCount = figureCounts.at<float>(y, x);
            const float backgroundCount = backgroundCounts.at<float>(y, x);
            if (!blend.at<uchar>(y, x) || figureCount < 1 || backgroundCount < 1)
                continue;
            const cv::Vec3f colour = smooth.at<cv::Vec3f>(y, x);
            const cv::Vec3f figureColour = figureSums.at<cv::Vec3f>(y, x) / figureCount;
            const cv::Vec3f backgroundColour = backgroundSums.at<cv::Vec3f>(y, x) / backgroundCount;
            const uchar side = cv::norm(colour - figureColour) < cv::norm(colour - backgroundColour) ? 255 : 0;
            changed += figure.at<uchar>(y, x) != side;
            figure.at<uchar>(y, x) = side;
        }
    }
    return changed;
}

} // namespace

void EdgeSettling::settleHalfway(const cv::Mat &colours, cv::Mat &figure)
{
    cv::Mat smooth;
    // Grain would decide single pixels either way.
    cv::GaussianBlur(colours, smooth, cv::Size(3, 3), 0);
    smooth.convertTo(smooth, CV_32FC3);
    for (int step = 0; step < MostSteps; ++step) {
        if (settleOnce(smooth, figure) == 0)
            break;
    }
}
