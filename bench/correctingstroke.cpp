// The stroke a user paints to correct a detection: along the middle of its largest wrongly labelled region.
#include "correctingstroke.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Wrong regions thinner than this, in pixels, are an edge a pixel or two off,
// which nobody paints over with the brush.
constexpr int ThinnestRegion = 5;
// How far apart the points of a path lie along the region, in pixels.
constexpr double PathStep = 2;

cv::Mat pixelsOf(const QImage &mask)
{
    return cv::Mat(mask.height(), mask.width(), CV_8UC1, const_cast<uchar *>(mask.constBits()),
                   std::size_t(mask.bytesPerLine())) >= 128;
}

} // namespace

std::optional<OutlineDetection::Stroke> CorrectingStroke::through(const QImage &figure, const QImage &found)
{
    const cv::Mat truth = pixelsOf(figure);
    cv::Mat wrong = truth ^ pixelsOf(found);
    cv::morphologyEx(wrong, wrong, cv::MORPH_OPEN,
                     cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(ThinnestRegion, ThinnestRegion)));
    cv::Mat parts, stats, centroids;
    const int count = cv::connectedComponentsWithStats(wrong, parts, stats, centroids, 8, CV_32S);
    int largest = 0;
    for (int part = 1; part < count; ++part) {
        if (largest == 0 || stats.at<int>(part, cv::CC_STAT_AREA) > stats.at<int>(largest, cv::CC_STAT_AREA))
            largest = part;
    }
    if (largest == 0)
        return std::nullopt;
    const cv::Mat region = parts == largest;

    // The region's middle: the pixel farthest from its edge.
    cv::Mat edgeDistance;
    cv::distanceTransform(region, edgeDistance, cv::DIST_L2, 3);
    double widest = 0;
    cv::Point middle;
    cv::minMaxLoc(edgeDistance, nullptr, &widest, nullptr, &middle);
    OutlineDetection::Stroke stroke;
    stroke.width = BrushWidth;
    // The region is mostly figure the detection lost, or mostly scene it took.
    const bool lost = cv::countNonZero(region & truth) * 2 > cv::countNonZero(region);
    stroke.side = lost ? OutlineDetection::Stroke::Side::Figure : OutlineDetection::Stroke::Side::Background;

    // A straight stroke through the middle along the region's long axis, as
    // far as the region reaches. Over scene that was taken it stays half a
    // brush inside the region where the region is that wide, so as not to
    // paint over the figure it touches; over a lost part it runs to the
    // part's end, where it joins the figure found.
    const cv::Moments moments = cv::moments(region, true);
    const double angle = 0.5 * std::atan2(2 * moments.mu11, moments.mu20 - moments.mu02);
    const cv::Point2d along(std::cos(angle), std::sin(angle));
    const cv::Point2d centre(middle.x + 0.5, middle.y + 0.5);
    const double keepOff = lost ? 0 : std::min(BrushWidth / 2, widest) - 0.5;
    const auto reaches = [&](double t) {
        const cv::Point2d point = centre + t * along;
        const cv::Point pixel(int(std::floor(point.x)), int(std::floor(point.y)));
        return pixel.inside(cv::Rect(0, 0, region.cols, region.rows)) && region.at<uchar>(pixel)
            && edgeDistance.at<float>(pixel) >= keepOff;
    };
    double first = 0;
    double last = 0;
    while (reaches(first - PathStep))
        first -= PathStep;
    while (reaches(last + PathStep))
        last += PathStep;
    for (double t = first; t <= last; t += PathStep) {
        const cv::Point2d point = centre + t * along;
        stroke.path << QPointF(point.x, point.y);
    }
    return stroke;
}
