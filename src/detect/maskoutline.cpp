// A figure mask's outline along its pixels' sides, simplified only to fit the list, and points to OpenCV's.
#include "maskoutline.h"

#include "creator/listcapacity.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {

using MaskOutline::Contour;

// A region covering less than this share of the mask, in percent, is no figure.
constexpr int SmallestRegionPercent = 1;
// An outline longer than the list holds is simplified from this tolerance up,
// in pixels: even a chord half a pixel off cuts into every rounded part of the
// edge, which costs a small figure with thin parts a fortieth of it.
constexpr double FinestTolerance = 0.5;
// Each try that still leaves too many points tolerates this much more.
constexpr double ToleranceGrowth = 1.5;

// The points of a contour found on a mask at twice its size, brought back onto
// the corners of the mask's own pixels: none twice in a row, none in the
// middle of a straight side.
Contour pixelCorners(const Contour &doubled)
{
    // At twice the size each pixel is a block of four, and the centre of a
    // block's edge pixel at c comes back as (c + 1) / 2: on the near side of
    // the pixel for the block's first row or column, the far side for its
    // second.
    Contour corners;
    for (const cv::Point &point : doubled) {
        const cv::Point corner((point.x + 1) / 2, (point.y + 1) / 2);
        if (corners.empty() || corners.back() != corner)
            corners.push_back(corner);
    }
    while (corners.size() > 1 && corners.front() == corners.back())
        corners.pop_back();
    // A step of the contour that comes back as no step leaves three corners on
    // one line; the one in the middle says nothing.
    for (bool dropped = true; dropped && corners.size() > 3;) {
        dropped = false;
        Contour kept;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const cv::Point before = kept.empty() ? corners[(i + corners.size() - 1) % corners.size()] : kept.back();
            const cv::Point in = corners[i] - before;
            const cv::Point out = corners[(i + 1) % corners.size()] - corners[i];
            if (in.cross(out) == 0 && in.dot(out) >= 0) {
                dropped = true;
                continue;
            }
            kept.push_back(corners[i]);
        }
        corners.swap(kept);
    }
    return corners;
}

// The corners as few as the list holds: unchanged where they fit, else
// simplified as little as fits.
Contour fittedToList(const Contour &corners)
{
    Contour simplified = corners;
    for (double tolerance = FinestTolerance; simplified.size() > std::size_t(ListCapacity::MaxPoints);
         tolerance *= ToleranceGrowth)
        cv::approxPolyDP(corners, simplified, tolerance, true);
    return simplified;
}

} // namespace

QPolygon MaskOutline::largestRegion(const cv::Mat &mask)
{
    // findContours runs through the centres of the edge pixels, half a pixel
    // inside the region: run on the mask at twice its size, those centres come
    // back onto the corners of the region's pixels.
    cv::Mat doubled;
    cv::resize(mask, doubled, cv::Size(), 2, 2, cv::INTER_NEAREST);
    std::vector<Contour> contours;
    cv::findContours(doubled, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    const Contour *largest = nullptr;
    double largestArea = 0;
    for (const Contour &contour : contours) {
        const double area = cv::contourArea(contour);
        if (area > largestArea) {
            largestArea = area;
            largest = &contour;
        }
    }
    const double pictureArea = double(doubled.total());
    if (!largest || largestArea * 100 < pictureArea * SmallestRegionPercent)
        return {};
    const Contour points = fittedToList(pixelCorners(*largest));
    if (points.size() < 3)
        return {};
    QPolygon outline;
    outline.reserve(qsizetype(points.size()));
    for (const cv::Point &point : points)
        outline << QPoint(point.x, point.y);
    return outline;
}

cv::Point MaskOutline::scaledPoint(QPoint point, double scaleX, double scaleY)
{
    return {int(std::lround(point.x() * scaleX)), int(std::lround(point.y() * scaleY))};
}

MaskOutline::Contour MaskOutline::contourOf(const QPolygon &polygon, double scaleX, double scaleY)
{
    Contour points;
    points.reserve(std::size_t(polygon.size()));
    for (const QPoint &point : polygon)
        points.push_back(scaledPoint(point, scaleX, scaleY));
    return points;
}
