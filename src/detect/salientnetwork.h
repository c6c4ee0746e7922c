#pragma once

#include <QImage>
#include <QString>

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>

#include <string>

// A salient-object network (IS-Net, as a float32 ONNX model) that tells the
// figure of a photo from its surroundings where the two share colours. It is
// read once and then marks the figure of any number of pictures: each is scaled
// to the network's fixed 1024 x 1024 input, and the network's mask is scaled
// back to the picture and cut at one half.
class SalientNetwork
{
public:
    // Where ./scripts/model installs the model for one user, or the optional
    // package for everyone, under the generic data folders.
    static constexpr const char *ModelFile = "quelvarino/modelo/isnet.onnx";
    // The side of the network's square input and of its masks.
    static constexpr int InputSide = 1024;

    // The installed model's path, or an empty string when none is installed.
    static QString installedModel();

    // Reads the model at path; isReady() tells whether that worked.
    explicit SalientNetwork(const QString &path);

    bool isReady() const { return !m_net.empty(); }
    // Why the model could not be read, when it could not.
    QString errorString() const { return m_error; }

    // 255 where picture shows its figure, 0 elsewhere, at the picture's size
    // (Format_Grayscale8). A null image when the picture is null or the network
    // is not ready.
    QImage mask(const QImage &picture);
    // The same for an 8-bit RGB picture (CV_8UC3); an 8-bit mask (CV_8UC1).
    cv::Mat mask(const cv::Mat &rgb);

private:
    cv::dnn::Net m_net;
    std::string m_maskOutput;
    QString m_error;
};
