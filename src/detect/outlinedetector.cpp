#include "outlinedetector.h"

#include "detect/salientnetwork.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <future>
#include <vector>

namespace {

using Contour = std::vector<cv::Point>;

constexpr int OpaqueAlpha = 128;
// The outline follows the figure's own edge, and is simplified only where that
// takes more points than the list holds, from this tolerance up: even a chord
// half a pixel off cuts into every rounded part of the edge, which cost a small
// figure with thin parts a fortieth of it.
constexpr double CoarsestNeeded = 0.5; // pixels
constexpr int SmallestRegionPercent = 1;
// How far, in pixels, the last round on the picture itself may move the edge
// found on GrabCut's working copy.
constexpr int EdgeBand = 2;
// Without traced points, how wide a strip along the picture's sides is taken
// for background, in pixels of GrabCut's working copy.
constexpr int SideStrip = 2;
// How many colours the known background is summed up in, and from how many of
// its pixels at most.
constexpr int BackgroundColours = 8;
constexpr int MostBackgroundSamples = 20'000;
// A colour that makes up less than this share of the known background (a few
// fallen leaves, a crack in a wall) says little of what the background looks
// like, and a figure of that colour would be taken for background wholesale:
// the background is judged by its other colours.
constexpr double LeastColourShare = 0.25 / BackgroundColours;
// How near the known background's colours, as a share of the distance that
// parts the like from the unlike, a pixel is background for sure.
constexpr double SureBackgroundShare = 0.5;
// Shading and a cast shadow change mostly a surface's lightness, while the edge
// between a figure and its scene most often changes its hue as well: GrabCut
// weighs lightness at half.
constexpr double LightnessWeight = 0.5;
// How far from GrabCut's edge, in pixels, a soft edge's blend may reach, and
// how far around a pixel there the colours on either side are taken from.
constexpr int BlendWidth = 1;
constexpr int NeighbourhoodReach = 4;
// Each step of settling a soft edge moves it by a pixel at most; past the
// third, none changed a test picture's answer by more than a thousandth.
constexpr int MostSettlingSteps = 3;
// The user clicks a few pixels outside the figure all round it, so an answer
// that lost a part they went round leaves the clicks there far outside it.
// Two answers that both found the whole figure leave the farthest click alike
// to within a tenth; one that lost a part, a third farther or more.
constexpr double ClearlyFarther = 1.25;

bool stopped(const OutlineDetection::StopRequested &stopRequested)
{
    return stopRequested && stopRequested();
}

// An OpenCV view of an 8-bit RGB picture, sharing its pixels: GrabCut and the
// network tell colours apart whatever order their channels come in.
cv::Mat colourView(QImage &rgb)
{
    return cv::Mat(rgb.height(), rgb.width(), CV_8UC3, rgb.bits(), std::size_t(rgb.bytesPerLine()));
}

// The colours GrabCut tells figure from background by: Lab, its lightness
// weighed less than its hue.
cv::Mat grabCutColours(QImage &rgb)
{
    cv::Mat lab;
    cv::cvtColor(colourView(rgb), lab, cv::COLOR_RGB2Lab);
    cv::multiply(lab, cv::Scalar(LightnessWeight, 1, 1), lab);
    return lab;
}

// 255 where the shown part of the picture is opaque, in one pass over its alpha
// channel; beyond the picture the stored image shows the canvas, no figure.
cv::Mat opaqueMask(const QImage &shown, QSize stored, qint64 &opaque)
{
    cv::Mat mask(stored.height(), stored.width(), CV_8UC1, cv::Scalar(0));
    opaque = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        uchar *out = mask.ptr<uchar>(y);
        int row = 0;
        for (int x = 0; x < shown.width(); ++x) {
            const bool isOpaque = qAlpha(in[x]) >= OpaqueAlpha;
            out[x] = isOpaque ? 255 : 0;
            row += isOpaque;
        }
        opaque += row;
    }
    return mask;
}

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

