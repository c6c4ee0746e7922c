#pragma once

// Photo-like pictures of known figure, drawn apart from every picture the
// outline detection had been tuned on, and measured once before it was tuned
// on them too. A tan plush bear
// sits large and right of the middle in a dark teal velvet armchair before a
// striped wallpaper, its arms down its sides with the paws out and its round
// ears on top; a white sneaker with a red band lies small and low by the left side on
// grey paving slabs, two loose lace ends sticking up from it; a ginger tabby
// cat sits on a lawn strewn with autumn leaves under a dark hedge, its tail
// curled out along the grass and its tip raised. The camera is a phone's: its
// lens a touch soft and its red and blue a fraction of a pixel apart towards
// the corners, its grain heavier where the light was brighter, then sharpened
// and stored as a JPEG of ordinary quality. Strong noise is the same phone in
// poorer light: grain nearly three times as heavy, sharpened harder, stored
// at a lower quality.

#include "photosteps.h"
#include "picturemask.h"

#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygon>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace FreshPictures {

enum class Scene { BearInArmchair, SneakerOnPaving, CatOnLawn };
enum class Noise { Mild, Strong };

inline QPainterPath stroked(const QPainterPath &line, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

inline QPainterPath ellipse(QPointF centre, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

// The bear, in units of its height: the middle of its bottom at the origin, up
// towards negative y. `side` is -1 for its left as we see it, +1 for its right.

// Near enough the body that each arm lies against it all the way down.
inline constexpr QPointF BearPaw(0.27, -0.27);

inline QPainterPath bearArm(double side)
{
    QPainterPath line(QPointF(side * 0.14, -0.5));
    line.quadTo(QPointF(side * 0.29, -0.49), QPointF(side * BearPaw.x(), BearPaw.y()));
    return stroked(line, 0.13);
}

inline QList<QPainterPath> bearParts()
{
    return {ellipse({0.0, -0.33}, 0.24, 0.27),    // body
            ellipse({0.0, -0.74}, 0.2, 0.18),     // head
            ellipse({-0.16, -0.9}, 0.075, 0.075), // ears
            ellipse({0.16, -0.9}, 0.075, 0.075),
            bearArm(-1.0),
            bearArm(1.0),
            ellipse({-0.15, -0.1}, 0.13, 0.1), // legs, their soles towards us
            ellipse({0.15, -0.1}, 0.13, 0.1)};
}

// The sneaker, in units of its length: the middle of its sole's bottom at the
// origin, its toe towards -x and its top towards negative y.
inline QPainterPath sneakerShoe()
{
    QPainterPath shoe;
    shoe.moveTo(-0.45, -0.005);
    shoe.lineTo(0.45, 0.0);
    shoe.quadTo(0.5, 0.0, 0.5, -0.05);
    shoe.cubicTo(0.515, -0.18, 0.5, -0.31, 0.475, -0.405); // heel, up to its tab
    shoe.lineTo(0.43, -0.415);
    shoe.lineTo(0.41, -0.35);
    shoe.cubicTo(0.33, -0.31, 0.22, -0.31, 0.14, -0.335); // the collar's dip
    shoe.lineTo(0.09, -0.36);
    shoe.quadTo(0.06, -0.395, 0.03, -0.37); // the tongue's top
    shoe.cubicTo(-0.08, -0.3, -0.2, -0.22, -0.33, -0.175); // down the laces
    shoe.cubicTo(-0.43, -0.145, -0.5, -0.1, -0.5, -0.05); // round the toe
    shoe.quadTo(-0.5, -0.01, -0.45, -0.005);
    shoe.closeSubpath();
    return shoe;
}

inline constexpr QPointF LaceKnot(0.01, -0.34);
inline constexpr QPointF LaceEnds[] = {{-0.07, -0.43}, {0.1, -0.445}};
inline constexpr double LaceWidth = 0.02;

// A loose end of the lace, from the knot up over the tongue.
inline QPainterPath laceLine(QPointF end)
{
    QPainterPath line(LaceKnot);
    line.quadTo(QPointF((LaceKnot.x() + end.x()) / 2, end.y() + 0.02), end);
    return line;
}

inline QList<QPainterPath> sneakerParts()
{
    return {sneakerShoe(), stroked(laceLine(LaceEnds[0]), LaceWidth), stroked(laceLine(LaceEnds[1]), LaceWidth)};
}

// The cat, in units of its height, seen from the front: the middle of its
// bottom at the origin, up towards negative y; its tail out to its left, which
// is our right.
inline QPainterPath catEar(double side)
{
    // Its base sunk well into the head, so that its sides cross the head's
    // outline squarely; its tip a little rounded.
    QPainterPath ear;
    ear.moveTo(side * 0.13, -0.74);
    ear.lineTo(side * 0.167, -0.98);
    ear.quadTo(QPointF(side * 0.17, -1.0), QPointF(side * 0.15, -0.985));
    ear.lineTo(side * 0.02, -0.86);
    ear.closeSubpath();
    return ear;
}

inline QPainterPath catTailLine()
{
    QPainterPath line(QPointF(0.2, -0.05));
    line.cubicTo(QPointF(0.4, 0.0), QPointF(0.52, -0.06), QPointF(0.47, -0.25));
    return line;
}

inline constexpr double CatTailWidth = 0.07;

inline QList<QPainterPath> catParts()
{
    QPainterPath legs;
    legs.setFillRule(Qt::WindingFill);
    legs.addRoundedRect(QRectF(-0.13, -0.42, 0.1, 0.41), 0.04, 0.04);
    legs.addRoundedRect(QRectF(0.03, -0.42, 0.1, 0.41), 0.04, 0.04);
    return {ellipse({0.0, -0.17}, 0.27, 0.17),  // haunches
            ellipse({0.0, -0.4}, 0.19, 0.28),   // chest and body
            legs,
            ellipse({-0.085, -0.025}, 0.065, 0.03), // front paws
            ellipse({0.085, -0.025}, 0.065, 0.03),
            ellipse({0.0, -0.76}, 0.17, 0.145), // head
            ellipse({0.0, -0.71}, 0.195, 0.09), // cheeks
            catEar(-1.0),
            catEar(1.0),
            stroked(catTailLine(), CatTailWidth)};
}

inline QList<QPainterPath> unitParts(Scene scene)
{
    switch (scene) {
    case Scene::BearInArmchair:
        return bearParts();
    case Scene::SneakerOnPaving:
        return sneakerParts();
    case Scene::CatOnLawn:
        return catParts();
    }
    return {};
}

inline double unitPixels(QSize size, Scene scene)
{
    const double shorter = std::min(size.width(), size.height());
    switch (scene) {
    case Scene::BearInArmchair:
        return 0.72 * shorter;
    case Scene::SneakerOnPaving:
        return 0.56 * shorter;
    case Scene::CatOnLawn:
        return 0.58 * shorter;
    }
    return shorter;
}

inline constexpr double SneakerGapLeft = 7.0; // pixels between the toe and the picture's left side

// From units to pixels: the bear right of the middle, low, slumped a little to
// one side; the sneaker by the left side, low; the cat left of the middle.
inline QTransform placement(QSize size, Scene scene)
{
    const double unit = unitPixels(size, scene);
    QTransform transform;
    switch (scene) {
    case Scene::BearInArmchair:
        transform.translate(0.6 * size.width(), 0.87 * size.height());
        transform.rotate(-4.0);
        break;
    case Scene::SneakerOnPaving:
        transform.translate(SneakerGapLeft + 0.5 * unit, 0.82 * size.height());
        transform.rotate(-2.0);
        break;
    case Scene::CatOnLawn:
        transform.translate(0.42 * size.width(), 0.8 * size.height());
        break;
    }
    transform.scale(unit, unit);
    return transform;
}

inline QPainterPath figure(QSize size, Scene scene)
{
    return PictureMask::unionInPlace(unitParts(scene), placement(size, scene));
}

// The figure's pixels: 255 inside, 0 outside.
inline QImage figureMask(QSize size, Scene scene)
{
    return PictureMask::maskOf(figure(size, scene), size);
}

using PhotoSteps::jittered;
using PhotoSteps::normal;

// Grey values on a grid `cell` pixels apart, smoothly enlarged to the picture:
// the slow unevenness of fabric, stone and lawns.
inline QImage mottle(QSize size, int cell, QRandomGenerator &random)
{
    const QSize coarse(size.width() / cell + 2, size.height() / cell + 2);
    QImage small(coarse, QImage::Format_Grayscale8);
    for (int y = 0; y < coarse.height(); ++y) {
        uchar *line = small.scanLine(y);
        for (int x = 0; x < coarse.width(); ++x)
            line[x] = uchar(random.bounded(256));
    }
    return small.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Lightens the picture where `layer` is above mid grey and darkens it where
// below, by up to `strength`.
inline void shade(QImage &picture, const QImage &layer, double strength)
{
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        const uchar *source = layer.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            const double factor = 1.0 + strength * (source[x] - 127.5) / 127.5;
            const auto scaled = [&](int value) { return std::clamp(int(std::lround(value * factor)), 0, 255); };
            line[x] = qRgb(scaled(qRed(line[x])), scaled(qGreen(line[x])), scaled(qBlue(line[x])));
        }
    }
}

// Short strokes of fur over a figure's part, each a little lighter or darker
// than `colour`, lying roughly along `heading` (radians).
inline void paintFur(QPainter &painter, const QRectF &area, QColor colour, int strokes, double length,
                     double heading, QRandomGenerator &random)
{
    for (int i = 0; i < strokes; ++i) {
        const QPointF at(area.left() + area.width() * random.generateDouble(),
                         area.top() + area.height() * random.generateDouble());
        const double angle = heading + 0.6 * (random.generateDouble() - 0.5);
        const double reach = length * (0.6 + 0.8 * random.generateDouble());
        QColor hair = random.bounded(2) ? colour.lighter(110 + random.bounded(25)) : colour.darker(110 + random.bounded(30));
        hair.setAlpha(70 + random.bounded(90));
        painter.setPen(QPen(hair, length * 0.22, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at, at + reach * QPointF(std::cos(angle), std::sin(angle)));
    }
}

// Fills the figure's own path, in pixels, with `gradient` given in units, and
// clips what is painted next to that path; the painter stays in units.
inline void fillFigure(QPainter &painter, const QPainterPath &outline, const QGradient &gradient)
{
    const QTransform units = painter.transform();
    QBrush brush(gradient);
    brush.setTransform(units);
    painter.resetTransform();
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawPath(outline);
    painter.setClipPath(outline);
    painter.setTransform(units);
}

// A soft shadow on the ground, darkest under its middle and fading outwards.
inline void paintGroundShadow(QPainter &painter, QPointF centre, double rx, double ry, QColor colour)
{
    painter.save();
    painter.translate(centre);
    painter.scale(rx, ry);
    QRadialGradient fade(QPointF(0, 0), 1.0);
    fade.setColorAt(0.0, colour);
    colour.setAlpha(0);
    fade.setColorAt(1.0, colour);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    painter.drawEllipse(QPointF(0, 0), 1.0, 1.0);
    painter.restore();
}

// Darkens the figure towards its edge, where its round surface turns away from
// the light; painted in pixels, within the clip fillFigure set.
inline void turnAway(QPainter &painter, const QPainterPath &outline, double depth, QColor shadow)
{
    const QTransform units = painter.transform();
    painter.resetTransform();
    painter.setBrush(Qt::NoBrush);
    shadow.setAlpha(30);
    for (double reach = depth; reach > 0.5; reach *= 0.6) {
        painter.setPen(QPen(shadow, 2.0 * reach, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(outline);
    }
    painter.setTransform(units);
}

// A dark teal velvet armchair before a dusty pink striped wallpaper, in the
// bear's units but upright: its backrest buttoned, its seat catching the light
// from above, a rolled arm either side and a grey carpet under it.
inline QImage armchair(QSize size, const QTransform &upright, QRandomGenerator &random)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(222, 204, 198));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = upright.m11();

    // Wallpaper stripes, a little wider than a hand.
    const double stripe = 0.09 * unit;
    painter.setPen(Qt::NoPen);
    for (double x = -stripe * random.generateDouble(); x < size.width(); x += 2 * stripe) {
        painter.setBrush(QColor(210, 188, 184));
        painter.drawRect(QRectF(x, 0, stripe, size.height()));
        painter.setBrush(QColor(236, 222, 214, 150));
        painter.drawRect(QRectF(x + stripe - 1.0, 0, 1.5, size.height()));
    }

    const QPointF seatFront = upright.map(QPointF(0.0, 0.06));
    const QRectF back(upright.map(QPointF(-0.7, -1.3)), upright.map(QPointF(0.7, -0.22)));
    const QRectF seat(upright.map(QPointF(-0.7, -0.3)), QPointF(upright.map(QPointF(0.7, 0.0)).x(), seatFront.y()));
    const QRectF skirt(QPointF(seat.left(), seatFront.y()), upright.map(QPointF(0.7, 0.42)));

    // The carpet below the chair and its shadow on the wall behind.
    painter.fillRect(QRectF(0, skirt.bottom() - 0.05 * unit, size.width(), size.height()), QColor(118, 116, 112));
    painter.setBrush(QColor(90, 60, 60, 40));
    painter.drawRoundedRect(back.adjusted(-0.03 * unit, -0.02 * unit, 0.08 * unit, 0.0), 0.12 * unit, 0.12 * unit);

    const QColor velvet(30, 86, 92);
    QLinearGradient backLight(back.topLeft(), back.bottomLeft());
    backLight.setColorAt(0.0, velvet.lighter(135));
    backLight.setColorAt(0.15, velvet);
    backLight.setColorAt(1.0, velvet.darker(150));
    painter.setBrush(backLight);
    painter.drawRoundedRect(back, 0.12 * unit, 0.12 * unit);

    // Buttons, each pulling the velvet into creases.
    for (int row = 0; row < 3; ++row) {
        for (int column = -2; column <= 2; ++column) {
            const QPointF button = upright.map(QPointF(column * 0.26 + (row % 2) * 0.13, -1.15 + row * 0.28));
            for (int crease = 0; crease < 4; ++crease) {
                const double angle = crease * std::numbers::pi / 2 + 0.3 * (random.generateDouble() - 0.5);
                painter.setPen(QPen(QColor(10, 40, 44, 110), 0.012 * unit, Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(button, button + 0.09 * unit * QPointF(std::cos(angle), std::sin(angle)));
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(14, 50, 54));
            painter.drawEllipse(button, 0.018 * unit, 0.018 * unit);
            painter.setBrush(QColor(90, 150, 150, 120));
            painter.drawEllipse(button - QPointF(0.005, 0.006) * unit, 0.007 * unit, 0.007 * unit);
        }
    }

    painter.setPen(Qt::NoPen);
    QLinearGradient seatLight(seat.topLeft(), seat.bottomLeft());
    seatLight.setColorAt(0.0, velvet.darker(120));
    seatLight.setColorAt(0.6, velvet.lighter(125));
    seatLight.setColorAt(1.0, velvet.lighter(150));
    painter.setBrush(seatLight);
    painter.drawRoundedRect(seat, 0.06 * unit, 0.06 * unit);
    QLinearGradient skirtLight(skirt.topLeft(), skirt.bottomLeft());
    skirtLight.setColorAt(0.0, velvet.darker(115));
    skirtLight.setColorAt(1.0, velvet.darker(190));
    painter.setBrush(skirtLight);
    painter.drawRect(skirt);
    painter.setPen(QPen(QColor(120, 175, 175, 140), 0.012 * unit));
    painter.drawLine(QPointF(seat.left() + 0.04 * unit, seatFront.y()), QPointF(seat.right() - 0.04 * unit, seatFront.y()));

    // The rolled arms, round on top and lit from the left.
    for (double side : {-1.0, 1.0}) {
        const QRectF arm(upright.map(QPointF(side > 0 ? 0.62 : -0.98, -0.62)), upright.map(QPointF(side > 0 ? 0.98 : -0.62, 0.42)));
        QLinearGradient armLight(arm.topLeft(), arm.topRight());
        armLight.setColorAt(0.0, velvet.lighter(145));
        armLight.setColorAt(0.5, velvet);
        armLight.setColorAt(1.0, velvet.darker(170));
        painter.setPen(Qt::NoPen);
        painter.setBrush(armLight);
        painter.drawRoundedRect(arm, 0.15 * unit, 0.15 * unit);
        painter.setPen(QPen(QColor(12, 44, 48, 140), 0.01 * unit));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(arm.center().x(), arm.top() + 0.13 * unit), 0.1 * unit, 0.09 * unit);
    }
    painter.end();

    // The velvet's pile lies unevenly, and the carpet's loops show.
    shade(picture, mottle(size, std::max(10, int(0.08 * unit)), random), 0.07);
    shade(picture, mottle(size, 2, random), 0.035);
    return picture;
}

// The bear in tan plush, lit from the upper left, with a red ribbon round its
// neck; its shadow on the seat and on the backrest behind it.
inline void paintBear(QPainter &painter, const QPainterPath &outline, QRandomGenerator &random)
{
    painter.setPen(Qt::NoPen);
    paintGroundShadow(painter, QPointF(0.05, -0.02), 0.45, 0.07, QColor(8, 26, 30, 160));
    const QTransform units = painter.transform();
    const double unit = std::hypot(units.m11(), units.m12());
    painter.resetTransform();
    painter.setBrush(QColor(10, 30, 34, 60));
    painter.drawPath(QTransform::fromTranslate(0.05 * unit, -0.02 * unit).map(outline));
    painter.setTransform(units);

    const QColor plush(196, 148, 96);
    QRadialGradient light(QPointF(-0.12, -0.75), 0.9);
    light.setColorAt(0.0, plush.lighter(118));
    light.setColorAt(0.5, plush);
    light.setColorAt(1.0, plush.darker(150));
    painter.save();
    fillFigure(painter, outline, light);
    turnAway(painter, outline, 0.04 * unit, QColor(80, 50, 24));
    // Where the parts meet, the plush folds into shadow.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(110, 76, 44, 110), 0.02));
    painter.drawArc(QRectF(-0.2, -0.92, 0.4, 0.36), 200 * 16, 140 * 16);
    for (double side : {-1.0, 1.0}) {
        painter.drawArc(QRectF(side * 0.15 - 0.13, -0.2, 0.26, 0.2), 20 * 16, 140 * 16);
        painter.drawLine(QPointF(side * 0.18, -0.47), QPointF(side * 0.2, -0.33));
    }
    paintFur(painter, QRectF(-0.45, -1.0, 0.9, 1.0), plush, 2200, 0.025, std::numbers::pi / 2, random);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(232, 200, 160));
    for (double side : {-1.0, 1.0}) {
        painter.drawEllipse(QPointF(side * 0.16, -0.895), 0.042, 0.042); // inside the ears
        painter.drawEllipse(QPointF(side * 0.16, -0.1), 0.08, 0.062);   // sole pads
        painter.drawEllipse(QPointF(side * BearPaw.x(), BearPaw.y() + 0.01), 0.045, 0.04); // paw pads
    }
    painter.drawEllipse(QPointF(0.0, -0.69), 0.095, 0.07); // muzzle
    painter.setBrush(QColor(60, 34, 24));
    QPainterPath nose(QPointF(-0.035, -0.73));
    nose.lineTo(0.035, -0.73);
    nose.quadTo(0.0, -0.69, -0.035, -0.73);
    painter.drawPath(nose);
    painter.setPen(QPen(QColor(60, 34, 24), 0.008, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(0.0, -0.71), QPointF(0.0, -0.665));
    painter.drawArc(QRectF(-0.045, -0.7, 0.045, 0.035), 180 * 16, 160 * 16);
    painter.drawArc(QRectF(0.0, -0.7, 0.045, 0.035), 200 * 16, 160 * 16);
    painter.setPen(Qt::NoPen);
    for (double side : {-1.0, 1.0}) {
        painter.setBrush(QColor(16, 12, 10));
        painter.drawEllipse(QPointF(side * 0.075, -0.795), 0.022, 0.022);
        painter.setBrush(QColor(255, 255, 255, 200));
        painter.drawEllipse(QPointF(side * 0.075 - 0.007, -0.803), 0.006, 0.006);
    }

    // The ribbon and its bow under the chin.
    painter.setBrush(QColor(178, 24, 36));
    painter.drawRect(QRectF(-0.3, -0.6, 0.6, 0.035));
    for (double side : {-1.0, 1.0}) {
        QPainterPath loop(QPointF(0.0, -0.583));
        loop.cubicTo(QPointF(side * 0.05, -0.64), QPointF(side * 0.1, -0.62), QPointF(side * 0.09, -0.58));
        loop.cubicTo(QPointF(side * 0.1, -0.54), QPointF(side * 0.05, -0.53), QPointF(0.0, -0.583));
        painter.drawPath(loop);
    }
    painter.setBrush(QColor(130, 12, 22));
    painter.drawEllipse(QPointF(0.0, -0.583), 0.018, 0.02);
    painter.restore();
}

// Grey concrete paving slabs seen from standing height: their rows deepen
// towards the bottom, their joints run to a point above the picture and hold
// dirt and moss, and pale lichen spots the odd slab.
inline QImage paving(QSize size, QRandomGenerator &random)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(152, 150, 144));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double shorter = std::min(size.width(), size.height());
    const QPointF vanishing(0.55 * size.width(), -1.6 * shorter);

    std::vector<double> rows{-0.1 * shorter * random.generateDouble()};
    while (rows.back() < size.height())
        rows.push_back(rows.back() + 0.26 * shorter * (0.55 + 0.45 * (rows.back() + 1.6 * shorter) / (1.6 * shorter + size.height())));
    // Each row of slabs starts half a slab on from the one above.
    const double slabWidth = 0.5 * shorter;
    const auto along = [&](double bottomX, double y) {
        const double bottom = size.height();
        return vanishing.x() + (bottomX - vanishing.x()) * (y - vanishing.y()) / (bottom - vanishing.y());
    };
    painter.setPen(Qt::NoPen);
    for (size_t row = 0; row + 1 < rows.size(); ++row) {
        const double top = rows[row], bottom = rows[row + 1];
        const double offset = (row % 2) * slabWidth / 2;
        for (double x = -2 * slabWidth - offset; x < size.width() + 2 * slabWidth; x += slabWidth) {
            QPolygonF slab{QPointF(along(x, top), top), QPointF(along(x + slabWidth, top), top),
                           QPointF(along(x + slabWidth, bottom), bottom), QPointF(along(x, bottom), bottom)};
            const int grey = random.bounded(-12, 13);
            QColor tone(152 + grey, 150 + grey, 144 + grey + random.bounded(-3, 4), 200);
            painter.setBrush(tone);
            painter.drawPolygon(slab);
            painter.setBrush(Qt::NoBrush);
            for (int edge = 0; edge < 2; ++edge) {
                painter.setPen(QPen(random.bounded(4) ? QColor(92, 90, 84) : QColor(86, 96, 64), 1.2 + 0.006 * shorter));
                painter.drawLine(slab[edge == 0 ? 0 : 3], slab[edge == 0 ? 1 : 0]);
            }
            painter.setPen(Qt::NoPen);
            if (random.bounded(4) == 0) {
                const QPointF spot(along(x + slabWidth * random.generateDouble(), top + (bottom - top) * random.generateDouble()),
                                   top + (bottom - top) * random.generateDouble());
                for (int i = 0; i < 6; ++i) {
                    painter.setBrush(QColor(186, 186, 156, 60));
                    const double r = 0.006 * shorter * (1.0 + 1.5 * random.generateDouble());
                    painter.drawEllipse(spot + QPointF(normal(random), normal(random)) * 0.02 * shorter, r, r * 0.7);
                }
            }
        }
    }
    painter.end();
    shade(picture, mottle(size, std::max(8, int(0.12 * shorter)), random), 0.09);
    shade(picture, mottle(size, 2, random), 0.09);
    return picture;
}

// A white leather sneaker with a red band and heel tab, an off-white midsole
// and a thin grey outsole, lying in the sun with its shadow to the right.
inline void paintSneaker(QPainter &painter, const QPainterPath &outline, QRandomGenerator &random)
{
    painter.setPen(Qt::NoPen);
    paintGroundShadow(painter, QPointF(0.08, -0.005), 0.6, 0.06, QColor(40, 40, 36, 170));

    QLinearGradient leather(0.0, -0.42, 0.0, 0.0);
    leather.setColorAt(0.0, QColor(250, 250, 246));
    leather.setColorAt(0.7, QColor(232, 232, 226));
    leather.setColorAt(1.0, QColor(196, 196, 190));
    painter.save();
    fillFigure(painter, outline, leather);
    painter.setBrush(QColor(200, 30, 38));
    QPainterPath band(QPointF(-0.16, -0.07));
    band.cubicTo(QPointF(0.0, -0.12), QPointF(0.2, -0.28), QPointF(0.34, -0.33));
    band.lineTo(0.38, -0.27);
    band.cubicTo(QPointF(0.22, -0.2), QPointF(0.08, -0.1), QPointF(-0.02, -0.07));
    band.closeSubpath();
    painter.drawPath(band);
    painter.drawRect(QRectF(0.4, -0.45, 0.12, 0.2)); // heel tab
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawRect(QRectF(0.4, -0.45, 0.04, 0.2));

    // The padded collar and the lacing.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(170, 170, 164), 0.008));
    QPainterPath collar(QPointF(0.4, -0.33));
    collar.cubicTo(QPointF(0.32, -0.29), QPointF(0.22, -0.29), QPointF(0.14, -0.31));
    painter.drawPath(collar);
    painter.setPen(QPen(QColor(150, 150, 146), 0.006));
    painter.drawLine(QPointF(-0.35, -0.14), QPointF(-0.3, -0.2)); // the toe cap's seam
    painter.drawLine(QPointF(-0.3, -0.2), QPointF(-0.3, -0.07));
    for (int crease = 0; crease < 3; ++crease) {
        const double x = -0.26 + crease * 0.035;
        painter.drawArc(QRectF(x, -0.2 + crease * 0.01, 0.08, 0.09), 70 * 16, 60 * 16);
    }
    for (int eyelet = 0; eyelet < 5; ++eyelet) {
        const double t = eyelet / 4.0;
        const QPointF at(-0.2 + t * 0.22, -0.2 - t * 0.11);
        painter.setPen(QPen(QColor(236, 236, 230), 0.02, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at + QPointF(-0.03, -0.015), at + QPointF(0.03, 0.01));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(70, 70, 70));
        painter.drawEllipse(at + QPointF(0.02, 0.02), 0.007, 0.007);
        painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(QPen(QColor(238, 238, 232), LaceWidth, Qt::SolidLine, Qt::RoundCap));
    for (QPointF end : LaceEnds)
        painter.drawPath(laceLine(end));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(180, 180, 176));
    for (QPointF end : LaceEnds)
        painter.drawEllipse(end, LaceWidth * 0.45, LaceWidth * 0.45); // the aglets

    // Midsole and outsole, with a little dirt along them.
    painter.setBrush(QColor(236, 232, 218));
    painter.drawRect(QRectF(-0.55, -0.075, 1.1, 0.06));
    painter.setPen(QPen(QColor(190, 186, 172), 0.005));
    painter.drawLine(QPointF(-0.5, -0.045), QPointF(0.52, -0.045));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 90, 92));
    painter.drawRect(QRectF(-0.55, -0.024, 1.1, 0.04));
    for (int speck = 0; speck < 40; ++speck) {
        painter.setBrush(QColor(120, 110, 90, 60 + random.bounded(80)));
        painter.drawEllipse(QPointF(-0.5 + random.generateDouble(), -0.03 - 0.04 * random.generateDouble()), 0.004, 0.003);
    }
    painter.restore();
}

