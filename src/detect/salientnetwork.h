#pragma once

#include <QImage>
#include <QString>

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>

#include <string>

// A salient-object network (IS-Net, as a float32 ONNX model whose upsampling
// follows its input) that tells the figure of a photo from its surroundings
// where the two share colours. It is read once and then marks the figure of any
// number of pictures: each is shown to the network at its own aspect, its long
// side scaled to the network's long side, and the network's mask is scaled back
// to the picture and cut at one half.
class SalientNetwork
{
public:
    // Where ./scripts/model installs the model for one user, or the optional
    // package for everyone, under the generic data folders.
    static constexpr const char *ModelFile = "quelvarino/modelo/isnet.onnx";
    // The long side of what the network is shown: the smallest that keeps its
    // masks as good as at 1024 (bench_salientnetwork measures them; the table
    // is in docs/detection.md).
    static constexpr int LongSide = 768;
    // Each side shown is a multiple of this: IS-Net halves its input six
    // times and joins each halving's upsampled result with the one before.
    static constexpr int SideStep = 64;

    // The installed model's path, or an empty string when none is installed.
    static QString installedModel();

    // Reads the model at path, to be shown pictures at longSide (a multiple of
    // SideStep); isReady() tells whether that worked.
    explicit SalientNetwork(const QString &path, int longSide = LongSide);

    bool isReady() const { return !m_net.empty(); }
    // Why the model could not be read, when it could not.
    QString errorString() const { return m_error; }

    // The size a picture of the given size is shown at.
    cv::Size inputSize(cv::Size picture) const;

    // 255 where picture shows its figure, 0 elsewhere, at the picture's size
    // (Format_Grayscale8). A null image when the picture is null or the network
    // is not ready.
    QImage mask(const QImage &picture);
    // The same for an 8-bit RGB picture (CV_8UC3); an 8-bit mask (CV_8UC1).
    cv::Mat mask(const cv::Mat &rgb);

private:
    cv::dnn::Net m_net;
    std::string m_maskOutput;
    int m_longSide;
    QString m_error;
};
