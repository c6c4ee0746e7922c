#pragma once

// Photo-like pictures of known figure, drawn apart from every picture the
// outline detection had been tuned on, and measured once before it was tuned on
// them too. A chef stands near the left side of a restaurant kitchen before a
// steel counter and a dark slate wall: a white jacket and tall hat, a red
// neckerchief, black-and-grey checked trousers and black shoes, his arms a
// little out from his sides. A tawny owl perches high in the picture on a
// weathered fence post before a wood out of focus, its ear tufts up and its
// tail hanging over the post's front. A red fire hydrant with white caps stands
// in the middle of a concrete pavement before a cream rendered wall, its
// nozzles out to either side. The camera is a tablet's: its lens soft, a little
// darker towards the corners and its red and blue slightly apart there, its
// grain heavier in the light, then sharpened and stored as a JPEG. Strong noise
// is the same tablet indoors at dusk: grain about three times as heavy,
// sharpened harder, stored at a lower quality.

#include "freshpictures.h"
#include "photosteps.h"
#include "picturemask.h"

#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace FinalPictures {

enum class Scene { ChefInKitchen, OwlOnPost, HydrantOnPavement };
enum class Noise { Mild, Strong };

using FreshPictures::ellipse;
using PhotoSteps::jittered;
using PhotoSteps::normal;
using FreshPictures::stroked;

inline QPainterPath roundedRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The chef, in units of his height: the middle between his feet at the
// origin, up towards negative y. `side` is -1 for the side on our left, +1 for
// our right.
inline QPainterPath chefHat()
{
    QPainterPath hat;
    hat.setFillRule(Qt::WindingFill);
    hat.addEllipse(QPointF(0.0, -0.935), 0.085, 0.065); // the puffed top
    hat.addRoundedRect(QRectF(-0.062, -0.925, 0.124, 0.08), 0.01, 0.01); // the band
    return hat;
}

inline QPainterPath chefJacket()
{
    QPainterPath jacket;
    jacket.moveTo(-0.05, -0.735);
    jacket.cubicTo(-0.11, -0.73, -0.14, -0.71, -0.14, -0.66); // the shoulder
    jacket.lineTo(-0.13, -0.43);
    jacket.quadTo(0.0, -0.41, 0.13, -0.43);
    jacket.lineTo(0.14, -0.66);
    jacket.cubicTo(0.14, -0.71, 0.11, -0.73, 0.05, -0.735);
    jacket.closeSubpath();
    return jacket;
}

inline constexpr double ChefSleeveWidth = 0.07;

// Out from the shoulder, bent a little at the elbow, the hand by the hip.
inline QPainterPath chefArmLine(double side)
{
    QPainterPath line(QPointF(side * 0.11, -0.68));
    line.quadTo(QPointF(side * 0.2, -0.6), QPointF(side * 0.205, -0.47));
    return line;
}

inline QPointF chefHand(double side)
{
    return {side * 0.21, -0.425};
}

inline constexpr double ChefLegWidth = 0.085;

inline QPainterPath chefLegLine(double side)
{
    QPainterPath line(QPointF(side * 0.06, -0.44));
    line.lineTo(side * 0.085, -0.055);
    return line;
}

inline QPainterPath chefTrousers()
{
    QPainterPath trousers = roundedRect(QRectF(-0.11, -0.47, 0.22, 0.1), 0.02);
    for (double side : {-1.0, 1.0})
        trousers = trousers.united(stroked(chefLegLine(side), ChefLegWidth));
    return trousers;
}

inline QPainterPath chefShoe(double side)
{
    return ellipse({side * 0.1, -0.025}, 0.058, 0.027);
}

inline QList<QPainterPath> chefParts()
{
    return {chefJacket(),
            stroked(chefArmLine(-1.0), ChefSleeveWidth),
            stroked(chefArmLine(1.0), ChefSleeveWidth),
            ellipse(chefHand(-1.0), 0.032, 0.04),
            ellipse(chefHand(1.0), 0.032, 0.04),
            chefTrousers(),
            chefShoe(-1.0),
            chefShoe(1.0),
            roundedRect(QRectF(-0.032, -0.765, 0.064, 0.05), 0.01), // neck
            ellipse({0.0, -0.8}, 0.056, 0.068),                    // head
            ellipse({-0.056, -0.8}, 0.012, 0.02),                  // ears
            ellipse({0.056, -0.8}, 0.012, 0.02),
            chefHat()};
}

// The owl, in units of its height: the middle of its feet at the origin, up
// towards negative y, facing us. Its head sits on its body with no neck
// between, as an owl's does.
inline QPainterPath owlBody()
{
    QPainterPath body(QPointF(0.0, -0.92));
    for (double side : {1.0, -1.0}) {
        if (side < 0)
            body.moveTo(0.0, -0.92);
        body.cubicTo(QPointF(side * 0.2, -0.92), QPointF(side * 0.27, -0.85), QPointF(side * 0.27, -0.72));
        body.cubicTo(QPointF(side * 0.27, -0.63), QPointF(side * 0.25, -0.6), QPointF(side * 0.27, -0.52));
        body.cubicTo(QPointF(side * 0.31, -0.32), QPointF(side * 0.22, -0.08), QPointF(0.0, -0.05));
        body.closeSubpath();
    }
    body.setFillRule(Qt::WindingFill);
    return body;
}