// A lawn going back to a dark hedge, the grass blades longer and the leaves
// bigger towards the camera, orange, yellow and brown leaves fallen on it.
inline QImage lawn(QSize size, double hedgeBottom, QRandomGenerator &random)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(88, 130, 58));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double shorter = std::min(size.width(), size.height());

    QLinearGradient depth(0, hedgeBottom, 0, size.height());
    depth.setColorAt(0.0, QColor(66, 98, 54));
    depth.setColorAt(1.0, QColor(98, 144, 60));
    painter.fillRect(QRectF(0, hedgeBottom, size.width(), size.height() - hedgeBottom), depth);

    const auto nearness = [&](double y) { return 0.4 + 0.6 * std::clamp((y - hedgeBottom) / (size.height() - hedgeBottom), 0.0, 1.0); };
    const int blades = size.width() * size.height() / 5;
    for (int i = 0; i < blades; ++i) {
        const QPointF root(size.width() * random.generateDouble(),
                           hedgeBottom + (size.height() - hedgeBottom + 0.03 * shorter) * random.generateDouble());
        const double length = 0.03 * shorter * nearness(root.y()) * (0.5 + random.generateDouble());
        const double lean = 0.5 * (random.generateDouble() - 0.5);
        QColor blade = jittered(random.bounded(3) ? QColor(92, 140, 58) : QColor(140, 160, 80), 22, random);
        blade.setAlpha(120 + random.bounded(100));
        painter.setPen(QPen(blade, 0.6 + nearness(root.y()) * 0.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(root, root + length * QPointF(std::sin(lean), -std::cos(lean)));
    }

    const std::array leafColours{QColor(214, 120, 36), QColor(226, 176, 52), QColor(150, 82, 38), QColor(190, 70, 30)};
    const int leaves = size.width() * size.height() / 1400;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < leaves; ++i) {
        const QPointF at(size.width() * random.generateDouble(),
                         hedgeBottom + (size.height() - hedgeBottom) * random.generateDouble());
        const double length = 0.035 * shorter * nearness(at.y()) * (0.6 + 0.8 * random.generateDouble());
        painter.save();
        painter.translate(at);
        painter.rotate(360.0 * random.generateDouble());
        painter.scale(1.0, 0.45 + 0.4 * random.generateDouble()); // lying flat, seen at a slant
        QPainterPath leaf(QPointF(-length / 2, 0));
        leaf.quadTo(QPointF(0, -length * 0.75), QPointF(length / 2, 0));
        leaf.quadTo(QPointF(0, length * 0.75), QPointF(-length / 2, 0));
        painter.setBrush(jittered(leafColours[size_t(random.bounded(int(leafColours.size())))], 18, random));
        painter.drawPath(leaf);
        painter.setPen(QPen(QColor(90, 50, 20, 120), 0.6));
        painter.drawLine(QPointF(-length / 2, 0), QPointF(length / 2, 0));
        painter.setPen(Qt::NoPen);
        painter.restore();
    }

    // The hedge, out of focus: soft clumps of dark leaves over deep shade.
    QPainterPath hedge(QPointF(-1, -1));
    hedge.lineTo(size.width() + 1, -1);
    hedge.lineTo(size.width() + 1, hedgeBottom);
    for (double x = size.width() + 1; x > -1;) {
        const double step = 0.05 * shorter * (0.6 + 0.8 * random.generateDouble());
        const double bulge = 0.02 * shorter * (0.3 + random.generateDouble());
        hedge.quadTo(QPointF(x - step / 2, hedgeBottom + 2 * bulge), QPointF(x - step, hedgeBottom + 0.01 * shorter * normal(random)));
        x -= step;
    }
    hedge.lineTo(-1, -1);
    hedge.closeSubpath();
    painter.setBrush(QColor(30, 52, 30));
    painter.drawPath(hedge);
    painter.setClipPath(hedge);
    const int clumps = int(size.width() * std::max(hedgeBottom, 1.0) / 250);
    for (int i = 0; i < clumps; ++i) {
        const QPointF at(size.width() * random.generateDouble(), hedgeBottom * random.generateDouble());
        const double r = 0.03 * shorter * (0.5 + random.generateDouble());
        QRadialGradient clump(at, r);
        const QColor colour = jittered(QColor(52, 88, 44), 16, random);
        clump.setColorAt(0.0, colour);
        clump.setColorAt(1.0, QColor(colour.red(), colour.green(), colour.blue(), 0));
        painter.setBrush(clump);
        painter.drawEllipse(at, r, r);
    }
    painter.end();
    shade(picture, mottle(size, std::max(8, int(0.15 * shorter)), random), 0.12);
    return picture;
}