// The outer edge of the largest region of a mask, along the sides of its
// pixels, or nothing when that region is too small to be a figure. The figure
// window's cut takes a pixel when its top-left corner lies inside the outline,
// the left and top edges included and the right and bottom ones not, so an
// outline along the pixels' sides cuts exactly the region's pixels.
QPolygon largestOutline(const cv::Mat &mask)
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
    const Contour corners = pixelCorners(*largest);
    Contour simplified = corners;
    // A ragged edge can need more points than the list holds: coarser until it fits.
    for (double tolerance = CoarsestNeeded; simplified.size() > std::size_t(OutlineDetector::MaxPoints);
         tolerance *= 1.5)
        cv::approxPolyDP(corners, simplified, tolerance, true);
    if (simplified.size() < 3)
        return {};
    QPolygon outline;
    outline.reserve(qsizetype(simplified.size()));
    for (const cv::Point &point : simplified)
        outline << QPoint(point.x, point.y);
    return outline;
}

cv::Point scaledPoint(QPoint point, double scaleX, double scaleY)
{
    return {int(std::lround(point.x() * scaleX)), int(std::lround(point.y() * scaleY))};
}

// Points of the picture as an OpenCV contour, on a copy of the picture scaled
// by scaleX and scaleY.
Contour contourOf(const QPolygon &polygon, double scaleX = 1.0, double scaleY = 1.0)
{
    Contour points;
    points.reserve(std::size_t(polygon.size()));
    for (const QPoint &point : polygon)
        points.push_back(scaledPoint(point, scaleX, scaleY));
    return points;
}

// How far the traced point farthest outside an outline lies from it, in
// pixels; those inside it count as none.
double farthestTracedPoint(const QPolygon &outline, const QPolygon &rough)
{
    const Contour contour = contourOf(outline);
    double farthest = 0;
    for (const QPoint &point : rough)
        farthest = std::max(farthest, -cv::pointPolygonTest(contour, cv::Point2f(float(point.x()), float(point.y())), true));
    return farthest;
}

// Of two outlines found within the traced points, whether the second is to be
// kept over the first, the one preferred: only when the first lost a part the
// user went round and the second did not. An outline that took in some of the
// scene the clicks enclose comes as near them as the figure's own would.
bool keepsWhatTheOtherLost(const QPolygon &preferred, const QPolygon &other, const QPolygon &rough)
{
    if (other.isEmpty())
        return false;
    if (preferred.isEmpty())
        return true;
    return farthestTracedPoint(preferred, rough) > ClearlyFarther * farthestTracedPoint(other, rough);
}

// GrabCut's colour models of the background and the figure.
struct ColourModels
{
    cv::Mat background;
    cv::Mat foreground;
};

// GrabCut one round at a time, until a round moves no pixel from one side to the
// other: a fixed count of rounds can stop while whole patches of background are
// still changing sides, and then a shift of the rough outline by a pixel or two
// changes the answer. Returns the rounds it ran, none when stopped.
int settleGrabCut(const cv::Mat &colours, cv::Mat &mask, ColourModels &models,
                  const OutlineDetection::StopRequested &stopRequested)
{
    // GrabCut's first colour models come from k-means on the thread's random
    // numbers: starting them alike each time gives a picture the same outline
    // whatever ran on the thread before.
    cv::theRNG() = cv::RNG();
    cv::Mat previous;
    // The colour models first, on their own: the longest step, and no round yet.
    cv::grabCut(colours, mask, cv::Rect(), models.background, models.foreground, 0, cv::GC_INIT_WITH_MASK);
    int rounds = 0;
    while (rounds < OutlineDetector::MostGrabCutRounds) {
        if (stopped(stopRequested))
            return 0;
        mask.copyTo(previous);
        // Each round starts from the colour models the previous one left.
        cv::grabCut(colours, mask, cv::Rect(), models.background, models.foreground, 1, cv::GC_EVAL);
        ++rounds;
        if (rounds > 1 && cv::countNonZero(mask != previous) == 0)
            break;
    }
    return stopped(stopRequested) ? 0 : rounds;
}