inline QPainterPath owlTuft(double side)
{
    QPainterPath tuft;
    tuft.moveTo(side * 0.1, -0.88);
    tuft.lineTo(side * 0.225, -1.0);
    tuft.quadTo(QPointF(side * 0.245, -1.005), QPointF(side * 0.245, -0.985));
    tuft.lineTo(side * 0.25, -0.8);
    tuft.closeSubpath();
    return tuft;
}

inline QPainterPath owlTail()
{
    QPainterPath tail;
    tail.moveTo(-0.1, -0.15);
    tail.lineTo(-0.075, 0.1);
    tail.quadTo(0.0, 0.12, 0.075, 0.1);
    tail.lineTo(0.1, -0.15);
    tail.closeSubpath();
    return tail;
}

// Folded, a little proud of the body's side, its tip at the body's bottom.
inline QPainterPath owlWing(double side)
{
    QPainterPath wing;
    wing.moveTo(side * 0.2, -0.62);
    wing.cubicTo(QPointF(side * 0.33, -0.5), QPointF(side * 0.32, -0.26), QPointF(side * 0.12, -0.1));
    wing.lineTo(side * 0.1, -0.3);
    wing.closeSubpath();
    return wing;
}

inline QPainterPath owlFoot(double side)
{
    return ellipse({side * 0.07, -0.02}, 0.055, 0.03);
}

inline QList<QPainterPath> owlParts()
{
    return {owlBody(), owlWing(-1.0), owlWing(1.0), owlTail(), owlFoot(-1.0), owlFoot(1.0), owlTuft(-1.0), owlTuft(1.0)};
}

inline constexpr double OwlPostHalfWidth = 0.16;

// The hydrant, in units of its height: the middle of its foot at the origin,
// up towards negative y, one side nozzle to either side.
inline QPainterPath hydrantNozzle(double side)
{
    QPainterPath nozzle;
    nozzle.setFillRule(Qt::WindingFill);
    const double inner = side > 0 ? 0.15 : -0.3;
    nozzle.addRect(QRectF(inner, -0.6, 0.15, 0.11));
    nozzle.addRoundedRect(QRectF(side > 0 ? 0.29 : -0.335, -0.625, 0.045, 0.16), 0.01, 0.01); // its cap
    return nozzle;
}

inline QPainterPath hydrantBonnet()
{
    QPainterPath bonnet;
    bonnet.moveTo(-0.19, -0.76);
    bonnet.cubicTo(-0.19, -0.86, -0.1, -0.91, 0.0, -0.91);
    bonnet.cubicTo(0.1, -0.91, 0.19, -0.86, 0.19, -0.76);
    bonnet.closeSubpath();
    return bonnet;
}

inline QList<QPainterPath> hydrantParts()
{
    QPainterPath nut;
    nut.moveTo(-0.05, -0.89);
    nut.lineTo(-0.04, -1.0);
    nut.lineTo(0.04, -1.0);
    nut.lineTo(0.05, -0.89);
    nut.closeSubpath();
    return {roundedRect(QRectF(-0.25, -0.07, 0.5, 0.07), 0.01), // foot flange
            roundedRect(QRectF(-0.17, -0.74, 0.34, 0.7), 0.02),  // barrel
            roundedRect(QRectF(-0.22, -0.78, 0.44, 0.05), 0.01), // upper flange
            hydrantBonnet(),
            nut,
            hydrantNozzle(-1.0),
            hydrantNozzle(1.0)};
}

inline QList<QPainterPath> unitParts(Scene scene)
{
    switch (scene) {
    case Scene::ChefInKitchen:
        return chefParts();
    case Scene::OwlOnPost:
        return owlParts();
    case Scene::HydrantOnPavement:
        return hydrantParts();
    }
    return {};
}

inline double unitPixels(QSize size, Scene scene)
{
    const double shorter = std::min(size.width(), size.height());
    switch (scene) {
    case Scene::ChefInKitchen:
        return 0.84 * shorter;
    case Scene::OwlOnPost:
        return 0.42 * shorter;
    case Scene::HydrantOnPavement:
        return 0.52 * shorter;
    }
    return shorter;
}