// A ginger tabby in the afternoon sun from the upper right: cream bib and
// muzzle, dark stripes on its legs, haunches and tail, green eyes.
inline void paintCat(QPainter &painter, const QPainterPath &outline, QRandomGenerator &random)
{
    painter.setPen(Qt::NoPen);
    paintGroundShadow(painter, QPointF(-0.06, -0.01), 0.45, 0.08, QColor(20, 36, 14, 170));

    const QColor ginger(222, 132, 58);
    QRadialGradient light(QPointF(0.12, -0.8), 1.0);
    light.setColorAt(0.0, ginger.lighter(120));
    light.setColorAt(0.45, ginger);
    light.setColorAt(1.0, ginger.darker(170));
    painter.save();
    fillFigure(painter, outline, light);
    turnAway(painter, outline, 0.035 * painter.transform().m11(), QColor(110, 50, 14));
    const QColor stripe(150, 74, 28, 190);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(stripe, 0.022, Qt::SolidLine, Qt::RoundCap));
    for (double side : {-1.0, 1.0}) {
        for (int band = 0; band < 4; ++band) // across the front legs
            painter.drawLine(QPointF(side * 0.13, -0.36 + band * 0.08), QPointF(side * 0.08, -0.35 + band * 0.08));
        for (int band = 0; band < 3; ++band) // round the haunches
            painter.drawArc(QRectF(side * 0.2 - 0.1 - band * 0.03, -0.3 + band * 0.02, 0.2 + band * 0.06, 0.26), side > 0 ? 0 : 100 * 16, 80 * 16);
        painter.drawLine(QPointF(side * 0.17, -0.74), QPointF(side * 0.1, -0.72)); // cheek flashes
        painter.drawLine(QPointF(side * 0.175, -0.7), QPointF(side * 0.11, -0.695));
    }
    painter.setPen(QPen(QColor(120, 60, 20, 150), 0.012, Qt::SolidLine, Qt::RoundCap));
    for (double side : {-1.0, 1.0}) {
        painter.drawLine(QPointF(side * 0.13, -0.3), QPointF(side * 0.13, -0.04)); // behind the front legs
        painter.drawLine(QPointF(side * 0.005, -0.22), QPointF(side * 0.01, -0.04)); // between them
    }
    painter.setPen(QPen(stripe, 0.022, Qt::SolidLine, Qt::RoundCap));
    QPainterPath brow(QPointF(-0.08, -0.83)); // the tabby's M
    brow.lineTo(-0.04, -0.88);
    brow.lineTo(0.0, -0.84);
    brow.lineTo(0.04, -0.88);
    brow.lineTo(0.08, -0.83);
    painter.drawPath(brow);
    painter.drawLine(QPointF(0.0, -0.9), QPointF(0.0, -0.85));
    for (double along = 0.15; along < 1.0; along += 0.17) {
        const QPointF at = catTailLine().pointAtPercent(along);
        const double angle = catTailLine().angleAtPercent(along) * std::numbers::pi / 180.0;
        const QPointF across(std::sin(angle), std::cos(angle));
        painter.drawLine(at - across * CatTailWidth, at + across * CatTailWidth);
    }
    paintFur(painter, QRectF(-0.3, -1.0, 0.85, 1.0), ginger, 1800, 0.02, -std::numbers::pi / 2, random);

    painter.setPen(Qt::NoPen);
    QRadialGradient bib(QPointF(0.0, -0.5), 0.16);
    bib.setColorAt(0.0, QColor(242, 218, 182));
    bib.setColorAt(0.6, QColor(238, 204, 160, 200));
    bib.setColorAt(1.0, QColor(238, 204, 160, 0));
    painter.setBrush(bib);
    painter.drawEllipse(QPointF(0.0, -0.48), 0.11, 0.2);
    painter.setBrush(QColor(240, 214, 176));
    painter.drawEllipse(QPointF(-0.035, -0.68), 0.05, 0.035); // muzzle
    painter.drawEllipse(QPointF(0.035, -0.68), 0.05, 0.035);
    painter.setBrush(QColor(236, 150, 140));
    for (double side : {-1.0, 1.0}) {
        QPainterPath inner;
        inner.moveTo(side * 0.14, -0.84);
        inner.lineTo(side * 0.162, -0.96);
        inner.lineTo(side * 0.07, -0.89);
        inner.closeSubpath();
        painter.drawPath(inner);
    }
    QPainterPath nose(QPointF(-0.022, -0.715));
    nose.lineTo(0.022, -0.715);
    nose.lineTo(0.0, -0.69);
    nose.closeSubpath();
    painter.drawPath(nose);
    for (double side : {-1.0, 1.0}) {
        painter.setBrush(QColor(150, 170, 60));
        painter.drawEllipse(QPointF(side * 0.07, -0.775), 0.038, 0.026);
        painter.setBrush(QColor(20, 20, 16));
        painter.drawEllipse(QPointF(side * 0.07, -0.775), 0.008, 0.024);
        painter.setBrush(QColor(255, 255, 255, 200));
        painter.drawEllipse(QPointF(side * 0.07 + 0.012, -0.785), 0.005, 0.005);
    }
    painter.setPen(QPen(QColor(250, 245, 235, 170), 0.004));
    for (double side : {-1.0, 1.0})
        for (int whisker = 0; whisker < 3; ++whisker)
            painter.drawLine(QPointF(side * 0.05, -0.675 + whisker * 0.01), QPointF(side * 0.19, -0.69 + whisker * 0.025));
    painter.restore();
}

