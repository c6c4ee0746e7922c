#pragma once

// Photo-like pictures for checking the creator's outline detection on pictures
// it was not tuned on: made apart from figurepictures.h and unlike its
// pictures in every way that could flatter a detector tuned to them. The
// figure is a dog seen from the side, standing off centre, low and to the
// left; the backgrounds are sea and sand or a dusk sky, with grain of another
// kind (independent in each channel, with bright specks), and the figure is
// spotted.

#include "picturemask.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRandomGenerator>

#include <cmath>

namespace HeldOutPictures {

enum class Scene { Beach, Dusk };

// Where the dog stands: its box within the picture, as parts of its sides.
inline QRectF dogBox(QSize size)
{
    return {0.08 * size.width(), 0.38 * size.height(), 0.55 * size.width(), 0.5 * size.height()};
}

// The dog's parts, drawn in a unit box then placed: a long body, neck and head
// to the right, four thin legs with gaps between them, a raised tail.
inline QPainterPath dog(QSize size)
{
    QPainterPath unit;
    unit.setFillRule(Qt::WindingFill);
    unit.addEllipse(QPointF(0.45, 0.45), 0.33, 0.17);
    unit.addEllipse(QPointF(0.86, 0.16), 0.1, 0.1);
    unit.addRect(QRectF(0.88, 0.13, 0.12, 0.1));
    const QList<QPolygonF> parts{
        {{0.68, 0.36}, {0.8, 0.12}, {0.92, 0.2}, {0.8, 0.47}},     // neck
        {{0.79, 0.1}, {0.82, 0.0}, {0.88, 0.08}},                  // ear
        {{0.15, 0.38}, {0.0, 0.12}, {0.04, 0.09}, {0.19, 0.32}},   // tail
        {{0.17, 0.5}, {0.24, 0.5}, {0.23, 1.0}, {0.17, 1.0}},      // legs
        {{0.31, 0.55}, {0.37, 0.55}, {0.38, 1.0}, {0.32, 1.0}},
        {{0.58, 0.55}, {0.64, 0.55}, {0.63, 1.0}, {0.57, 1.0}},
        {{0.71, 0.5}, {0.77, 0.5}, {0.78, 1.0}, {0.72, 1.0}},
    };
    for (const QPolygonF &part : parts)
        unit.addPolygon(part);
    const QRectF box = dogBox(size);
    QTransform place;
    place.translate(box.left(), box.top());
    place.scale(box.width(), box.height());
    return place.map(unit).simplified();
}

// The dog's pixels: 255 inside, 0 outside.
inline QImage figureMask(QSize size)
{
    return PictureMask::maskOf(dog(size), size);
}

// The dog in front of its scene. Noise is grain of that many levels in each
// channel on its own, and one pixel in a hundred a bright speck.
inline QImage photo(QSize size, Scene scene = Scene::Beach, int noise = 24, quint32 seed = 2024)
{
    QRandomGenerator random(seed);
    const QImage mask = figureMask(size);
    // Dark spots on the coat, round and of many sizes.
    QImage spots(size, QImage::Format_Grayscale8);
    spots.fill(0);
    {
        QPainter painter(&spots);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        const QRectF box = dogBox(size);
        for (int i = 0; i < 40; ++i) {
            const QPointF at(box.left() + random.bounded(box.width()), box.top() + random.bounded(box.height()));
            const double radius = 0.01 * size.width() + random.bounded(0.025 * size.width());
            painter.drawEllipse(at, radius, radius * 0.8);
        }
    }
    const double w = size.width();
    const double h = size.height();
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double u = x / w;
            const double v = y / h;
            double r, g, b;
            if (mask.constScanLine(y)[x]) {
                const double fur = 0.5 + 0.5 * std::sin(60 * u + 9 * v);
                const bool spot = spots.constScanLine(y)[x] != 0;
                if (scene == Scene::Beach) {
                    r = spot ? 95 : 205 + 20 * fur - 40 * v;
                    g = spot ? 62 : 160 + 15 * fur - 35 * v;
                    b = spot ? 38 : 70 + 10 * fur;
                } else {
                    r = spot ? 20 : 40 + 15 * fur;
                    g = spot ? 30 : 90 + 20 * fur;
                    b = spot ? 35 : 95 + 20 * fur;
                }
            } else if (scene == Scene::Beach) {
                // Sea above, its ripples running across; wet sand below.
                const double ripple = std::sin(70 * v + 4 * std::sin(7 * u)) * std::sin(5 * u + 2);
                const bool sea = v < 0.45 + 0.04 * std::sin(6 * u);
                r = sea ? 60 + 25 * ripple : 170 + 20 * std::sin(13 * u) * std::cos(11 * v);
                g = sea ? 115 + 30 * ripple : 150 + 18 * std::sin(13 * u) * std::cos(11 * v);
                b = sea ? 165 + 30 * ripple : 120 + 10 * std::cos(9 * v);
            } else {
                // Dusk: orange to purple from the horizon up, clouds in bands.
                const double cloud = std::sin(9 * u + 5 * std::sin(4 * v)) * std::exp(-8 * (v - 0.3) * (v - 0.3));
                r = 230 - 90 * (1 - v) + 20 * cloud;
                g = 120 - 50 * (1 - v) + 25 * cloud;
                b = 90 + 60 * (1 - v) + 15 * cloud;
            }
            const auto grain = [&] { return random.bounded(2 * noise + 1) - noise; };
            if (random.bounded(100) == 0) {
                const int speck = 225 + random.bounded(31);
                line[x] = qRgb(speck, speck, speck);
                continue;
            }
            line[x] = qRgb(std::clamp(int(r) + grain(), 0, 255), std::clamp(int(g) + grain(), 0, 255),
                           std::clamp(int(b) + grain(), 0, 255));
        }
    }
    return picture;
}

// Clicks around the dog some pixels off its edge, as a hurried user makes
// them: across the gaps between the legs and under the tail.
inline QPolygon roughOutline(QSize size)
{
    const QRectF box = dogBox(size);
    const QPolygonF unit({{-0.04, 0.05}, {0.1, -0.03}, {0.22, 0.25}, {0.5, 0.24},  {0.66, 0.28}, {0.78, -0.06},
                          {0.9, -0.05},  {1.04, 0.1},  {1.03, 0.27}, {0.93, 0.3},  {0.82, 1.04}, {0.52, 1.04},
                          {0.5, 0.7},    {0.42, 0.7},  {0.41, 1.04}, {0.12, 1.04}, {0.07, 0.45}});
    QTransform place;
    place.translate(box.left(), box.top());
    place.scale(box.width(), box.height());
    return place.map(unit).toPolygon();
}

} // namespace HeldOutPictures
