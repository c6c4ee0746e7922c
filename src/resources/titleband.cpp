#include "titleband.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace TitleBand {

namespace {

constexpr int GradientEnd = 284;
constexpr QRgb Dark = qRgb(0, 42, 105);
constexpr QRgb Violet = qRgb(156, 120, 255);
constexpr QRgb Grey = qRgb(192, 192, 192);

// Where the grey begins on the top and the bottom row: the cut rises to the right.
constexpr double CutTop = 409;
constexpr double CutBottom = 388;

int lerp(int from, int to, double t)
{
    return int(std::lround(from + (to - from) * t));
}

QRgb mix(QRgb a, QRgb b, double t)
{
    return qRgb(lerp(qRed(a), qRed(b), t), lerp(qGreen(a), qGreen(b), t), lerp(qBlue(a), qBlue(b), t));
}

QImage draw()
{
    QImage band(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y) {
        // The cut's left edge on this row, in pixel-edge coordinates; a column
        // is grey by the share of it that lies right of the cut.
        const double cut = CutTop + (CutBottom - CutTop) * y / (Height - 1);
        auto *row = reinterpret_cast<QRgb *>(band.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            const QRgb left = x <= GradientEnd ? mix(Dark, Violet, double(x) / GradientEnd) : Violet;
            const double grey = std::clamp(x + 1 - cut, 0.0, 1.0);
            row[x] = mix(left, Grey, grey);
        }
    }
    return band;
}

} // namespace

const QImage &image()
{
    static const QImage band = draw();
    return band;
}

} // namespace TitleBand
