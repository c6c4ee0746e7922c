#include "salientnetwork.h"

#include <QStandardPaths>

#include <opencv2/core/utils/logger.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The network was trained on RGB scaled to 0..1 less one half.
constexpr double InputScale = 1.0 / 255.0;
constexpr double InputMean = 127.5;
constexpr float FigureThreshold = 0.5f;

// The export's one input shape: a model converted without rewriting its
// upsampling gives its masks at this shape only.
constexpr int TracedSide = 1024;
// A shape to ask the model about that is neither square nor the trace's.
constexpr int ProbeHeight = 3 * SalientNetwork::SideStep;
constexpr int ProbeWidth = 5 * SalientNetwork::SideStep;

cv::dnn::MatShape inputShape(int height, int width)
{
    return {1, 3, height, width};
}

// The first output that is a whole-picture mask at an input of the given
// shape, in the model's order (OpenCV numbers its layers so, but lists the
// outputs by name): IS-Net's finest mask comes before any side outputs. None
// where the model cannot be laid out at that shape.
std::string firstMaskOutput(const cv::dnn::Net &net, const cv::dnn::MatShape &input)
{
    const cv::dnn::MatShape mask{1, 1, input[2], input[3]};
    // A model that cannot take the shape makes OpenCV log each layer it
    // tried before it throws; the answer here is only that it cannot.
    const cv::utils::logging::LogLevel level = cv::utils::logging::getLogLevel();
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    std::string first;
    int firstId = 0;
    try {
        for (const std::string &name : net.getUnconnectedOutLayersNames()) {
            const int id = net.getLayerId(name);
            std::vector<cv::dnn::MatShape> inShapes, outShapes;
            net.getLayerShapes(input, id, inShapes, outShapes);
            if (outShapes.size() == 1 && outShapes.front() == mask && (first.empty() || id < firstId)) {
                first = name;
                firstId = id;
            }
        }
    } catch (const cv::Exception &) {
        first.clear();
    }
    cv::utils::logging::setLogLevel(level);
    return first;
}

int roundedToStep(double side)
{
    return std::max(1, int(std::lround(side / SalientNetwork::SideStep))) * SalientNetwork::SideStep;
}

} // namespace

QString SalientNetwork::installedModel()
{
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QString::fromLatin1(ModelFile));
}

SalientNetwork::SalientNetwork(const QString &path, int longSide)
    : m_longSide(roundedToStep(longSide))
{
    try {
        cv::dnn::Net net = cv::dnn::readNetFromONNX(path.toStdString());
        m_maskOutput = firstMaskOutput(net, inputShape(ProbeHeight, ProbeWidth));
        if (!m_maskOutput.empty())
            m_net = net;
        else if (!firstMaskOutput(net, inputShape(TracedSide, TracedSide)).empty())
            m_error = QStringLiteral("%1: the model was converted for a fixed %2 x %2 input; "
                                     "./scripts/model converts it again")
                          .arg(path)
                          .arg(TracedSide);
        else
            m_error = QStringLiteral("%1: the network gives no mask of its input's shape").arg(path);
    } catch (const cv::Exception &e) {
        m_error = QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.msg));
    }
}

cv::Size SalientNetwork::inputSize(cv::Size picture) const
{
    const double scale = double(m_longSide) / std::max(picture.width, picture.height);
    return {roundedToStep(picture.width * scale), roundedToStep(picture.height * scale)};
}

QImage SalientNetwork::mask(const QImage &picture)
{
    if (picture.isNull() || !isReady())
        return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const cv::Mat in(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar *>(rgb.constBits()),
                     std::size_t(rgb.bytesPerLine()));
    const cv::Mat out = mask(in);
    QImage result(picture.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < out.rows; ++y)
        std::copy_n(out.ptr<uchar>(y), out.cols, result.scanLine(y));
    return result;
}

cv::Mat SalientNetwork::mask(const cv::Mat &rgb)
{
    if (rgb.empty() || !isReady())
        return {};
    const cv::Size shown = inputSize(rgb.size());
    // Area averaging where the picture shrinks keeps fine detail from aliasing.
    const bool shrinks = shown.area() < rgb.size().area();
    cv::Mat scaled;
    cv::resize(rgb, scaled, shown, 0, 0, shrinks ? cv::INTER_AREA : cv::INTER_LINEAR);
    m_net.setInput(cv::dnn::blobFromImage(scaled, InputScale, shown, cv::Scalar::all(InputMean)));
    const cv::Mat output = m_net.forward(m_maskOutput);
    const cv::Mat networkMask(output.size[2], output.size[3], CV_32F, const_cast<float *>(output.ptr<float>()));
    cv::Mat back;
    cv::resize(networkMask, back, rgb.size(), 0, 0, cv::INTER_LINEAR);
    cv::Mat result;
    cv::threshold(back, result, FigureThreshold, 255, cv::THRESH_BINARY);
    result.convertTo(result, CV_8U);
    return result;
}
