#pragma once

// Steps the photo-like test pictures share: a colour that varies a little, the
// grain's normal deviate, storing what the camera took as a JPEG, and the rough
// outline someone in a hurry clicks around the figure.

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPolygon>
#include <QRandomGenerator>
#include <QSize>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PhotoSteps {

// The colour with each channel moved by up to spread either way.
inline QColor jittered(QColor colour, int spread, QRandomGenerator &random)
{
    const auto shift = [&](int channel) {
        return std::clamp(channel + random.bounded(-spread, spread + 1), 0, 255);
    };
    return QColor(shift(colour.red()), shift(colour.green()), shift(colour.blue()));
}

// Box and Muller's normal deviate, so that the grain is the same whatever the
// standard library.
inline double normal(QRandomGenerator &random)
{
    const double u = 1.0 - random.generateDouble();
    const double v = random.generateDouble();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

// The picture as a camera stores it and a viewer reads it back.
inline QImage storedAsJpeg(const QImage &taken, int quality)
{
    QBuffer stored;
    stored.open(QIODevice::WriteOnly);
    taken.save(&stored, "JPG", quality);
    QImage read;
    read.loadFromData(stored.data(), "JPG");
    return read.convertToFormat(QImage::Format_RGB32);
}

// A click aimed at a point of the figure, in the figure's own units, that
// landed a few pixels off it.
struct Click
{
    QPointF unitPoint; // where on the figure the click was aimed
    QPointF pixelsOut; // how far off it landed, outward
};

// Where the clicks landed on a picture of this size, the figure placed on it
// by placement; none beyond the picture.
inline QPolygon clickedOutline(const QList<Click> &clicks, const QTransform &placement, QSize size)
{
    QPolygon outline;
    for (const Click &click : clicks) {
        const QPointF landed = placement.map(click.unitPoint) + click.pixelsOut;
        outline << QPoint(std::clamp(int(std::lround(landed.x())), 0, size.width() - 1),
                          std::clamp(int(std::lround(landed.y())), 0, size.height() - 1));
    }
    return outline;
}

} // namespace PhotoSteps
