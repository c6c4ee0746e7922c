// GrabCut's rounds: on a working copy until its labels settle, its figure then brought back to the picture's size.
#include "grabcutrounds.h"

#include "detect/colours.h"
#include "detect/maskoutline.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

// GrabCut one round at a time, until a round moves no pixel from one side to the
// other: a fixed count of rounds can stop while whole patches of background are
// still changing sides, and then a shift of the rough outline by a pixel or two
// changes the answer. Returns the rounds it ran.
int settle(const cv::Mat &colours, cv::Mat &labels)
{
    // GrabCut's first colour models come from k-means on the thread's random
    // numbers: starting them alike each time gives a picture the same outline
    // whatever ran on the thread before.
    cv::theRNG() = cv::RNG();
    cv::Mat background, foreground; // GrabCut's colour models of the two sides
    cv::Mat previous;
    // The colour models first, on their own: the longest step, and no round yet.
    cv::grabCut(colours, labels, cv::Rect(), background, foreground, 0, cv::GC_INIT_WITH_MASK);
    int rounds = 0;
    while (rounds < GrabCutRounds::MostRounds) {
        labels.copyTo(previous);
        // Each round starts from the colour models the previous one left.
        cv::grabCut(colours, labels, cv::Rect(), background, foreground, 1, cv::GC_EVAL);
        ++rounds;
        if (rounds > 1 && cv::countNonZero(labels != previous) == 0)
            break;
    }
    return rounds;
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
    rounds = settle(seen.colours, labels);
    cv::Mat figure = (labels == cv::GC_FGD) | (labels == cv::GC_PR_FGD);
    if (seen.fullColours.empty())
        return figure;
    // Smoothly back to full size, so the edge does not come back in steps; edge
    // settling then puts it on the picture's own pixels.
    cv::Mat full;
    cv::resize(figure, full, seen.fullColours.size(), 0, 0, cv::INTER_LINEAR);
    cv::threshold(full, full, 127, 255, cv::THRESH_BINARY);
    return full;
}