// Brought back from the working copy, the figure's edge is only as fine as the
// copy's pixels, and a thin part loses or gains a pixel along each side. One
// more round of GrabCut on the picture itself, free only within a couple of
// pixels of that edge and with the colour models the copy settled on, puts the
// edge back on the picture's own pixels. figure: 255 where the figure is, at
// the picture's size, written in place; certainBackground: 255 where no round
// may find figure.
void refineEdge(const cv::Mat &colours, cv::Mat &figure, const cv::Mat &certainBackground, ColourModels &models)
{
    const cv::Mat band = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * EdgeBand + 1, 2 * EdgeBand + 1));
    cv::Mat grown, shrunk;
    cv::dilate(figure, grown, band);
    cv::erode(figure, shrunk, band);
    cv::Mat mask(figure.size(), CV_8UC1, cv::Scalar(cv::GC_BGD));
    mask.setTo(cv::GC_PR_BGD, grown);
    mask.setTo(cv::GC_PR_FGD, figure);
    mask.setTo(cv::GC_FGD, shrunk);
    mask.setTo(cv::GC_BGD, certainBackground);
    cv::grabCut(colours, mask, cv::Rect(), models.background, models.foreground, 1, cv::GC_EVAL);
    const cv::Mat refined = (mask == cv::GC_FGD) | (mask == cv::GC_PR_FGD);
    refined.copyTo(figure);
}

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

    const int known = cv::countNonZero(labels == cv::GC_BGD);
    if (known < BackgroundColours)
        return;
    const int stride = std::max(1, known / MostBackgroundSamples);
    cv::Mat samples;
    for (int i = 0, seen = 0; i < pixels.rows; ++i) {
        if (labels.at<uchar>(i) == cv::GC_BGD && seen++ % stride == 0)
            samples.push_back(pixels.row(i));
    }
    cv::theRNG() = cv::RNG();
    cv::Mat clusters, centres;
    cv::kmeans(samples, BackgroundColours, clusters,
               cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.5), 1, cv::KMEANS_PP_CENTERS,
               centres);
    const cv::Mat backgroundColours = commonColours(centres, clusters);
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
    // Scaled to the candidates' range; the background's farthest strays saturate.
    cv::Mat levels, parted;
    cv::Mat(measured).convertTo(levels, CV_8U, 255.0 / most);
    const double threshold = cv::threshold(levels, parted, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU) * most / 255;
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

// One step of settleEdgeHalfway() on the smoothed colours; returns how many
// pixels changed sides.
int settleEdgeOnce(const cv::Mat &smooth, cv::Mat &figure)
{
    const auto disc = [](int radius) {
        return cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * radius + 1, 2 * radius + 1));
    };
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

// A photo's edge is seldom sharp: across it the colours blend from the
// figure's into the background's over a pixel or two, and GrabCut, whose model
// of the figure's colours has learnt those blends too, takes them all for
// figure. The figure ends where the blend is half way: a pixel at the edge is
// figure when its colour is nearer the figure's close by than the background's.
// A step moves the edge by a pixel at most, and a blend wider than that, as
// a JPEG's colours leave around a thin part, takes another step from where the
// last one ended, until the edge stays. figure: 255 where the figure is,
// written in place.
void settleEdgeHalfway(const cv::Mat &colours, cv::Mat &figure)
{
    cv::Mat smooth;
    // Grain would decide single pixels either way.
    cv::GaussianBlur(colours, smooth, cv::Size(3, 3), 0);
    smooth.convertTo(smooth, CV_32FC3);
    for (int step = 0; step < MostSettlingSteps; ++step) {
        if (settleEdgeOnce(smooth, figure) == 0)
            break;
    }
}

// How GrabCut's first guess of the figure is made, within what may be figure.
enum class FirstGuess {
    // All of it is probably figure.
    AllOfIt,
    // What looks like the known background is probably or surely background.
    UnlikeTheBackground,
};