// From units to pixels: the chef near the left side, his feet low; the owl a
// little right of the middle and high, the post going down out of the
// picture; the hydrant in the middle, lower than halfway.
inline QTransform placement(QSize size, Scene scene)
{
    const double unit = unitPixels(size, scene);
    QTransform transform;
    switch (scene) {
    case Scene::ChefInKitchen:
        transform.translate(0.06 * size.width() + 0.26 * unit, 0.94 * size.height());
        transform.rotate(1.5);
        break;
    case Scene::OwlOnPost:
        transform.translate(0.53 * size.width(), 0.1 * size.height() + 1.03 * unit);
        transform.rotate(-2.0);
        break;
    case Scene::HydrantOnPavement:
        transform.translate(0.5 * size.width(), 0.8 * size.height());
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

// Paints `part` (in units) in `colour`, brightest at `light`.
inline void paintLit(QPainter &painter, const QPainterPath &part, QColor colour, QPointF light, double reach)
{
    QRadialGradient shine(light, reach);
    shine.setColorAt(0.0, colour.lighter(118));
    shine.setColorAt(0.55, colour);
    shine.setColorAt(1.0, colour.darker(145));
    painter.setBrush(shine);
    painter.drawPath(part);
}

// A restaurant kitchen in the evening: a dark slate-blue wall with copper pans
// hung on a rail, out of focus; a brushed steel counter behind the chef at his
// waist; a floor of red quarry tiles. `upright` maps the chef's units, unturned.
inline QImage kitchen(QSize size, const QTransform &upright, QRandomGenerator &random)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(58, 68, 80));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = upright.m11();
    const double shorter = std::min(size.width(), size.height());
    const double counterTop = upright.map(QPointF(0.0, -0.5)).y();
    const double floorLine = upright.map(QPointF(0.0, -0.09)).y();

    // The wall, lit from above by the extraction hood's lamps.
    QLinearGradient wall(0, 0, 0, counterTop);
    wall.setColorAt(0.0, QColor(78, 88, 100));
    wall.setColorAt(1.0, QColor(48, 56, 66));
    painter.fillRect(QRectF(0, 0, size.width(), counterTop), wall);
    painter.setPen(Qt::NoPen);
    const double railY = counterTop - 0.36 * unit;
    painter.setBrush(QColor(150, 154, 158));
    painter.drawRect(QRectF(0, railY - 0.008 * unit, size.width(), 0.016 * unit));
    for (double x = 0.1 * unit * random.generateDouble(); x < size.width(); x += 0.22 * unit * (0.8 + 0.4 * random.generateDouble())) {
        const double r = 0.06 * unit * (0.7 + 0.6 * random.generateDouble());
        const QPointF pan(x, railY + 0.06 * unit + r);
        painter.setPen(QPen(QColor(120, 70, 40), 0.012 * unit));
        painter.drawLine(QPointF(x, railY), QPointF(x, pan.y() - r));
        painter.setPen(Qt::NoPen);
        QRadialGradient copper(pan - QPointF(0.3 * r, 0.4 * r), 1.4 * r);
        const QColor tone = jittered(QColor(176, 100, 56), 14, random);
        copper.setColorAt(0.0, tone.lighter(140));
        copper.setColorAt(1.0, tone.darker(160));
        painter.setBrush(copper);
        painter.drawEllipse(pan, r, r);
    }

    // The counter: its top catching the light, its front in brushed panels.
    QLinearGradient steel(0, counterTop, 0, floorLine);
    steel.setColorAt(0.0, QColor(168, 172, 176));
    steel.setColorAt(0.08, QColor(120, 124, 130));
    steel.setColorAt(1.0, QColor(92, 96, 102));
    painter.fillRect(QRectF(0, counterTop, size.width(), floorLine - counterTop), steel);
    painter.fillRect(QRectF(0, counterTop, size.width(), 0.02 * unit), QColor(206, 210, 214));
    for (int i = 0; i < size.width() * int(std::max(floorLine - counterTop, 1.0)) / 30; ++i) {
        const QPointF at(size.width() * random.generateDouble(), counterTop + 0.03 * unit + (floorLine - counterTop) * random.generateDouble());
        painter.setPen(QPen(random.bounded(2) ? QColor(200, 204, 210, 40) : QColor(60, 64, 70, 40), 0.8));
        painter.drawLine(at, at + QPointF(0.1 * unit * random.generateDouble(), 0.0));
    }
    const double panel = 0.42 * unit;
    for (double x = -panel * random.generateDouble(); x < size.width(); x += panel) {
        painter.setPen(QPen(QColor(50, 52, 56), 1.0 + 0.004 * shorter));
        painter.drawLine(QPointF(x, counterTop + 0.04 * unit), QPointF(x, floorLine));
        painter.setPen(QPen(QColor(190, 194, 198), 1.5));
        painter.drawLine(QPointF(x + 0.05 * panel, counterTop + 0.1 * unit), QPointF(x + 0.3 * panel, counterTop + 0.1 * unit));
    }
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(0, floorLine - 0.025 * unit, size.width(), 0.025 * unit), QColor(30, 30, 32)); // the plinth's shadow

    // The floor: square quarry tiles, each its own red, in dark grout.
    painter.fillRect(QRectF(0, floorLine, size.width(), size.height() - floorLine), QColor(60, 40, 34));
    const double tile = 0.16 * unit;
    for (double y = floorLine; y < size.height(); y += tile * 0.55) {
        const double offset = tile * random.generateDouble();
        for (double x = -offset; x < size.width(); x += tile) {
            const QColor tone = jittered(QColor(150, 70, 50), 16, random);
            painter.setBrush(tone);
            painter.drawRect(QRectF(x + 1.0, y + 1.0, tile - 2.0, tile * 0.55 - 2.0));
        }
    }
    QLinearGradient sheen(0, floorLine, 0, size.height());
    sheen.setColorAt(0.0, QColor(0, 0, 0, 90));
    sheen.setColorAt(1.0, QColor(255, 230, 210, 30));
    painter.fillRect(QRectF(0, floorLine, size.width(), size.height() - floorLine), sheen);
    painter.end();
    FreshPictures::shade(picture, FreshPictures::mottle(size, std::max(8, int(0.18 * shorter)), random), 0.08);
    return picture;
}

