// GrabCut's rounds: on a working copy until its labels settle, its figure then brought back to the picture's size.
#pragma once

#include "creator/outlinedetection.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <opencv2/core.hpp>

namespace GrabCutRounds {

// GrabCut runs on a copy of at most about this many pixels, so that its time
// does not grow with the canvas. The largest canvas a 1080-pixel screen holds,
// whole, took GrabCut up to four seconds on a low-grain photo.
inline constexpr qint64 WorkingPixels = 120'000;
// GrabCut goes on round by round until no pixel changes sides; a figure whose
// edge keeps wavering stops here. Pictures that settle at all did so within
// five rounds; more only cost time.
inline constexpr int MostRounds = 5;

// The size of the working copy of a picture of this size.
QSize workingSize(QSize picture);

// The stored image as GrabCut sees it, made once for all its starts, which only
// read it.
struct Picture
{
    cv::Mat colours; // of the working copy
    cv::Mat fullColours; // of the stored image itself, where the working copy is smaller
    double scaleX = 1.0; // from the stored image to the working copy
    double scaleY = 1.0;
    cv::Rect shown; // where the picture lies on the working copy

    // The colours at the stored image's own size.
    const cv::Mat &storedColours() const { return fullColours.empty() ? colours : fullColours; }
};

// shown: where the picture lies on the stored image. To be made in the calling
// thread: OpenCV fills its Lab tables on their first use without a lock.
Picture picture(const QImage &stored, const QRect &shown);

// 255 where GrabCut finds the figure from these starting labels of the working
// copy, at the stored image's size; nothing when it finds none.
// rounds: how many it ran on the working copy.
cv::Mat figure(const Picture &seen, cv::Mat labels, int &rounds);

} // namespace GrabCutRounds