// The stored image as GrabCut sees it, made once for all its starts, which only
// read it.
struct GrabCutPicture
{
    cv::Mat colours; // of the working copy
    cv::Mat fullColours; // of the stored image itself, where the working copy is smaller
    double scaleX = 1.0; // from the stored image to the working copy
    double scaleY = 1.0;
    cv::Rect shown; // where the picture lies on the working copy
};

// shown: where the picture lies on the stored image; the canvas around it is no figure.
GrabCutPicture grabCutPicture(const QImage &stored, const QRect &shown)
{
    GrabCutPicture picture;
    const QSize working = OutlineDetector::workingSize(stored.size());
    // Nearest pixels rather than averages: GrabCut tells figure from background
    // better by their grain than by the broad shading an average leaves.
    QImage copy = stored.size() == working
        ? stored.convertToFormat(QImage::Format_RGB888)
        : stored.scaled(working, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB888);
    picture.colours = grabCutColours(copy);
    if (stored.size() != working) {
        QImage fullCopy = stored.convertToFormat(QImage::Format_RGB888);
        picture.fullColours = grabCutColours(fullCopy);
    }
    picture.scaleX = double(working.width()) / stored.width();
    picture.scaleY = double(working.height()) / stored.height();
    picture.shown = cv::Rect(scaledPoint(shown.topLeft(), picture.scaleX, picture.scaleY),
                             scaledPoint(shown.bottomRight() + QPoint(1, 1), picture.scaleX, picture.scaleY));
    return picture;
}

// 255 where GrabCut finds the figure, at the stored image's size; nothing when
// it finds none or is stopped. rounds: how many it ran on the working copy.
cv::Mat grabCutFigure(const GrabCutPicture &seen, const QPolygon &rough, FirstGuess guess,
                      const OutlineDetection::StopRequested &stopRequested, int &rounds)
{
    const cv::Mat &colours = seen.colours;
    const cv::Rect &picture = seen.shown;
    // What may be figure: within the traced points, or else all but a strip
    // along the picture's sides.
    cv::Mat mask(colours.size(), CV_8UC1, cv::Scalar(cv::GC_BGD));
    if (rough.isEmpty()) {
        const cv::Rect inner(picture.x + SideStrip, picture.y + SideStrip, picture.width - 2 * SideStrip,
                             picture.height - 2 * SideStrip);
        if (!inner.empty())
            mask(inner).setTo(cv::GC_PR_FGD);
    } else {
        cv::fillPoly(mask, std::vector<Contour>{contourOf(rough, seen.scaleX, seen.scaleY)},
                     cv::Scalar(cv::GC_PR_FGD));
        cv::Mat beyond(mask.size(), CV_8UC1, cv::Scalar(255));
        beyond(picture).setTo(0);
        mask.setTo(cv::GC_BGD, beyond);
    }
    if (guess == FirstGuess::UnlikeTheBackground) {
        cv::Mat shownMask = mask(picture);
        markWhatLooksLikeBackground(colours(picture), shownMask);
    }
    // GrabCut learns both sides' colours from their samples: without either
    // there is nothing to tell apart. The figure's marks are the odd ones.
    const int figureSide = cv::countNonZero(mask & 1);
    if (figureSide == 0 || std::size_t(figureSide) == mask.total())
        return {};
    ColourModels models;
    rounds = settleGrabCut(colours, mask, models, stopRequested);
    if (rounds == 0)
        return {};

    cv::Mat figure = (mask == cv::GC_FGD) | (mask == cv::GC_PR_FGD);
    if (seen.fullColours.empty()) {
        settleEdgeHalfway(colours, figure);
        return figure;
    }
    // Smoothly back to full size, so the edge does not come back in steps.
    cv::Mat full;
    cv::resize(figure, full, seen.fullColours.size(), 0, 0, cv::INTER_LINEAR);
    cv::threshold(full, full, 127, 255, cv::THRESH_BINARY);
    if (stopped(stopRequested))
        return {};
    cv::Mat certainBackground;
    cv::resize(mask == cv::GC_BGD, certainBackground, full.size(), 0, 0, cv::INTER_NEAREST);
    refineEdge(seen.fullColours, full, certainBackground, models);
    settleEdgeHalfway(seen.fullColours, full);
    return full;
}