// The chef under the kitchen's lamps, lit from the upper right: a white
// double-breasted jacket with black buttons, a red neckerchief, a pleated white
// hat, black-and-grey checked trousers, black shoes.
inline void paintChef(QPainter &painter, const QPainterPath &outline, QRandomGenerator &random)
{
    painter.setPen(Qt::NoPen);
    FreshPictures::paintGroundShadow(painter, QPointF(-0.05, -0.01), 0.28, 0.04, QColor(16, 8, 6, 190));

    const QColor white(238, 238, 232);
    QRadialGradient base(QPointF(0.08, -0.7), 0.7);
    base.setColorAt(0.0, white);
    base.setColorAt(1.0, white.darker(130));
    painter.save();
    FreshPictures::fillFigure(painter, outline, base);
    painter.setPen(Qt::NoPen);

    // The trousers: a small check of black and grey.
    const QPainterPath trousers = chefTrousers();
    painter.setBrush(QColor(34, 34, 36));
    painter.drawPath(trousers);
    painter.save();
    painter.setClipPath(trousers, Qt::IntersectClip);
    const double check = 0.018;
    painter.setBrush(QColor(120, 120, 118, 170));
    for (double y = -0.48; y < 0.0; y += 2 * check)
        for (double x = -0.15; x < 0.15; x += 2 * check) {
            painter.drawRect(QRectF(x, y, check, check));
            painter.drawRect(QRectF(x + check, y + check, check, check));
        }
    QLinearGradient legShade(-0.15, 0, 0.15, 0);
    legShade.setColorAt(0.0, QColor(0, 0, 0, 110));
    legShade.setColorAt(0.6, QColor(0, 0, 0, 0));
    legShade.setColorAt(1.0, QColor(0, 0, 0, 60));
    painter.setBrush(legShade);
    painter.drawRect(QRectF(-0.15, -0.48, 0.3, 0.48));
    painter.restore();
    for (double side : {-1.0, 1.0})
        paintLit(painter, chefShoe(side), QColor(26, 24, 24), QPointF(side * 0.1 + 0.02, -0.045), 0.08);

    paintLit(painter, chefJacket(), white, QPointF(0.06, -0.66), 0.35);
    for (double side : {-1.0, 1.0})
        paintLit(painter, stroked(chefArmLine(side), ChefSleeveWidth), white, QPointF(side * 0.15 + 0.02, -0.66), 0.25);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(170, 170, 166, 180), 0.006, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0.025, -0.72), QPointF(0.02, -0.43)); // the jacket's fold-over front
    for (double side : {-1.0, 1.0})
        painter.drawLine(QPointF(side * 0.205, -0.49), QPointF(side * 0.21, -0.455)); // the cuffs
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(22, 22, 24));
    for (int row = 0; row < 4; ++row)
        for (double x : {-0.055, 0.07})
            painter.drawEllipse(QPointF(x, -0.68 + row * 0.06), 0.009, 0.009);

    const QColor skin(222, 168, 134);
    for (double side : {-1.0, 1.0}) {
        paintLit(painter, ellipse(chefHand(side), 0.032, 0.04), skin, chefHand(side) + QPointF(0.01, -0.015), 0.06);
        paintLit(painter, ellipse({side * 0.056, -0.8}, 0.012, 0.02), skin, QPointF(side * 0.056, -0.805), 0.03);
    }
    paintLit(painter, roundedRect(QRectF(-0.032, -0.765, 0.064, 0.05), 0.01), skin.darker(115), QPointF(0.01, -0.75), 0.06);
    paintLit(painter, ellipse({0.0, -0.8}, 0.056, 0.068), skin, QPointF(0.015, -0.82), 0.1);
    painter.setBrush(QColor(70, 46, 30)); // hair at the temples, under the hat
    for (double side : {-1.0, 1.0})
        painter.drawEllipse(QPointF(side * 0.045, -0.835), 0.014, 0.024);
    painter.setBrush(QColor(34, 24, 20));
    for (double side : {-1.0, 1.0})
        painter.drawEllipse(QPointF(side * 0.022, -0.81), 0.0075, 0.006);
    painter.setBrush(QColor(196, 130, 104));
    painter.drawEllipse(QPointF(0.0, -0.79), 0.01, 0.014); // nose
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(130, 60, 50), 0.005, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(-0.022, -0.79, 0.044, 0.022), 200 * 16, 140 * 16);

    // The neckerchief, knotted at the collar.
    painter.setPen(Qt::NoPen);
    QPainterPath kerchief(QPointF(-0.045, -0.745));
    kerchief.quadTo(QPointF(0.0, -0.72), QPointF(0.045, -0.745));
    kerchief.lineTo(0.04, -0.715);
    kerchief.quadTo(QPointF(0.0, -0.69), QPointF(-0.04, -0.715));
    kerchief.closeSubpath();
    paintLit(painter, kerchief, QColor(190, 30, 34), QPointF(0.01, -0.735), 0.06);
    QPainterPath knot(QPointF(-0.012, -0.715));
    knot.lineTo(0.012, -0.715);
    knot.lineTo(0.022, -0.67);
    knot.lineTo(-0.02, -0.675);
    knot.closeSubpath();
    paintLit(painter, knot, QColor(170, 24, 30), QPointF(0.0, -0.71), 0.05);

    paintLit(painter, chefHat(), white, QPointF(0.03, -0.96), 0.12);
    painter.setPen(QPen(QColor(180, 180, 176, 170), 0.005));
    for (int pleat = 0; pleat < 6; ++pleat) {
        const double x = -0.05 + 0.1 * pleat / 5.0;
        painter.drawLine(QPointF(x, -0.85), QPointF(x * 1.2, -0.96));
    }

    FreshPictures::turnAway(painter, outline, 0.025 * painter.transform().m11(), QColor(40, 44, 54));
    painter.setPen(Qt::NoPen);
    for (int crease = 0; crease < 10; ++crease) { // the jacket's cotton creases
        painter.setBrush(QColor(150, 150, 148, 40 + random.bounded(40)));
        const QPointF at(-0.11 + 0.22 * random.generateDouble(), -0.7 + 0.26 * random.generateDouble());
        painter.drawEllipse(at, 0.02 + 0.02 * random.generateDouble(), 0.003);
    }
    painter.restore();
}

