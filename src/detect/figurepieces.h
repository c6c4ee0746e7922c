// Which parts of a figure mask a person sees: its pieces and holes, specks dropped.
#pragma once

#include <opencv2/core.hpp>

namespace FigurePieces {

// The mask with the specks a person would not see left out: pieces far
// smaller than the largest taken away, holes far smaller than it filled; a
// wheel's openings, a handle's and a ball beside a dog stay. Empty when even
// the largest piece is too small to be a figure.
cv::Mat seen(const cv::Mat &mask);

} // namespace FigurePieces