struct GrabCutAnswer
{
    QPolygon outline;
    int rounds = 0; // on the working copy
};

GrabCutAnswer grabCutOutline(const GrabCutPicture &seen, const QPolygon &rough, FirstGuess guess,
                             const OutlineDetection::StopRequested &stopRequested)
{
    GrabCutAnswer answer;
    const cv::Mat figure = grabCutFigure(seen, rough, guess, stopRequested, answer.rounds);
    if (!figure.empty())
        answer.outline = largestOutline(figure);
    return answer;
}

// GrabCut's outline of the figure in the shown picture. Its first guess marks
// what looks like the known background, so that its first colour model of the
// figure comes from the figure's own colours: without traced points nearly the
// whole picture may be figure, and most of it is scene. Within traced points
// that marking can also take a part of a figure of many colours that comes
// near the scene's (jeans before a teal fence) for background, never won back;
// GrabCut then starts again from all the clicks enclose, and that answer is
// kept where it reaches a part the first one lost.
GrabCutAnswer grabCutOutline(const QImage &stored, const QRect &shown, const QPolygon &rough,
                             const OutlineDetection::StopRequested &stopRequested)
{
    // The colours first, in this thread: OpenCV fills its Lab tables on their
    // first use without a lock.
    const GrabCutPicture seen = grabCutPicture(stored, shown);
    if (rough.isEmpty())
        return grabCutOutline(seen, rough, FirstGuess::UnlikeTheBackground, stopRequested);
    // Neither start needs the other: the second runs beside the first, so that
    // the press takes little longer than one of them.
    std::future<GrabCutAnswer> fromAllEnclosed = std::async(std::launch::async, [&] {
        return grabCutOutline(seen, rough, FirstGuess::AllOfIt, stopRequested);
    });
    const GrabCutAnswer unlikeTheBackground =
        grabCutOutline(seen, rough, FirstGuess::UnlikeTheBackground, stopRequested);
    const GrabCutAnswer allEnclosed = fromAllEnclosed.get();
    return keepsWhatTheOtherLost(unlikeTheBackground.outline, allEnclosed.outline, rough) ? allEnclosed
                                                                                          : unlikeTheBackground;
}

// The part of the shown picture the network looks at: around the traced points
// when there are any, and a quarter of their extent beyond them. Shown the
// whole picture, the network can take shapes that touch the figure in its
// colours for part of it; shown what the user marked, at a finer scale, it
// tells them apart. It needs some of the figure's surroundings all the same:
// cut close to a figure that filled the view, it found no figure at all.
QRect networkView(const QRect &shown, const QPolygon &rough)
{
    if (rough.isEmpty())
        return shown;
    const QRect bounds = rough.boundingRect();
    const int marginX = bounds.width() / 4;
    const int marginY = bounds.height() / 4;
    return bounds.adjusted(-marginX, -marginY, marginX, marginY) & shown;
}

