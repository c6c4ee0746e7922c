// A cut-out's figure: one pass over the shown alpha channel tells a cut-out and marks its opaque part.
#include "cutout.h"

namespace {

// A pixel at least this opaque is figure; one less opaque shows the scene behind.
constexpr int OpaqueAlpha = 128;

} // namespace

std::optional<cv::Mat> CutOut::opaquePart(const QImage &picture, const QRect &shown, QSize stored)
{
    if (!picture.hasAlphaChannel())
        return std::nullopt;
    const QImage pixels = picture.copy(shown).convertToFormat(QImage::Format_ARGB32);
    cv::Mat mask(stored.height(), stored.width(), CV_8UC1, cv::Scalar(0));
    qint64 opaque = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        uchar *out = mask.ptr<uchar>(y);
        int row = 0;
        for (int x = 0; x < pixels.width(); ++x) {
            const bool isOpaque = qAlpha(in[x]) >= OpaqueAlpha;
            out[x] = isOpaque ? 255 : 0;
            row += isOpaque;
        }
        opaque += row;
    }
    if (opaque == qint64(pixels.width()) * pixels.height())
        return std::nullopt;
    return mask;
}