// A wood in summer well behind the post, out of focus: dark trunks, soft
// patches of leaves and a few spots of sky through them; the post itself,
// weathered grey timber with the grain running down it, in focus.
inline QImage woodAndPost(QSize size, const QTransform &upright, QRandomGenerator &random)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(72, 92, 58));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = upright.m11();
    const double shorter = std::min(size.width(), size.height());

    QLinearGradient depth(0, 0, 0, size.height());
    depth.setColorAt(0.0, QColor(104, 128, 84));
    depth.setColorAt(1.0, QColor(56, 72, 44));
    painter.fillRect(picture.rect(), depth);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        const double x = size.width() * random.generateDouble();
        const double w = 0.05 * shorter * (0.5 + random.generateDouble());
        QLinearGradient trunk(x - w, 0, x + w, 0);
        trunk.setColorAt(0.0, QColor(50, 46, 36, 0));
        trunk.setColorAt(0.5, QColor(50, 46, 36, 150));
        trunk.setColorAt(1.0, QColor(50, 46, 36, 0));
        painter.fillRect(QRectF(x - w, 0, 2 * w, size.height()), trunk);
    }
    const int patches = size.width() * size.height() / 900;
    for (int i = 0; i < patches; ++i) {
        const QPointF at(size.width() * random.generateDouble(), size.height() * random.generateDouble());
        const double r = 0.07 * shorter * (0.4 + random.generateDouble());
        const bool sky = random.bounded(14) == 0 && at.y() < 0.5 * size.height();
        const QColor colour = sky ? QColor(214, 226, 220) : jittered(QColor(84, 116, 56), 22, random);
        QRadialGradient patch(at, r);
        patch.setColorAt(0.0, QColor(colour.red(), colour.green(), colour.blue(), sky ? 170 : 110));
        patch.setColorAt(1.0, QColor(colour.red(), colour.green(), colour.blue(), 0));
        painter.setBrush(patch);
        painter.drawEllipse(at, r, r);
    }

    // The post, from just under the owl's feet down out of the picture, lit
    // from the left, its top cut square and a crack down its front.
    painter.save();
    painter.setTransform(upright);
    const double bottom = (size.height() - upright.dy()) / unit + 0.1;
    const QRectF post(-OwlPostHalfWidth, -0.04, 2 * OwlPostHalfWidth, bottom + 0.04);
    QLinearGradient timber(post.left(), 0, post.right(), 0);
    timber.setColorAt(0.0, QColor(150, 142, 126));
    timber.setColorAt(0.6, QColor(118, 110, 96));
    timber.setColorAt(1.0, QColor(76, 70, 60));
    painter.setBrush(timber);
    painter.drawRect(post);
    painter.setBrush(QColor(170, 162, 146));
    painter.drawRect(QRectF(post.left(), -0.05, post.width(), 0.02));
    for (int line = 0; line < 18; ++line) {
        const double x = post.left() + post.width() * random.generateDouble();
        QColor grain = random.bounded(2) ? QColor(70, 64, 54, 110) : QColor(180, 172, 156, 80);
        painter.setPen(QPen(grain, 0.004 + 0.004 * random.generateDouble()));
        QPainterPath wave(QPointF(x, 0.0));
        wave.cubicTo(QPointF(x + 0.01, bottom / 3), QPointF(x - 0.01, 2 * bottom / 3), QPointF(x, bottom));
        painter.drawPath(wave);
    }
    painter.setPen(QPen(QColor(40, 36, 30, 200), 0.01));
    painter.drawLine(QPointF(0.03, -0.03), QPointF(0.045, 0.5));
    painter.setPen(Qt::NoPen);
    for (int patch = 0; patch < 8; ++patch) { // lichen
        painter.setBrush(QColor(176, 182, 140, 120));
        painter.drawEllipse(QPointF(post.left() + post.width() * random.generateDouble(), 0.1 + bottom * random.generateDouble()), 0.02, 0.012);
    }
    painter.restore();
    painter.end();
    FreshPictures::shade(picture, FreshPictures::mottle(size, std::max(8, int(0.14 * shorter)), random), 0.06);
    return picture;
}