// The network's mask of the shown picture, in a mask of the stored image;
// within the traced points when there are any.
cv::Mat networkFigure(const QImage &stored, const QRect &shown, const QPolygon &rough, SalientNetwork &network,
                      const OutlineDetection::StopRequested &stopRequested)
{
    const QRect view = networkView(shown, rough);
    if (view.isEmpty() || stopped(stopRequested))
        return {};
    QImage copy = stored.copy(view).convertToFormat(QImage::Format_RGB888);
    cv::Mat figure = network.mask(colourView(copy));
    // The pass itself cannot be stopped; its answer still can be dropped.
    if (figure.empty() || stopped(stopRequested))
        return {};
    // The network's mask comes back from its own scale, cut where it is half
    // sure, and that cut can lie a pixel or two either side of the figure's
    // edge: the edge settles where the colours blend half way, as GrabCut's does.
    settleEdgeHalfway(grabCutColours(copy), figure);
    cv::Mat whole(stored.height(), stored.width(), CV_8UC1, cv::Scalar(0));
    figure.copyTo(whole(cv::Rect(view.x(), view.y(), view.width(), view.height())));
    if (!rough.isEmpty()) {
        cv::Mat within(whole.size(), CV_8UC1, cv::Scalar(0));
        cv::fillPoly(within, std::vector<Contour>{contourOf(rough)}, cv::Scalar(255));
        whole &= within;
    }
    return whole;
}

} // namespace

bool OutlineDetector::looksAtColours(const Request &request)
{
    const QRect shownArea = request.picture.rect() & request.stored.rect();
    if (request.stored.isNull() || shownArea.isEmpty())
        return false;
    if (!request.picture.hasAlphaChannel())
        return true;
    const QImage shown = request.picture.copy(shownArea).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        if (std::any_of(line, line + shown.width(), [](QRgb pixel) { return qAlpha(pixel) < OpaqueAlpha; }))
            return false;
    }
    return true;
}

QSize OutlineDetector::workingSize(QSize picture)
{
    const qint64 pixels = qint64(picture.width()) * picture.height();
    if (pixels <= WorkingPixels)
        return picture;
    const double scale = std::sqrt(double(WorkingPixels) / double(pixels));
    return {std::max(1, int(picture.width() * scale)), std::max(1, int(picture.height() * scale))};
}

OutlineDetector::Result OutlineDetector::detect(const Request &request,
                                                const OutlineDetection::StopRequested &stopRequested,
                                                SalientNetwork *network)
{
    Result result;
    const QImage &stored = request.stored;
    if (stored.isNull() || request.picture.isNull())
        return result;
    const QRect shownArea = request.picture.rect() & stored.rect();
    if (shownArea.isEmpty())
        return result;
    if (request.picture.hasAlphaChannel()) {
        const QImage shown = request.picture.copy(shownArea).convertToFormat(QImage::Format_ARGB32);
        qint64 opaque = 0;
        cv::Mat mask = opaqueMask(shown, stored.size(), opaque);
        // An alpha channel that leaves every shown pixel opaque says nothing of the figure.
        if (opaque < qint64(shownArea.width()) * shownArea.height()) {
            result.source = Source::Transparency;
            result.outline = largestOutline(mask);
            return result;
        }
    }
    const bool traced = request.rough.size() >= 3;
    const QPolygon rough = traced ? request.rough : QPolygon();
    QPolygon networkOutline;
    if (network && network->isReady()) {
        const cv::Mat figure = networkFigure(stored, shownArea, rough, *network, stopRequested);
        if (!figure.empty())
            networkOutline = largestOutline(figure);
        if (stopped(stopRequested))
            return result;
        // Without traced points nothing tells whether the network lost a part,
        // and GrabCut, which loses more, answers only where the network sees no
        // figure (it can miss a small one on a tall canvas).
        if (!networkOutline.isEmpty() && !traced) {
            result.source = Source::Network;
            result.outline = networkOutline;
            return result;
        }
    }
    const GrabCutAnswer grabCut = grabCutOutline(stored, shownArea, rough, stopRequested);
    // The network can find the figure's head or pot alone, where the user went
    // round its stem and leaves as well; GrabCut, looking at colours, may not.
    if (!networkOutline.isEmpty() && !keepsWhatTheOtherLost(networkOutline, grabCut.outline, rough)) {
        result.source = Source::Network;
        result.outline = networkOutline;
        return result;
    }
    result.source = traced ? Source::RoughOutline : Source::WholePicture;
    result.outline = grabCut.outline;
    result.grabCutRounds = grabCut.rounds;
    return result;
}