// Bilinear sample of one colour plane.
inline float sampled(const std::vector<float> &plane, int width, int height, double x, double y)
{
    x = std::clamp(x, 0.0, width - 1.0);
    y = std::clamp(y, 0.0, height - 1.0);
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const double fx = x - x0, fy = y - y0;
    const auto at = [&](int px, int py) { return plane[size_t(py) * size_t(width) + size_t(px)]; };
    return float((1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x1, y0)) + fy * ((1 - fx) * at(x0, y1) + fx * at(x1, y1)));
}

// A 1-2-1 blur along the rows and down the columns.
inline std::vector<float> softenedPlane(const std::vector<float> &plane, int width, int height)
{
    std::vector<float> across(plane.size()), down(plane.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t row = size_t(y) * size_t(width);
            across[row + size_t(x)] = 0.25f * plane[row + size_t(std::max(x - 1, 0))] + 0.5f * plane[row + size_t(x)]
                                      + 0.25f * plane[row + size_t(std::min(x + 1, width - 1))];
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto at = [&](int row) { return across[size_t(row) * size_t(width) + size_t(x)]; };
            down[size_t(y) * size_t(width) + size_t(x)] = 0.25f * at(std::max(y - 1, 0)) + 0.5f * at(y) + 0.25f * at(std::min(y + 1, height - 1));
        }
    return down;
}