// A tawny owl in soft daylight: russet brown streaked darker, a pale buff face
// round two dark eyes, a hooked grey beak, barred wings, grey feet on the post.
inline void paintOwl(QPainter &painter, const QPainterPath &outline, QRandomGenerator &random)
{
    const QColor tawny(150, 96, 56);
    QRadialGradient light(QPointF(-0.1, -0.7), 0.9);
    light.setColorAt(0.0, tawny.lighter(125));
    light.setColorAt(0.5, tawny);
    light.setColorAt(1.0, tawny.darker(150));
    painter.save();
    FreshPictures::fillFigure(painter, outline, light);
    painter.setPen(Qt::NoPen);
    for (double side : {-1.0, 1.0}) {
        paintLit(painter, owlWing(side), QColor(124, 78, 46), QPointF(side * 0.2, -0.5), 0.4);
        painter.setPen(QPen(QColor(226, 196, 150, 160), 0.012, Qt::SolidLine, Qt::RoundCap));
        for (int bar = 0; bar < 5; ++bar) {
            const double y = -0.5 + bar * 0.08;
            painter.drawLine(QPointF(side * 0.2, y), QPointF(side * 0.27, y + 0.03));
        }
        painter.setPen(Qt::NoPen);
    }
    paintLit(painter, owlTail(), QColor(110, 70, 42), QPointF(0.0, -0.1), 0.2);
    QRadialGradient breast(QPointF(0.0, -0.35), 0.22);
    breast.setColorAt(0.0, QColor(214, 172, 120, 200));
    breast.setColorAt(1.0, QColor(214, 172, 120, 0));
    painter.setBrush(breast);
    painter.drawEllipse(QPointF(0.0, -0.35), 0.18, 0.24);
    // Streaks down the breast, each a short dark dash.
    for (int streak = 0; streak < 60; ++streak) {
        const QPointF at(-0.17 + 0.34 * random.generateDouble(), -0.55 + 0.45 * random.generateDouble());
        painter.setPen(QPen(QColor(70, 40, 22, 90 + random.bounded(80)), 0.01, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at, at + QPointF(0.0, 0.025 + 0.02 * random.generateDouble()));
    }
    FreshPictures::paintFur(painter, QRectF(-0.3, -1.0, 0.6, 1.0), tawny, 900, 0.018, std::numbers::pi / 2, random);

    painter.setPen(Qt::NoPen);
    for (double side : {-1.0, 1.0}) { // the facial discs
        paintLit(painter, ellipse({side * 0.1, -0.71}, 0.11, 0.12), QColor(216, 182, 136), QPointF(side * 0.08, -0.74), 0.15);
        painter.setBrush(QColor(24, 16, 12));
        painter.drawEllipse(QPointF(side * 0.085, -0.73), 0.04, 0.042);
        painter.setBrush(QColor(255, 255, 255, 210));
        painter.drawEllipse(QPointF(side * 0.085 - 0.012, -0.745), 0.009, 0.009);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(94, 58, 32, 200), 0.012));
    painter.drawArc(QRectF(-0.22, -0.84, 0.44, 0.27), 20 * 16, 140 * 16); // the discs' dark rim
    painter.setPen(Qt::NoPen);
    QPainterPath beak(QPointF(-0.022, -0.69));
    beak.lineTo(0.022, -0.69);
    beak.quadTo(0.01, -0.64, 0.0, -0.625);
    beak.quadTo(-0.01, -0.64, -0.022, -0.69);
    painter.setBrush(QColor(150, 150, 140));
    painter.drawPath(beak);
    for (double side : {-1.0, 1.0}) {
        paintLit(painter, owlFoot(side), QColor(150, 136, 112), QPointF(side * 0.07, -0.04), 0.06);
        painter.setPen(QPen(QColor(30, 26, 22), 0.008, Qt::SolidLine, Qt::RoundCap));
        for (double toe : {-0.03, 0.0, 0.03})
            painter.drawLine(QPointF(side * 0.07 + toe, -0.005), QPointF(side * 0.07 + toe, 0.005));
        painter.setPen(Qt::NoPen);
    }
    FreshPictures::turnAway(painter, outline, 0.03 * painter.transform().m11(), QColor(60, 34, 18));
    painter.restore();
}

// A pavement of poured concrete slabs with a kerb near the bottom, before a
// cream rendered wall with a dark skirting; `baseY` is where the wall meets
// the pavement.
inline QImage wallAndPavement(QSize size, double baseY, double unit, QRandomGenerator &random)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(226, 214, 186));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double shorter = std::min(size.width(), size.height());

    QLinearGradient render(0, 0, size.width(), 0);
    render.setColorAt(0.0, QColor(232, 222, 194));
    render.setColorAt(1.0, QColor(214, 200, 170));
    painter.fillRect(QRectF(0, 0, size.width(), baseY), render);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < size.width() * int(std::max(baseY, 1.0)) / 40; ++i) { // the render's sand
        painter.setBrush(random.bounded(2) ? QColor(180, 166, 136, 70) : QColor(250, 244, 226, 70));
        painter.drawEllipse(QPointF(size.width() * random.generateDouble(), baseY * random.generateDouble()), 0.8, 0.8);
    }
    painter.fillRect(QRectF(0, baseY - 0.1 * unit, size.width(), 0.1 * unit), QColor(96, 92, 86)); // the skirting
    painter.fillRect(QRectF(0, baseY - 0.1 * unit, size.width(), 0.01 * unit), QColor(140, 136, 128));

    QLinearGradient concrete(0, baseY, 0, size.height());
    concrete.setColorAt(0.0, QColor(150, 148, 142));
    concrete.setColorAt(1.0, QColor(176, 174, 168));
    painter.fillRect(QRectF(0, baseY, size.width(), size.height() - baseY), concrete);
    const double slab = 0.9 * unit;
    painter.setPen(QPen(QColor(96, 94, 90), 1.0 + 0.004 * shorter));
    for (double x = -slab * random.generateDouble(); x < size.width(); x += slab)
        painter.drawLine(QPointF(x + 0.3 * (x - size.width() / 2) * 0.1, baseY), QPointF(x + 0.3 * (x - size.width() / 2) * 0.4, size.height()));
    const double kerb = baseY + 0.82 * (size.height() - baseY);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(0, kerb, size.width(), 0.05 * unit), QColor(196, 194, 188));
    painter.fillRect(QRectF(0, kerb + 0.05 * unit, size.width(), size.height()), QColor(70, 70, 72)); // the road
    for (int i = 0; i < size.width() * int(size.height() - baseY) / 16; ++i) {
        const QPointF at(size.width() * random.generateDouble(), baseY + (size.height() - baseY) * random.generateDouble());
        painter.setBrush(random.bounded(3) ? QColor(120, 118, 112, 90) : QColor(200, 198, 192, 90));
        painter.drawEllipse(at, 0.6 + random.generateDouble(), 0.5 + 0.5 * random.generateDouble());
    }
    painter.end();
    FreshPictures::shade(picture, FreshPictures::mottle(size, std::max(8, int(0.2 * shorter)), random), 0.07);
    FreshPictures::shade(picture, FreshPictures::mottle(size, 3, random), 0.03);
    return picture;
}

