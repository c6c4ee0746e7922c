// A figure mask's outline along its pixels' sides, holes and pieces joined by bridges, and points to OpenCV's.
#include "maskoutline.h"

#include "creator/listcapacity.h"
#include "detect/bridgedoutline.h"
#include "detect/figurepieces.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

using MaskOutline::Contour;

// An outline longer than the list holds is simplified from this tolerance up,
// in pixels: even a chord half a pixel off cuts into every rounded part of the
// edge, which costs a small figure with thin parts a fortieth of it.
constexpr double FinestTolerance = 0.5;
// Each try that still leaves too many points tolerates this much more.
constexpr double ToleranceGrowth = 1.5;

// The edges of a mask's pieces and holes along the sides of its pixels, each
// through every pixel corner on its way, the largest first.
std::vector<Contour> pixelEdges(const cv::Mat &mask)
{
    // findContours runs through the centres of the edge pixels, half a pixel
    // inside the region: run on the mask at twice its size, those centres come
    // back onto the corners of the region's pixels. At twice the size each
    // pixel is a block of four, and the centre of a block's edge pixel at c
    // comes back as (c + 1) / 2: on the near side of the pixel for the block's
    // first row or column, the far side for its second. A border of one
    // pixel keeps a figure that reaches the mask's side off the edge of the
    // doubled one.
    cv::Mat bordered, doubled;
    cv::copyMakeBorder(mask, bordered, 1, 1, 1, 1, cv::BORDER_CONSTANT, cv::Scalar(0));
    cv::resize(bordered, doubled, cv::Size(), 2, 2, cv::INTER_NEAREST);
    std::vector<Contour> traced;
    cv::findContours(doubled, traced, cv::RETR_LIST, cv::CHAIN_APPROX_NONE);
    std::vector<std::pair<double, Contour>> edges;
    for (const Contour &contour : traced) {
        Contour corners;
        for (const cv::Point &point : contour) {
            const cv::Point corner((point.x + 1) / 2 - 1, (point.y + 1) / 2 - 1);
            if (corners.empty() || corners.back() != corner)
                corners.push_back(corner);
        }
        while (corners.size() > 1 && corners.front() == corners.back())
            corners.pop_back();
        if (corners.size() >= 4)
            edges.emplace_back(std::abs(cv::contourArea(corners)), std::move(corners));
    }
    std::stable_sort(edges.begin(), edges.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<Contour> sorted;
    sorted.reserve(edges.size());
    for (auto &edge : edges)
        sorted.push_back(std::move(edge.second));
    return sorted;
}

} // namespace

QPolygon MaskOutline::figure(const cv::Mat &mask)
{
    const cv::Mat seen = FigurePieces::seen(mask);
    if (seen.empty())
        return {};
    const BridgedOutline joined(pixelEdges(seen), cv::Size(seen.cols + 1, seen.rows + 1));
    // Unchanged where the list holds it, else simplified as little as fits.
    Contour points = joined.points();
    for (double tolerance = FinestTolerance; points.size() > std::size_t(ListCapacity::MaxPoints);
         tolerance *= ToleranceGrowth)
        points = joined.points(tolerance);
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
