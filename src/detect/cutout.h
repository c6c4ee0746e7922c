// A cut-out's figure: one pass over the shown alpha channel tells a cut-out and marks its opaque part.
#pragma once

#include <QImage>

#include <opencv2/core.hpp>

#include <optional>

namespace CutOut {

// 255 where the shown part of picture (its top-left at the stored image's,
// within the stored image) is at least half opaque, in a mask of the stored
// image's size: beyond the picture the stored image shows the canvas, no
// figure. Nothing when the picture is no cut-out: without an alpha channel, or
// with every shown pixel opaque, its transparency says nothing of the figure.
std::optional<cv::Mat> opaquePart(const QImage &picture, const QRect &shown, QSize stored);

} // namespace CutOut
