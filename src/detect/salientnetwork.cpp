#include "salientnetwork.h"

#include <QStandardPaths>

#include <opencv2/imgproc.hpp>

namespace {

// The network was trained on RGB scaled to 0..1 less one half.
constexpr double InputScale = 1.0 / 255.0;
constexpr double InputMean = 127.5;
constexpr float FigureThreshold = 0.5f;

const cv::dnn::MatShape MaskShape{1, 1, SalientNetwork::InputSide, SalientNetwork::InputSide};

// The first whole-picture mask among the network's outputs, in the model's
// order (OpenCV numbers its layers so, but lists the outputs by name): IS-Net's
// finest mask comes before its coarser side outputs.
std::string firstMaskOutput(const cv::dnn::Net &net)
{
    const cv::dnn::MatShape input{1, 3, SalientNetwork::InputSide, SalientNetwork::InputSide};
    std::string first;
    int firstId = 0;
    for (const std::string &name : net.getUnconnectedOutLayersNames()) {
        const int id = net.getLayerId(name);
        std::vector<cv::dnn::MatShape> inShapes, outShapes;
        net.getLayerShapes(input, id, inShapes, outShapes);
        if (outShapes.size() == 1 && outShapes.front() == MaskShape && (first.empty() || id < firstId)) {
            first = name;
            firstId = id;
        }
    }
    return first;
}

} // namespace

QString SalientNetwork::installedModel()
{
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QString::fromLatin1(ModelFile));
}

SalientNetwork::SalientNetwork(const QString &path)
{
    try {
        cv::dnn::Net net = cv::dnn::readNetFromONNX(path.toStdString());
        m_maskOutput = firstMaskOutput(net);
        if (m_maskOutput.empty())
            m_error = QStringLiteral("%1: the network gives no %2 x %2 mask").arg(path).arg(InputSide);
        else
            m_net = net;
    } catch (const cv::Exception &e) {
        m_error = QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.msg));
    }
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
    const cv::Size side(InputSide, InputSide);
    // Area averaging where the picture shrinks keeps fine detail from aliasing.
    const bool shrinks = rgb.cols > InputSide || rgb.rows > InputSide;
    cv::Mat square;
    cv::resize(rgb, square, side, 0, 0, shrinks ? cv::INTER_AREA : cv::INTER_LINEAR);
    m_net.setInput(cv::dnn::blobFromImage(square, InputScale, side, cv::Scalar::all(InputMean)));
    const cv::Mat output = m_net.forward(m_maskOutput);
    const cv::Mat networkMask(InputSide, InputSide, CV_32F, const_cast<float *>(output.ptr<float>()));
    cv::Mat scaled;
    cv::resize(networkMask, scaled, rgb.size(), 0, 0, cv::INTER_LINEAR);
    cv::Mat result;
    cv::threshold(scaled, result, FigureThreshold, 255, cv::THRESH_BINARY);
    result.convertTo(result, CV_8U);
    return result;
}