// A cast iron hydrant painted red, its caps and bonnet white, in afternoon sun
// from the left: its shadow falls to the right, and the paint is scuffed.
inline void paintHydrant(QPainter &painter, const QPainterPath &outline, QRandomGenerator &random)
{
    painter.setPen(Qt::NoPen);
    FreshPictures::paintGroundShadow(painter, QPointF(0.3, -0.01), 0.5, 0.07, QColor(40, 38, 34, 170));

    const QColor red(196, 34, 30);
    const QColor white(236, 234, 226);
    QLinearGradient cylinder(-0.2, 0.0, 0.2, 0.0); // round, lit from the left
    cylinder.setColorAt(0.0, red.darker(120));
    cylinder.setColorAt(0.3, red.lighter(125));
    cylinder.setColorAt(1.0, red.darker(185));
    painter.save();
    FreshPictures::fillFigure(painter, outline, cylinder);
    painter.setPen(Qt::NoPen);
    for (double side : {-1.0, 1.0}) {
        QLinearGradient pipe(0.0, -0.6, 0.0, -0.49);
        pipe.setColorAt(0.0, red.lighter(120));
        pipe.setColorAt(1.0, red.darker(160));
        painter.setBrush(pipe);
        painter.drawRect(QRectF(side > 0 ? 0.15 : -0.3, -0.6, 0.15, 0.11));
        QLinearGradient cap(0.0, -0.625, 0.0, -0.465);
        cap.setColorAt(0.0, white);
        cap.setColorAt(1.0, white.darker(side > 0 ? 160 : 125));
        painter.setBrush(cap);
        painter.drawRoundedRect(QRectF(side > 0 ? 0.29 : -0.335, -0.625, 0.045, 0.16), 0.01, 0.01);
    }
    QLinearGradient dome(-0.2, 0.0, 0.2, 0.0);
    dome.setColorAt(0.0, white.darker(110));
    dome.setColorAt(0.3, white);
    dome.setColorAt(1.0, white.darker(170));
    painter.setBrush(dome);
    painter.drawPath(hydrantBonnet());
    painter.drawRect(QRectF(-0.06, -1.0, 0.12, 0.11));
    painter.setBrush(QColor(150, 28, 26));
    painter.drawRect(QRectF(-0.22, -0.78, 0.44, 0.05)); // upper flange
    painter.drawRect(QRectF(-0.25, -0.07, 0.5, 0.07));  // foot flange
    painter.setBrush(QColor(100, 20, 20));
    for (double x = -0.2; x <= 0.21; x += 0.1) { // the bolts round the flanges
        painter.drawEllipse(QPointF(x, -0.755), 0.012, 0.012);
        painter.drawEllipse(QPointF(x * 1.1, -0.035), 0.012, 0.012);
    }
    // The big pumper outlet facing us.
    paintLit(painter, ellipse({0.0, -0.48}, 0.1, 0.1), white, QPointF(-0.03, -0.51), 0.14);
    painter.setBrush(QColor(120, 118, 110));
    painter.drawEllipse(QPointF(0.0, -0.48), 0.03, 0.03);
    painter.setPen(QPen(QColor(70, 14, 14, 150), 0.008));
    painter.drawLine(QPointF(-0.17, -0.3), QPointF(0.17, -0.3));
    painter.setPen(Qt::NoPen);
    for (int scuff = 0; scuff < 25; ++scuff) { // paint worn through to dark iron
        painter.setBrush(QColor(60, 40, 36, 90 + random.bounded(90)));
        painter.drawEllipse(QPointF(-0.16 + 0.32 * random.generateDouble(), -0.72 + 0.7 * random.generateDouble()),
                            0.004 + 0.01 * random.generateDouble(), 0.003 + 0.006 * random.generateDouble());
    }
    FreshPictures::turnAway(painter, outline, 0.02 * painter.transform().m11(), QColor(50, 10, 10));
    painter.restore();
}

