#pragma once

// Photo-like pictures in which the figure and the scene around it share their
// colours, as real photos do: a room's wall and floor with furniture and frames
// against the wall, a shadow at the figure's foot, grain over everything, and
// the figure painted in the scene's own colours, shaded from one side. Colour
// alone cannot tell such a figure from its scene.

#include "figurepictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <array>

namespace SharedColourPictures {

enum class Shape { Person, Vase, Cat, Mug };

struct Scene
{
    QSize size;
    Shape shape;
    QRectF place; // the figure's box, in fractions of the picture
    std::array<QColor, 3> palette;
    quint32 seed;
};

inline QPainterPath figure(Shape shape, const QRectF &box)
{
    const double w = box.width();
    const double h = box.height();
    QPainterPath path;
    switch (shape) {
    case Shape::Person:
        // The silhouette fills the middle half of its width and 0.1 to 0.88 of its height.
        path = FigurePictures::silhouette(QSize(qRound(2 * w), qRound(h / 0.78)));
        path.translate(box.left() - 0.5 * w, box.top() - 0.1 * h / 0.78);
        break;
    case Shape::Vase:
        path.moveTo(0.38 * w, 0);
        path.lineTo(0.62 * w, 0);
        path.cubicTo(0.6 * w, 0.2 * h, 1.05 * w, 0.35 * h, 0.9 * w, 0.7 * h);
        path.cubicTo(0.85 * w, 0.85 * h, 0.75 * w, h, 0.7 * w, h);
        path.lineTo(0.3 * w, h);
        path.cubicTo(0.25 * w, h, 0.15 * w, 0.85 * h, 0.1 * w, 0.7 * h);
        path.cubicTo(-0.05 * w, 0.35 * h, 0.4 * w, 0.2 * h, 0.38 * w, 0);
        path.closeSubpath();
        path.translate(box.topLeft());
        break;
    case Shape::Cat: {
        path.addEllipse(QRectF(0.15 * w, 0.35 * h, 0.55 * w, 0.65 * h));
        QPainterPath head;
        head.setFillRule(Qt::WindingFill); // the ears join the head, not cut holes in it
        head.addEllipse(QRectF(0.22 * w, 0.08 * h, 0.4 * w, 0.36 * h));
        head.addPolygon(QPolygonF({{0.24 * w, 0.2 * h}, {0.27 * w, 0}, {0.38 * w, 0.12 * h}}));
        head.addPolygon(QPolygonF({{0.46 * w, 0.12 * h}, {0.57 * w, 0}, {0.6 * w, 0.2 * h}}));
        QPainterPath tail;
        tail.moveTo(0.62 * w, 0.92 * h);
        tail.cubicTo(0.95 * w, 0.95 * h, 1.0 * w, 0.6 * h, 0.85 * w, 0.45 * h);
        QPainterPathStroker stroker;
        stroker.setWidth(0.07 * w);
        stroker.setCapStyle(Qt::RoundCap);
        path = path.united(head.simplified()).united(stroker.createStroke(tail));
        path.translate(box.topLeft());
        break;
    }
    case Shape::Mug: {
        path.addRoundedRect(QRectF(0, 0.05 * h, 0.72 * w, 0.95 * h), 0.06 * w, 0.06 * w);
        QPainterPath handle;
        handle.addEllipse(QRectF(0.55 * w, 0.25 * h, 0.42 * w, 0.45 * h));
        QPainterPathStroker stroker;
        stroker.setWidth(0.1 * w);
        path = path.united(stroker.createStroke(handle));
        path.translate(box.topLeft());
        break;
    }
    }
    return path;
}

inline QRectF figureBox(const Scene &scene)
{
    const double w = scene.size.width();
    const double h = scene.size.height();
    return {scene.place.x() * w, scene.place.y() * h, scene.place.width() * w, scene.place.height() * h};
}

// How much of each pixel the figure covers, its edge anti-aliased as in the picture.
inline QImage figureMask(const Scene &scene)
{
    return PictureMask::coverageOf(figure(scene.shape, figureBox(scene)), scene.size);
}

inline QImage picture(const Scene &scene)
{
    QRandomGenerator random(scene.seed);
    const auto between = [&random](double low, double high) { return low + (high - low) * random.generateDouble(); };
    const auto paletteColour = [&] { return scene.palette[std::size_t(random.bounded(3))]; };
    const double w = scene.size.width();
    const double h = scene.size.height();
    const double floorTop = 0.72 * h;

    QImage picture(scene.size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(0, 0, w, floorTop), scene.palette[0]);
    painter.fillRect(QRectF(0, floorTop, w, h - floorTop), scene.palette[1].darker(115));

    // Furniture, frames and books against the wall, some behind the figure.
    for (int i = 0; i < 9; ++i) {
        const QRectF thing(between(-0.1, 0.9) * w, between(0.05, 0.6) * h, between(0.08, 0.3) * w,
                           between(0.08, 0.4) * h);
        const QColor colour = paletteColour().lighter(int(between(80, 130)));
        painter.setBrush(colour);
        if (i % 3 == 2)
            painter.drawEllipse(thing);
        else
            painter.drawRect(thing);
    }

    const QRectF box = figureBox(scene);
    QRadialGradient shadow(QPointF(box.center().x() + 0.15 * box.width(), box.bottom()), 0.6 * box.width());
    shadow.setColorAt(0, QColor(0, 0, 0, 110));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setBrush(shadow);
    painter.drawEllipse(QRectF(box.left() - 0.2 * box.width(), box.bottom() - 0.12 * box.height(),
                               1.7 * box.width(), 0.2 * box.height()));

    // The figure in two of the scene's colours, lit from the left.
    const QPainterPath path = figure(scene.shape, box);
    const QColor upper = scene.palette[2];
    const QColor lower = scene.palette[1];
    const double split = box.top() + 0.6 * box.height();
    for (const auto &[part, colour] : {std::pair(QRectF(box.left(), box.top(), box.width(), split - box.top()), upper),
                                       std::pair(QRectF(box.left(), split, box.width(), box.bottom() - split + 1),
                                                 lower)}) {
        QLinearGradient light(box.topLeft(), box.topRight());
        light.setColorAt(0, colour.lighter(125));
        light.setColorAt(1, colour.darker(140));
        QPainterPath clip;
        clip.addRect(part);
        painter.setBrush(light);
        painter.drawPath(path.intersected(clip));
    }
    painter.end();

    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int grain = int(between(-12, 12));
            line[x] = qRgb(std::clamp(qRed(line[x]) + grain, 0, 255), std::clamp(qGreen(line[x]) + grain, 0, 255),
                           std::clamp(qBlue(line[x]) + grain, 0, 255));
        }
    }
    return picture;
}

} // namespace SharedColourPictures
