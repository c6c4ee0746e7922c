// The picture's colours as OpenCV takes them: the network's view and the Lab colours compared.
#include "colours.h"

#include <opencv2/imgproc.hpp>

namespace {

// Shading and a cast shadow change mostly a surface's lightness, while the edge
// between a figure and its scene most often changes its hue as well: lightness
// weighs half as much as either hue axis.
constexpr double LightnessWeight = 0.5;

} // namespace

cv::Mat Colours::view(QImage &rgb)
{
    return cv::Mat(rgb.height(), rgb.width(), CV_8UC3, rgb.bits(), std::size_t(rgb.bytesPerLine()));
}

cv::Mat Colours::compared(QImage &rgb)
{
    cv::Mat lab;
    cv::cvtColor(view(rgb), lab, cv::COLOR_RGB2Lab);
    cv::multiply(lab, cv::Scalar(LightnessWeight, 1, 1), lab);
    return lab;
}

cv::Mat Colours::clustered(const cv::Mat &samples, int count, cv::Mat &clusters)
{
    // k-means starts from the thread's random numbers: they start alike each time.
    cv::theRNG() = cv::RNG();
    cv::Mat centres;
    cv::kmeans(samples, count, clusters, cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.5), 1,
               cv::KMEANS_PP_CENTERS, centres);
    return centres;
}

double Colours::otsuParting(const std::vector<float> &distances, double most)
{
    cv::Mat levels, parted;
    cv::Mat(distances).convertTo(levels, CV_8U, 255.0 / most);
    return cv::threshold(levels, parted, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU) * most / 255;
}