// The camera's own sharpening of what its sensor read, one plane per colour:
// each pixel pushed away from its softened neighbourhood, grain and all.
inline QImage sharpened(const std::array<std::vector<float>, 3> &sensed, int width, int height, double sharpening)
{
    QImage taken(width, height, QImage::Format_RGB32);
    std::array<std::vector<float>, 3> blurred;
    for (size_t c = 0; c < 3; ++c)
        blurred[c] = softenedPlane(sensed[c], width, height);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(taken.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            const auto crisp = [&](size_t c) {
                return std::clamp(int(std::lround(sensed[c][i] + sharpening * (sensed[c][i] - blurred[c][i]))), 0, 255);
            };
            line[x] = qRgb(crisp(0), crisp(1), crisp(2));
        }
    }
    return taken;
}

// A phone's camera: the lens softens the picture a little and spreads red
// outwards and blue inwards towards the corners; the sensor's grain grows with
// the light each pixel caught, part of it shared by the three colours and part
// not; the phone then sharpens, which crisps the grain too, and stores a JPEG.
inline QImage phoneCamera(const QImage &picture, Noise noise, QRandomGenerator &random)
{
    const bool strong = noise == Noise::Strong;
    const double shotGrain = strong ? 0.65 : 0.24; // times the square root of the level
    const double readGrain = strong ? 2.5 : 1.0;
    const double sharpening = strong ? 0.8 : 0.6;
    const int quality = strong ? 70 : 85;
    const double colourSpread = 0.0025; // of the distance from the middle

    const int width = picture.width();
    const int height = picture.height();
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    std::array<std::vector<float>, 3> planes;
    for (auto &plane : planes)
        plane.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            planes[0][i] = float(qRed(line[x]));
            planes[1][i] = float(qGreen(line[x]));
            planes[2][i] = float(qBlue(line[x]));
        }
    }
    for (auto &plane : planes)
        plane = softenedPlane(plane, width, height);

    const QPointF centre((width - 1) / 2.0, (height - 1) / 2.0);
    std::array<std::vector<float>, 3> sensed = planes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            const QPointF out = QPointF(x, y) - centre;
            const QPointF red = centre + out * (1.0 - colourSpread);
            const QPointF blue = centre + out * (1.0 + colourSpread);
            sensed[0][i] = sampled(planes[0], width, height, red.x(), red.y());
            sensed[2][i] = sampled(planes[2], width, height, blue.x(), blue.y());
            const double level = 0.3 * sensed[0][i] + 0.59 * sensed[1][i] + 0.11 * sensed[2][i];
            const double sigma = shotGrain * std::sqrt(std::max(level, 0.0)) + readGrain;
            const double shared = 0.8 * sigma * normal(random);
            for (auto &plane : sensed)
                plane[i] += float(shared + 0.5 * sigma * normal(random));
        }
    }

    return PhotoSteps::storedAsJpeg(sharpened(sensed, width, height, sharpening), quality);
}

