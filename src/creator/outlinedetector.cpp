#include "outlinedetector.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

namespace {

using Contour = std::vector<cv::Point>;

constexpr int OpaqueAlpha = 128;
constexpr double Tolerance = 1.0; // pixels
constexpr int SmallestRegionPercent = 1;

// A mask one pixel wider and taller than the picture, the extra column and row
// clear: growing the figure by a pixel to the right and down there puts its
// outline where the figure window's cut covers exactly the figure's pixels.
cv::Mat paddedMask(QSize picture)
{
    cv::Mat mask(picture.height() + 1, picture.width() + 1, CV_8UC1);
    mask.col(picture.width()).setTo(0);
    mask.row(picture.height()).setTo(0);
    return mask;
}

cv::Mat pictureArea(cv::Mat &padded)
{
    return padded(cv::Rect(0, 0, padded.cols - 1, padded.rows - 1));
}

// 255 where the picture is opaque, in one pass over its alpha channel.
cv::Mat opaqueMask(const QImage &argb, qint64 &opaque)
{
    cv::Mat mask = paddedMask(argb.size());
    opaque = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *out = mask.ptr<uchar>(y);
        int row = 0;
        for (int x = 0; x < argb.width(); ++x) {
            const bool isOpaque = qAlpha(in[x]) >= OpaqueAlpha;
            out[x] = isOpaque ? 255 : 0;
            row += isOpaque;
        }
        opaque += row;
    }
    return mask;
}

// The outer edge of the largest region of a padded mask, or nothing when that
// region is too small to be a figure.
QPolygon largestOutline(cv::Mat &padded)
{
    // findContours runs through the centres of the edge pixels, while the cut
    // takes a pixel when its top-left corner lies inside the outline (the left
    // and top edges included, the right and bottom ones not): one pixel more to
    // the right and down makes the two agree.
    cv::dilate(padded, padded, cv::Mat::ones(2, 2, CV_8UC1), cv::Point(1, 1));
    std::vector<Contour> contours;
    cv::findContours(padded, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    const Contour *largest = nullptr;
    double largestArea = 0;
    for (const Contour &contour : contours) {
        const double area = cv::contourArea(contour);
        if (area > largestArea) {
            largestArea = area;
            largest = &contour;
        }
    }
    const double pictureArea = double(padded.cols - 1) * (padded.rows - 1);
    if (!largest || largestArea * 100 < pictureArea * SmallestRegionPercent)
        return {};
    Contour simplified;
    // A ragged edge can need more points than the list holds: coarser until it fits.
    for (double tolerance = Tolerance;; tolerance *= 1.5) {
        cv::approxPolyDP(*largest, simplified, tolerance, true);
        if (simplified.size() <= std::size_t(OutlineDetector::MaxPoints))
            break;
    }
    if (simplified.size() < 3)
        return {};
    QPolygon outline;
    outline.reserve(qsizetype(simplified.size()));
    for (const cv::Point &point : simplified)
        outline << QPoint(point.x, point.y);
    return outline;
}

cv::Mat grabCutFigure(const QImage &picture, const QPolygon &rough)
{
    const QSize working = OutlineDetector::workingSize(picture.size());
    // Nearest pixels rather than averages: GrabCut tells figure from background
    // better by their grain than by the broad shading an average leaves.
    QImage copy = picture.size() == working
        ? picture.convertToFormat(QImage::Format_RGB888)
        : picture.scaled(working, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB888);
    // GrabCut tells colours apart whatever order their channels come in.
    const cv::Mat colours(copy.height(), copy.width(), CV_8UC3, copy.bits(), std::size_t(copy.bytesPerLine()));

    cv::Mat mask(colours.size(), CV_8UC1, cv::Scalar(cv::GC_BGD));
    if (rough.isEmpty()) {
        const int marginX = working.width() / 20;
        const int marginY = working.height() / 20;
        mask(cv::Rect(marginX, marginY, working.width() - 2 * marginX, working.height() - 2 * marginY))
            .setTo(cv::GC_PR_FGD);
    } else {
        const double scaleX = double(working.width()) / picture.width();
        const double scaleY = double(working.height()) / picture.height();
        Contour scaled;
        for (const QPoint &point : rough)
            scaled.emplace_back(int(std::lround(point.x() * scaleX)), int(std::lround(point.y() * scaleY)));
        cv::fillPoly(mask, std::vector<Contour>{scaled}, cv::Scalar(cv::GC_PR_FGD));
    }
    // GrabCut learns both sides' colours from their samples: without either
    // there is nothing to tell apart.
    const int probable = cv::countNonZero(mask);
    if (probable == 0 || std::size_t(probable) == mask.total())
        return {};

    cv::Mat background, foreground;
    cv::grabCut(colours, mask, cv::Rect(), background, foreground, OutlineDetector::GrabCutRounds,
                cv::GC_INIT_WITH_MASK);
    const cv::Mat figure = (mask == cv::GC_FGD) | (mask == cv::GC_PR_FGD);
    cv::Mat padded = paddedMask(picture.size());
    cv::Mat full = pictureArea(padded);
    if (picture.size() == working) {
        figure.copyTo(full);
    } else {
        // Smoothly back to full size, so the edge does not come back in steps.
        cv::resize(figure, full, full.size(), 0, 0, cv::INTER_LINEAR);
        cv::threshold(full, full, 127, 255, cv::THRESH_BINARY);
    }
    return padded;
}

} // namespace

QSize OutlineDetector::workingSize(QSize picture)
{
    const qint64 pixels = qint64(picture.width()) * picture.height();
    if (pixels <= WorkingPixels)
        return picture;
    const double scale = std::sqrt(double(WorkingPixels) / double(pixels));
    return {std::max(1, int(picture.width() * scale)), std::max(1, int(picture.height() * scale))};
}

OutlineDetector::Result OutlineDetector::detect(const QImage &picture, const QPolygon &rough)
{
    Result result;
    if (picture.isNull())
        return result;
    if (picture.hasAlphaChannel()) {
        const bool argb
            = picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied;
        const QImage converted = argb ? picture : picture.convertToFormat(QImage::Format_ARGB32);
        qint64 opaque = 0;
        cv::Mat mask = opaqueMask(converted, opaque);
        // An alpha channel that leaves every pixel opaque says nothing of the figure.
        if (opaque < qint64(picture.width()) * picture.height()) {
            result.source = Source::Transparency;
            result.outline = largestOutline(mask);
            return result;
        }
    }
    const bool traced = rough.size() >= 3;
    result.source = traced ? Source::RoughOutline : Source::WholePicture;
    cv::Mat figure = grabCutFigure(picture, traced ? rough : QPolygon());
    if (!figure.empty())
        result.outline = largestOutline(figure);
    return result;
}
