// Strokes: the painted pixels fixed to their side, the parts sharing a stroke's colours moved with it, then GrabCut.
#include "strokecorrection.h"

#include "detect/colours.h"
#include "detect/edgesettling.h"
#include "detect/grabcutrounds.h"
#include "detect/grabcutstart.h"
#include "detect/maskoutline.h"

#include <QImage>
#include <QPainter>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

namespace {

using Side = StrokeCorrection::Stroke::Side;

// What the last stroke over a pixel said of it, in the painted map.
enum Painted : uchar {
    Unpainted = 0,
    PaintedFigure = 1,
    PaintedBackground = 2,
};

// How many colours a stroke's pixels are summed up in by k-means: a brush
// dragged over a figure crosses its shading and a seam or two.
constexpr int StrokeColours = 3;
// A pixel shares a stroke's colours when it lies no farther from them than
// StrayReach times as far as StrayShare of the stroke's own pixels stray (at
// least LeastStray, in the compared colours' units, for a stroke of one flat
// colour), and Otsu's threshold over the side it is on puts it with them.
constexpr double StrayShare = 0.9;
constexpr double StrayReach = 2.0;
constexpr double LeastStray = 2.0;

// The strokes painted in their order, the later over the earlier, with a
// round brush along their path; each pixel says what the last stroke over it
// said (Painted), within shown alone.
cv::Mat painted(const QList<StrokeCorrection::Stroke> &strokes, QSize stored, const QRect &shown)
{
    QImage map(stored, QImage::Format_Grayscale8);
    map.fill(Unpainted);
    QPainter painter(&map);
    painter.setClipRect(shown);
    // A path's point is the centre of the pixel it names.
    painter.translate(0.5, 0.5);
    for (const StrokeCorrection::Stroke &stroke : strokes) {
        const int said = stroke.side == Side::Figure ? PaintedFigure : PaintedBackground;
        painter.setPen(QPen(QColor(said, said, said), stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A dab is a point of the round pen: QPainter's own ellipse lies half
        // a pixel low when drawn without smoothing.
        if (stroke.path.size() == 1)
            painter.drawPoint(stroke.path.first());
        else
            painter.drawPolyline(stroke.path);
    }
    painter.end();
    return cv::Mat(map.height(), map.width(), CV_8UC1, map.bits(), std::size_t(map.bytesPerLine())).clone();
}

// Of the pixels in from, those that share the colours of the stroke's pixels
// among them and are joined to the stroke through such pixels; nothing where
// the stroke crosses too few of them to tell its colours, or where its colours
// would take half of from or more. Colours: blurred, as float.
cv::Mat sharingTheStrokesColours(const cv::Mat &colours, const cv::Mat &stroke, const cv::Mat &from)
{
    const cv::Mat crossed = stroke & from;
    const int crossedCount = cv::countNonZero(crossed);
    if (crossedCount < StrokeColours)
        return {};
    const cv::Mat pixels = colours.reshape(1, int(colours.total()));
    const cv::Mat crossedPixels = crossed.reshape(1, int(crossed.total()));
    cv::Mat samples;
    for (int i = 0; i < pixels.rows; ++i) {
        if (crossedPixels.at<uchar>(i))
            samples.push_back(pixels.row(i));
    }
    cv::Mat clusters;
    const cv::Mat centres = Colours::clustered(samples, StrokeColours, clusters);
    cv::Mat unlikeness, nearest;
    cv::batchDistance(pixels, centres, unlikeness, CV_32F, nearest, cv::NORM_L2, 1);
    unlikeness = unlikeness.reshape(1, colours.rows);

    // Otsu's threshold over the pixels in from parts those like the stroke
    // from the unlike, as GrabCut's first guess does with the known
    // background; but no farther than the stroke's own colours stray, so that
    // a part of from near in colour is not taken with it.
    std::vector<float> measured;
    std::vector<float> strayed;
    for (int y = 0; y < from.rows; ++y) {
        for (int x = 0; x < from.cols; ++x) {
            if (from.at<uchar>(y, x))
                measured.push_back(unlikeness.at<float>(y, x));
            if (crossed.at<uchar>(y, x))
                strayed.push_back(unlikeness.at<float>(y, x));
        }
    }
    const auto most = std::max_element(measured.begin(), measured.end());
    if (*most <= 0)
        return {};
    const double parting = Colours::otsuParting(measured, *most);
    const auto farthest = strayed.begin() + std::ptrdiff_t(StrayShare * double(strayed.size() - 1));
    std::nth_element(strayed.begin(), farthest, strayed.end());
    const double threshold = std::min(parting, StrayReach * std::max(double(*farthest), LeastStray));
    const cv::Mat alike = ((unlikeness <= threshold) & from) | crossed;

    // Only the parts the stroke touches: the same colours elsewhere may be
    // where they belong.
    cv::Mat parts;
    const int partCount = cv::connectedComponents(alike, parts, 8, CV_32S);
    std::vector<bool> touched(std::size_t(partCount), false);
    for (int y = 0; y < parts.rows; ++y) {
        for (int x = 0; x < parts.cols; ++x) {
            if (crossed.at<uchar>(y, x))
                touched[std::size_t(parts.at<int>(y, x))] = true;
        }
    }
    cv::Mat joined(alike.size(), CV_8UC1, cv::Scalar(0));
    for (int y = 0; y < parts.rows; ++y) {
        for (int x = 0; x < parts.cols; ++x) {
            const int part = parts.at<int>(y, x);
            if (part != 0 && touched[std::size_t(part)])
                joined.at<uchar>(y, x) = 255;
        }
    }
    // Colours found over half of what the stroke takes from are that side's
    // own: the stroke moves the pixels it paints and no others.
    if (2 * cv::countNonZero(joined) >= int(measured.size()))
        return {};
    return joined;
}

// GrabCut's starting labels on the working copy from a figure already found at
// the stored image's size: its pixels probably figure, the rest probably
// background; what may not be figure (beyond the shown picture or the traced
// points rough, already on the copy's scale) background for sure.
cv::Mat labelsFrom(const cv::Mat &figure, const GrabCutRounds::Picture &seen, const MaskOutline::Contour &rough)
{
    cv::Mat onCopy;
    cv::resize(figure, onCopy, seen.colours.size(), 0, 0, cv::INTER_NEAREST);
    cv::Mat labels(seen.colours.size(), CV_8UC1, cv::Scalar(cv::GC_BGD));
    cv::Mat mayBeFigure(labels.size(), CV_8UC1, cv::Scalar(0));
    mayBeFigure(seen.shown).setTo(255);
    if (!rough.empty()) {
        cv::Mat enclosed(labels.size(), CV_8UC1, cv::Scalar(0));
        cv::fillPoly(enclosed, std::vector<MaskOutline::Contour>{rough}, cv::Scalar(255));
        mayBeFigure &= enclosed;
    }
    labels.setTo(cv::GC_PR_BGD, mayBeFigure);
    labels.setTo(cv::GC_PR_FGD, onCopy & mayBeFigure);
    return labels;
}

} // namespace

void StrokeCorrection::fixPainted(cv::Mat &figure, const QList<Stroke> &strokes, const QRect &shown)
{
    const cv::Mat map = painted(strokes, QSize(figure.cols, figure.rows), shown);
    figure.setTo(255, map == PaintedFigure);
    figure.setTo(0, map == PaintedBackground);
}

cv::Mat StrokeCorrection::figure(const QImage &stored, const QRect &shown, const QPolygon &rough, const cv::Mat &found,
                                 const QList<Stroke> &strokes, int &rounds)
{
    const GrabCutRounds::Picture seen = GrabCutRounds::picture(stored, shown);
    const MaskOutline::Contour traced = MaskOutline::contourOf(rough, seen.scaleX, seen.scaleY);
    cv::Mat labels = found.empty()
        ? GrabCutStart::labels(seen.colours, seen.shown, traced, GrabCutStart::FirstGuess::UnlikeTheBackground)
        : labelsFrom(found, seen, traced);
    const cv::Mat storedMap = painted(strokes, stored.size(), shown);
    cv::Mat map;
    cv::resize(storedMap, map, seen.colours.size(), 0, 0, cv::INTER_NEAREST);
    cv::Mat smooth;
    // Grain would make the stroke's colours stray from the parts it crosses.
    cv::GaussianBlur(seen.colours, smooth, cv::Size(5, 5), 0);
    smooth.convertTo(smooth, CV_32FC3);

    // The current figure, and what may yet be figure but is not.
    const cv::Mat leaving = sharingTheStrokesColours(smooth, map == PaintedBackground, (labels & 1) != 0);
    const cv::Mat coming = sharingTheStrokesColours(smooth, map == PaintedFigure, labels == cv::GC_PR_BGD);
    if (!leaving.empty())
        labels.setTo(cv::GC_PR_BGD, leaving);
    if (!coming.empty())
        labels.setTo(cv::GC_PR_FGD, coming);
    labels.setTo(cv::GC_FGD, map == PaintedFigure);
    labels.setTo(cv::GC_BGD, map == PaintedBackground);

    cv::Mat corrected = GrabCutRounds::figure(seen, labels, rounds);
    if (corrected.empty())
        return corrected;
    EdgeSettling::settleHalfway(seen.storedColours(), corrected);
    corrected.setTo(255, storedMap == PaintedFigure);
    corrected.setTo(0, storedMap == PaintedBackground);
    return corrected;
}