// The figure in its scene, taken by that camera. The seed draws the scene's
// texture and then the camera's noise, so Mild and Strong show the same scene.
inline QImage photo(QSize size, Scene scene, Noise noise = Noise::Mild, quint32 seed = 2718)
{
    QRandomGenerator random(seed);
    const double unit = unitPixels(size, scene);
    const QTransform transform = placement(size, scene);
    const QPainterPath outline = figure(size, scene);

    QImage picture;
    switch (scene) {
    case Scene::BearInArmchair: {
        const QPointF seat = transform.map(QPointF(0.0, 0.0));
        picture = armchair(size, QTransform::fromTranslate(seat.x(), seat.y()).scale(unit, unit), random);
        break;
    }
    case Scene::SneakerOnPaving:
        picture = paving(size, random);
        break;
    case Scene::CatOnLawn:
        picture = lawn(size, 0.16 * size.height(), random);
        break;
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform);
    switch (scene) {
    case Scene::BearInArmchair:
        paintBear(painter, outline, random);
        break;
    case Scene::SneakerOnPaving:
        paintSneaker(painter, outline, random);
        break;
    case Scene::CatOnLawn:
        paintCat(painter, outline, random);
        break;
    }
    painter.end();
    return phoneCamera(picture, noise, random);
}

using PhotoSteps::Click;

