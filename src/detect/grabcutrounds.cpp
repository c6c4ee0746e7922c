// GrabCut's rounds: on a working copy until its labels settle, then one more on the full picture along the edge.
#include "grabcutrounds.h"

#include "detect/colours.h"
#include "detect/maskoutline.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

// How far, in pixels, the round on the picture itself may move the edge found
// on the working copy.
constexpr int RefinementReach = 2;

// GrabCut's colour models of the background and the figure.
struct ColourModels
{
    cv::Mat background;
    cv::Mat foreground;
};

// GrabCut one round at a time, until a round moves no pixel from one side to the
// other: a fixed count of rounds can stop while whole patches of background are
// still changing sides, and then a shift of the rough outline by a pixel or two
// changes the answer. Returns the rounds it ran.
int settle(const cv::Mat &colours, cv::Mat &labels, ColourModels &models)
{
    // GrabCut's first colour models come from k-means on the thread's random
    // numbers: starting them alike each time gives a picture the same outline
    // whatever ran on the thread before.
    cv::theRNG() = cv::RNG();
    cv::Mat previous;
    // The colour models first, on their own: the longest step, and no round yet.
    cv::grabCut(colours, labels, cv::Rect(), models.background, models.foreground, 0, cv::GC_INIT_WITH_MASK);
    int rounds = 0;
    while (rounds < GrabCutRounds::MostRounds) {
        labels.copyTo(previous);
        // Each round starts from the colour models the previous one left.
        cv::grabCut(colours, labels, cv::Rect(), models.background, models.foreground, 1, cv::GC_EVAL);
        ++rounds;
        if (rounds > 1 && cv::countNonZero(labels != previous) == 0)
            break;
    }
    return rounds;
}

// Brought back from the working copy, the figure's edge is only as fine as the
// copy's pixels, and a thin part loses or gains a pixel along each side. One
// more round of GrabCut on the picture itself, free only within RefinementReach
// pixels of that edge and with the colour models the copy settled on, puts the
// edge back on the picture's own pixels. figure: 255 where the figure is, at
// the picture's size, written in place; certainBackground: 255 where no round
// may find figure.
void refineEdge(const cv::Mat &colours, cv::Mat &figure, const cv::Mat &certainBackground, ColourModels &models)
{
    const cv::Size reach(2 * RefinementReach + 1, 2 * RefinementReach + 1);
    const cv::Mat band = cv::getStructuringElement(cv::MORPH_ELLIPSE, reach);
    cv::Mat grown, shrunk;
    cv::dilate(figure, grown, band);
    cv::erode(figure, shrunk, band);
    cv::Mat labels(figure.size(), CV_8UC1, cv::Scalar(cv::GC_BGD));
    labels.setTo(cv::GC_PR_BGD, grown);
    labels.setTo(cv::GC_PR_FGD, figure);
    labels.setTo(cv::GC_FGD, shrunk);
    labels.setTo(cv::GC_BGD, certainBackground);
    cv::grabCut(colours, labels, cv::Rect(), models.background, models.foreground, 1, cv::GC_EVAL);
    const cv::Mat refined = (labels == cv::GC_FGD) | (labels == cv::GC_PR_FGD);
    refined.copyTo(figure);
}

} // namespace

QSize GrabCutRounds::workingSize(QSize picture)
{
    const qint64 pixels = qint64(picture.width()) * picture.height();
    if (pixels <= WorkingPixels)
        return picture;
    const double scale = std::sqrt(double(WorkingPixels) / double(pixels));
    return {std::max(1, int(picture.width() * scale)), std::max(1, int(picture.height() * scale))};
}

GrabCutRounds::Picture GrabCutRounds::picture(const QImage &stored, const QRect &shown)
{
    Picture picture;
    const QSize working = workingSize(stored.size());
    // Nearest pixels rather than averages: GrabCut tells figure from background
    // better by their grain than by the broad shading an average leaves.
    QImage copy = stored.size() == working
        ? stored.convertToFormat(QImage::Format_RGB888)
        : stored.scaled(working, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB888);
    picture.colours = Colours::compared(copy);
    if (stored.size() != working) {
        QImage fullCopy = stored.convertToFormat(QImage::Format_RGB888);
        picture.fullColours = Colours::compared(fullCopy);
    }
    picture.scaleX = double(working.width()) / stored.width();
    picture.scaleY = double(working.height()) / stored.height();
    const auto scaled = [&](QPoint point) { return MaskOutline::scaledPoint(point, picture.scaleX, picture.scaleY); };
    picture.shown = cv::Rect(scaled(shown.topLeft()), scaled(shown.bottomRight() + QPoint(1, 1)));
    return picture;
}

cv::Mat GrabCutRounds::figure(const Picture &seen, cv::Mat labels, int &rounds)
{
    // GrabCut learns both sides' colours from their samples: without either
    // there is nothing to tell apart. The figure's labels are the odd ones.
    const int figureSide = cv::countNonZero(labels & 1);
    if (figureSide == 0 || std::size_t(figureSide) == labels.total())
        return {};
    ColourModels models;
    rounds = settle(seen.colours, labels, models);
    if (rounds == 0)
        return {};
    cv::Mat figure = (labels == cv::GC_FGD) | (labels == cv::GC_PR_FGD);
    if (seen.fullColours.empty())
        return figure;
    // Smoothly back to full size, so the edge does not come back in steps.
    cv::Mat full;
    cv::resize(figure, full, seen.fullColours.size(), 0, 0, cv::INTER_LINEAR);
    cv::threshold(full, full, 127, 255, cv::THRESH_BINARY);
    cv::Mat certainBackground;
    cv::resize(labels == cv::GC_BGD, certainBackground, full.size(), 0, 0, cv::INTER_NEAREST);
    refineEdge(seen.fullColours, full, certainBackground, models);
    return full;
}
