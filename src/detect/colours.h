// The picture's colours as OpenCV takes them: the network's view and the Lab colours compared.
#pragma once

#include <QImage>

#include <opencv2/core.hpp>

#include <vector>

namespace Colours {

// An OpenCV view of an 8-bit RGB picture, sharing its pixels: GrabCut and the
// network tell colours apart whatever order their channels come in.
cv::Mat view(QImage &rgb);

// The colours GrabCut and edge settling tell figure from background by: Lab,
// its lightness weighed less than its hue.
cv::Mat compared(QImage &rgb);

// The centres, one a row, of the count clusters k-means sums samples (one
// colour a row, float) up in; clusters: each sample's. The same samples give
// the same clusters whatever ran before.
cv::Mat clustered(const cv::Mat &samples, int count, cv::Mat &clusters);

// The distance that Otsu's threshold puts between the near and the far among
// distances (from some colours), read on 256 levels up to most: those farther
// than most count as most.
double otsuParting(const std::vector<float> &distances, double most);

} // namespace Colours