// Clicks around the figure by someone in a hurry: each a few pixels out from a
// part that sticks out, by more or less, none into the notch between the
// bear's legs, the sneaker's collar or the crook of the cat's tail, and none
// beyond the picture.
inline QList<Click> clicks(Scene scene)
{
    switch (scene) {
    case Scene::BearInArmchair:
        return {
            {{-0.17, -0.975}, {-1, -6}},
            {{0.17, -0.975}, {2, -6}},
            {{0.235, -0.91}, {6, -3}},
            {{0.2, -0.74}, {7, 0}},
            {{0.3, -0.48}, {5, -4}},
            {{0.335, -0.28}, {6, 0}},
            {{0.3, -0.215}, {4, 5}},
            {{0.28, -0.1}, {7, 1}},
            {{0.15, 0.0}, {2, 6}},
            {{-0.15, 0.0}, {-1, 5}},
            {{-0.28, -0.1}, {-6, 1}},
            {{-0.335, -0.28}, {-6, 1}},
            {{-0.3, -0.48}, {-5, -4}},
            {{-0.2, -0.74}, {-8, 0}},
            {{-0.235, -0.91}, {-5, -3}},
        };
    case Scene::SneakerOnPaving:
        return {
            {{-0.5, -0.05}, {-5, 0}},
            {{-0.45, 0.0}, {-2, 5}},
            {{0.0, 0.0}, {0, 6}},
            {{0.5, 0.0}, {4, 5}},
            {{0.51, -0.2}, {6, 0}},
            {{0.45, -0.415}, {2, -6}},
            {LaceEnds[1], {3, -5}},
            {LaceEnds[0], {-4, -5}},
            {{-0.15, -0.25}, {-4, -6}},
            {{-0.38, -0.16}, {-4, -6}},
        };
    case Scene::CatOnLawn:
        return {
            {{-0.17, -1.0}, {-3, -6}},
            {{0.17, -1.0}, {3, -6}},
            {{0.195, -0.72}, {6, 0}},
            {{0.19, -0.4}, {6, -2}},
            {{0.47, -0.285}, {3, -6}},
            {{0.52, -0.12}, {6, 0}},
            {{0.4, 0.0}, {2, 5}},
            {{0.0, 0.0}, {0, 6}},
            {{-0.22, -0.05}, {-4, 5}},
            {{-0.27, -0.17}, {-6, 0}},
            {{-0.19, -0.4}, {-6, 0}},
            {{-0.195, -0.72}, {-6, -1}},
        };
    }
    return {};
}

inline QPolygon roughOutline(QSize size, Scene scene)
{
    return PhotoSteps::clickedOutline(clicks(scene), placement(size, scene), size);
}

} // namespace FreshPictures
