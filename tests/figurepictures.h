#pragma once

// Pictures with a known figure, for measuring how well the creator finds it: a
// standing person's silhouette, either cut out with a soft-edged alpha channel or
// standing in front of a textured, noisy background like a photo's.

#include "picturemask.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRandomGenerator>
#include <QRegion>

#include <cmath>
#include <vector>

namespace FigurePictures {

// A person standing, arms a little away from the body, legs apart: concave
// parts and thin limbs, as figures have.
inline QPainterPath silhouette(QSize size)
{
    const double w = size.width();
    const double h = size.height();
    QPainterPath head;
    head.addEllipse(QPointF(0.5 * w, 0.19 * h), 0.07 * w, 0.09 * h);
    QPainterPath neck;
    neck.addRect(QRectF(0.46 * w, 0.25 * h, 0.08 * w, 0.08 * h));
    QPainterPath body;
    body.addRoundedRect(QRectF(0.38 * w, 0.3 * h, 0.24 * w, 0.36 * h), 0.04 * w, 0.04 * w);
    QPainterPath person = head.united(neck).united(body);
    const QList<QPolygonF> limbs{
        {{0.39 * w, 0.31 * h}, {0.25 * w, 0.58 * h}, {0.29 * w, 0.6 * h}, {0.41 * w, 0.42 * h}},
        {{0.61 * w, 0.31 * h}, {0.75 * w, 0.58 * h}, {0.71 * w, 0.6 * h}, {0.59 * w, 0.42 * h}},
        {{0.4 * w, 0.6 * h}, {0.33 * w, 0.88 * h}, {0.41 * w, 0.88 * h}, {0.49 * w, 0.6 * h}},
        {{0.51 * w, 0.6 * h}, {0.59 * w, 0.88 * h}, {0.67 * w, 0.88 * h}, {0.6 * w, 0.6 * h}},
    };
    for (const QPolygonF &limb : limbs) {
        QPainterPath part;
        part.addPolygon(limb);
        part.closeSubpath();
        person = person.united(part);
    }
    return person;
}

// The figure's pixels: 255 inside, 0 outside.
inline QImage figureMask(QSize size)
{
    return PictureMask::maskOf(silhouette(size), size);
}

// A box blur of the given radius along rows, then columns.
inline QImage blurred(const QImage &gray, int radius)
{
    QImage result = gray;
    const int w = gray.width();
    const int h = gray.height();
    const int span = 2 * radius + 1;
    std::vector<int> line;
    for (int pass = 0; pass < 2; ++pass) {
        const QImage source = result;
        const int length = pass == 0 ? w : h;
        const int lines = pass == 0 ? h : w;
        line.resize(std::size_t(length));
        for (int l = 0; l < lines; ++l) {
            const auto at = [&](int i) {
                const int c = std::clamp(i, 0, length - 1);
                return pass == 0 ? source.constScanLine(l)[c] : source.constScanLine(c)[l];
            };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += at(i);
            for (int i = 0; i < length; ++i) {
                uchar &out = pass == 0 ? result.scanLine(l)[i] : result.scanLine(i)[l];
                out = uchar((sum + span / 2) / span);
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
    }
    return result;
}

// A cut-out sticker: the figure in flat and shaded colours on full
// transparency, its edge fading over some pixels as an anti-aliased cut-out's does.
inline QImage softCutOut(QSize size, int softness = 3)
{
    const QImage alpha = blurred(figureMask(size), softness);
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgba(200 - 100 * y / size.height(), 60 + 80 * x / size.width(), 40, alpha.constScanLine(y)[x]);
    }
    return picture;
}

// A photo of the figure: a background of leaves and shade (greens and browns in
// soft waves, blotches and grain) and the figure dressed in reds and blues with
// a texture of its own. A shadow beside the figure is a dark patch of colours
// found nowhere near the picture's edges.
inline QImage photo(QSize size, double grainSpread = 18, bool shadow = false, quint32 seed = 7)
{
    QRandomGenerator random(seed);
    const auto grain = [&random](double spread) { return (random.generateDouble() + random.generateDouble() - 1) * spread; };
    const QImage mask = figureMask(size);
    QImage picture(size, QImage::Format_RGB32);
    const double w = size.width();
    const double h = size.height();
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double u = x / w;
            const double v = y / h;
            double r, g, b;
            if (mask.constScanLine(y)[x]) {
                const double cloth = std::sin(40 * u) * std::sin(30 * v);
                r = 170 + 40 * cloth + (v > 0.62 ? -110 : 0);
                g = 50 + 20 * cloth;
                b = 70 + 30 * cloth + (v > 0.62 ? 110 : 0);
            } else {
                const double leaves = std::sin(23 * u + 3 * std::sin(9 * v)) * std::cos(17 * v + 2 * std::sin(11 * u));
                const double shade = std::sin(3 * u + 1) * std::sin(4 * v + 2);
                r = 90 + 30 * leaves + 12 * shade;
                g = 130 + 45 * leaves + 10 * shade;
                b = 60 + 20 * leaves;
                const double du = (u - 0.17) / 0.1;
                const double dv = (v - 0.74) / 0.12;
                if (shadow && du * du + dv * dv < 1) {
                    r *= 0.4;
                    g *= 0.45;
                    b *= 0.5;
                }
            }
            const double noise = grain(grainSpread);
            line[x] = qRgb(std::clamp(int(r + noise + grain(grainSpread / 2)), 0, 255),
                           std::clamp(int(g + noise + grain(grainSpread / 2)), 0, 255),
                           std::clamp(int(b + noise + grain(grainSpread / 2)), 0, 255));
        }
    }
    return picture;
}

// A few rough clicks around the figure, as a user makes them: some pixels
// outside its edge, cutting across the gaps between the limbs.
inline QPolygon roughOutline(QSize size)
{
    const double w = size.width();
    const double h = size.height();
    const QPolygonF points({{0.42 * w, 0.09 * h}, {0.58 * w, 0.09 * h}, {0.6 * w, 0.27 * h}, {0.66 * w, 0.28 * h},
                            {0.8 * w, 0.6 * h},   {0.7 * w, 0.64 * h},  {0.7 * w, 0.9 * h},  {0.3 * w, 0.9 * h},
                            {0.3 * w, 0.64 * h},  {0.2 * w, 0.6 * h},   {0.34 * w, 0.28 * h}, {0.4 * w, 0.27 * h}});
    return points.toPolygon();
}

// Intersection over union of the figure's pixels and those of a mask of the
// same size (each at least half white).
inline double intersectionOverUnion(const QImage &figure, const QImage &found)
{
    qint64 both = 0;
    qint64 either = 0;
    for (int y = 0; y < figure.height(); ++y) {
        for (int x = 0; x < figure.width(); ++x) {
            const bool inFigure = figure.constScanLine(y)[x] >= 128;
            const bool inFound = found.constScanLine(y)[x] >= 128;
            both += inFigure && inFound;
            either += inFigure || inFound;
        }
    }
    return either == 0 ? 0 : double(both) / double(either);
}

// Intersection over union of the figure's pixels and those a polygon covers.
inline double intersectionOverUnion(const QImage &figure, const QRegion &covered)
{
    QImage drawn(figure.size(), QImage::Format_Grayscale8);
    drawn.fill(0);
    for (const QRect &rect : covered)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (drawn.rect().contains(x, y))
                    drawn.scanLine(y)[x] = 255;
    return intersectionOverUnion(figure, drawn);
}

} // namespace FigurePictures