// A tablet's camera: the lens softens the picture, darkens the corners a
// little and spreads red outwards and blue inwards there; the sensor's grain
// grows with the light, mostly shared by the three colours; the tablet
// sharpens and stores a JPEG.
inline QImage tabletCamera(const QImage &picture, Noise noise, QRandomGenerator &random)
{
    const bool strong = noise == Noise::Strong;
    const double shotGrain = strong ? 0.62 : 0.21; // times the square root of the level
    const double readGrain = strong ? 2.8 : 1.1;
    const double sharpening = strong ? 0.85 : 0.55;
    const int quality = strong ? 66 : 86;
    const double colourSpread = 0.0018; // of the distance from the middle
    const double cornerDarkening = 0.15;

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
        plane = FreshPictures::softenedPlane(plane, width, height);

    const QPointF centre((width - 1) / 2.0, (height - 1) / 2.0);
    const double corner = std::hypot(centre.x(), centre.y());
    std::array<std::vector<float>, 3> sensed = planes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            const QPointF out = QPointF(x, y) - centre;
            const QPointF red = centre + out * (1.0 - colourSpread);
            const QPointF blue = centre + out * (1.0 + colourSpread);
            sensed[0][i] = FreshPictures::sampled(planes[0], width, height, red.x(), red.y());
            sensed[2][i] = FreshPictures::sampled(planes[2], width, height, blue.x(), blue.y());
            const double reach = std::hypot(out.x(), out.y()) / corner;
            const double light = 1.0 - cornerDarkening * reach * reach;
            double level = 0.0;
            for (auto &plane : sensed) {
                plane[i] = float(light * plane[i]);
                level += plane[i] / 3.0;
            }
            const double sigma = shotGrain * std::sqrt(std::max(level, 0.0)) + readGrain;
            const double shared = 0.75 * sigma * normal(random);
            for (auto &plane : sensed)
                plane[i] += float(shared + 0.55 * sigma * normal(random));
        }
    }

    return PhotoSteps::storedAsJpeg(FreshPictures::sharpened(sensed, width, height, sharpening), quality);
}

// The figure in its scene, taken by that camera. The seed draws the scene's
// texture and then the camera's noise, so Mild and Strong show the same scene.
inline QImage photo(QSize size, Scene scene, Noise noise = Noise::Mild, quint32 seed = 1414)
{
    QRandomGenerator random(seed);
    const double unit = unitPixels(size, scene);
    const QTransform transform = placement(size, scene);
    const QPainterPath outline = figure(size, scene);
    const QPointF foot = transform.map(QPointF(0.0, 0.0));
    const QTransform upright = QTransform::fromTranslate(foot.x(), foot.y()).scale(unit, unit);

    QImage picture;
    switch (scene) {
    case Scene::ChefInKitchen:
        picture = kitchen(size, upright, random);
        break;
    case Scene::OwlOnPost:
        picture = woodAndPost(size, upright, random);
        break;
    case Scene::HydrantOnPavement:
        picture = wallAndPavement(size, transform.map(QPointF(0.0, -0.32)).y(), unit, random);
        break;
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform);
    switch (scene) {
    case Scene::ChefInKitchen:
        paintChef(painter, outline, random);
        break;
    case Scene::OwlOnPost:
        paintOwl(painter, outline, random);
        break;
    case Scene::HydrantOnPavement:
        paintHydrant(painter, outline, random);
        break;
    }
    painter.end();
    return tabletCamera(picture, noise, random);
}

using PhotoSteps::Click;

// Clicks around the figure by someone in a hurry: each a few pixels out from a
// part that sticks out, by more or less, none into the gap between the chef's
// arms and his jacket or between his legs, the notch between the owl's tufts
// or the crook under the hydrant's nozzles, and none beyond the picture.
inline QList<Click> clicks(Scene scene)
{
    switch (scene) {
    case Scene::ChefInKitchen:
        return {
            {{0.0, -1.0}, {1, -6}},
            {{0.085, -0.93}, {6, -2}},
            {{0.07, -0.8}, {6, 0}},
            {{0.14, -0.7}, {6, -4}},
            {{0.235, -0.56}, {5, 0}},
            {{0.245, -0.42}, {6, 2}},
            {{0.16, -0.025}, {6, 1}},
            {{0.1, 0.0}, {2, 6}},
            {{-0.1, 0.0}, {-2, 5}},
            {{-0.16, -0.025}, {-5, 2}},
            {{-0.245, -0.42}, {-6, 3}},
            {{-0.235, -0.56}, {-6, 0}},
            {{-0.14, -0.7}, {-5, -5}},
            {{-0.085, -0.93}, {-6, -3}},
        };
    case Scene::OwlOnPost:
        return {
            {{0.245, -1.0}, {4, -6}},
            {{0.27, -0.72}, {5, 0}},
            {{0.3, -0.42}, {6, 1}},
            {{0.14, -0.1}, {4, 3}},
            {{0.075, 0.1}, {3, 6}},
            {{-0.075, 0.1}, {-3, 6}},
            {{-0.14, -0.1}, {-5, 3}},
            {{-0.3, -0.42}, {-7, 0}},
            {{-0.27, -0.72}, {-6, -1}},
            {{-0.245, -1.0}, {-3, -7}},
        };
    case Scene::HydrantOnPavement:
        return {
            {{0.0, -1.0}, {0, -6}},
            {{0.15, -0.88}, {5, -4}},
            {{0.22, -0.78}, {6, -3}},
            {{0.335, -0.625}, {5, -4}},
            {{0.335, -0.465}, {6, 4}},
            {{0.25, -0.07}, {6, -2}},
            {{0.25, 0.0}, {4, 5}},
            {{-0.25, 0.0}, {-3, 6}},
            {{-0.25, -0.07}, {-6, -1}},
            {{-0.335, -0.465}, {-6, 3}},
            {{-0.335, -0.625}, {-5, -5}},
            {{-0.22, -0.78}, {-7, -2}},
            {{-0.15, -0.88}, {-4, -5}},
        };
    }
    return {};
}

inline QPolygon roughOutline(QSize size, Scene scene)
{
    return PhotoSteps::clickedOutline(clicks(scene), placement(size, scene), size);
}

} // namespace FinalPictures
