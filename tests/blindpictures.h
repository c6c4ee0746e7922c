#pragma once

// Photo-like pictures of known figure, drawn apart from every picture the
// outline detection had been tuned on, and measured once before it was tuned
// on them too. A painted garden
// gnome stands large and right of the middle on a gravel path before a
// weathered board fence: a tall red hat bent over at its tip, a white beard
// down a blue coat, hands out at its sides and brown boots. A yellow rubber
// duck sits a little left of the middle on a speckled stone bathroom counter
// before small glossy mint tiles, its tail raised and its orange beak out to
// our left. The camera is a compact's: its lens softer and darker towards the
// corners, its grain a little coloured, then sharpened and stored as a JPEG.
// Strong noise is the same camera in dim light: grain about three times as
// heavy, sharpened harder, stored at a lower quality.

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

namespace BlindPictures {

enum class Scene { GnomeOnGravel, DuckOnCounter };
enum class Noise { Mild, Strong };

using FreshPictures::ellipse;
using PhotoSteps::normal;
using FreshPictures::stroked;

// The gnome, in units of its height: the middle of its bottom at the origin,
// up towards negative y. `side` is -1 for the side on our left, +1 for our
// right.
inline QPainterPath gnomeHat()
{
    QPainterPath hat;
    hat.moveTo(-0.165, -0.6);
    hat.cubicTo(-0.13, -0.78, -0.03, -0.93, 0.1, -0.985); // up its back to the tip
    hat.quadTo(0.125, -0.995, 0.12, -0.97);
    hat.cubicTo(0.07, -0.9, 0.12, -0.75, 0.165, -0.6); // down the bend
    hat.quadTo(0.0, -0.56, -0.165, -0.6);
    hat.closeSubpath();
    return hat;
}

inline QPainterPath gnomeBeard()
{
    QPainterPath beard;
    beard.moveTo(-0.13, -0.6);
    beard.cubicTo(-0.15, -0.46, -0.07, -0.35, 0.0, -0.3);
    beard.cubicTo(0.07, -0.35, 0.15, -0.46, 0.13, -0.6);
    beard.closeSubpath();
    return beard;
}

inline constexpr double GnomeArmWidth = 0.085;

inline QPainterPath gnomeArmLine(double side)
{
    QPainterPath line(QPointF(side * 0.12, -0.45));
    line.quadTo(QPointF(side * 0.22, -0.43), QPointF(side * 0.215, -0.31));
    return line;
}

inline QPointF gnomeHand(double side)
{
    return {side * 0.215, -0.28};
}

inline QPainterPath gnomeTrousers()
{
    QPainterPath trousers;
    trousers.addRoundedRect(QRectF(-0.135, -0.2, 0.27, 0.17), 0.03, 0.03);
    return trousers;
}

inline QPainterPath gnomeBoot(double side)
{
    return ellipse({side * 0.08, -0.04}, 0.09, 0.04);
}

inline QPainterPath gnomeCoat()
{
    return ellipse({0.0, -0.31}, 0.19, 0.2);
}

inline QList<QPainterPath> gnomeParts()
{
    return {gnomeCoat(),
            stroked(gnomeArmLine(-1.0), GnomeArmWidth),
            stroked(gnomeArmLine(1.0), GnomeArmWidth),
            ellipse(gnomeHand(-1.0), 0.045, 0.045),
            ellipse(gnomeHand(1.0), 0.045, 0.045),
            gnomeTrousers(),
            gnomeBoot(-1.0),
            gnomeBoot(1.0),
            gnomeBeard(),
            ellipse({0.0, -0.59}, 0.11, 0.075), // face
            gnomeHat()};
}

// The duck, in units of its length: the middle of its bottom at the origin,
// its beak towards -x and its top towards negative y.
inline QPainterPath duckTail()
{
    QPainterPath tail;
    tail.moveTo(0.22, -0.38);
    tail.cubicTo(0.36, -0.4, 0.44, -0.46, 0.5, -0.53); // up to the tip
    tail.quadTo(0.53, -0.55, 0.53, -0.5);
    tail.cubicTo(0.53, -0.36, 0.48, -0.22, 0.38, -0.14);
    tail.closeSubpath();
    return tail;
}

inline QPainterPath duckBeak()
{
    QPainterPath beak;
    beak.moveTo(-0.3, -0.6);
    beak.cubicTo(-0.4, -0.61, -0.5, -0.6, -0.54, -0.55);
    beak.quadTo(-0.56, -0.52, -0.52, -0.5);
    beak.cubicTo(-0.46, -0.47, -0.38, -0.46, -0.3, -0.48);
    beak.closeSubpath();
    return beak;
}

inline QList<QPainterPath> duckParts()
{
    return {ellipse({0.03, -0.2}, 0.4, 0.2), // body
            ellipse({-0.02, -0.3}, 0.3, 0.16), // breast swelling up to the head
            duckTail(),
            ellipse({-0.14, -0.45}, 0.13, 0.07), // neck, filling the crook behind the head
            ellipse({-0.2, -0.58}, 0.17, 0.16), // head
            duckBeak()};
}

inline QList<QPainterPath> unitParts(Scene scene)
{
    switch (scene) {
    case Scene::GnomeOnGravel:
        return gnomeParts();
    case Scene::DuckOnCounter:
        return duckParts();
    }
    return {};
}

inline double unitPixels(QSize size, Scene scene)
{
    const double shorter = std::min(size.width(), size.height());
    switch (scene) {
    case Scene::GnomeOnGravel:
        return 0.76 * shorter;
    case Scene::DuckOnCounter:
        return 0.5 * shorter;
    }
    return shorter;
}

// From units to pixels: the gnome right of the middle, low, leaning a little;
// the duck a little left of the middle, on the counter's front half.
inline QTransform placement(QSize size, Scene scene)
{
    QTransform transform;
    switch (scene) {
    case Scene::GnomeOnGravel:
        transform.translate(0.63 * size.width(), 0.9 * size.height());
        transform.rotate(2.5);
        break;
    case Scene::DuckOnCounter:
        transform.translate(0.47 * size.width(), 0.78 * size.height());
        transform.rotate(-3.0);
        break;
    }
    const double unit = unitPixels(size, scene);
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

// A board fence, grey with weather, behind a path of loose gravel; `footY` is
// where the fence meets the path, `unit` the gnome's height in pixels.
inline QImage fenceAndGravel(QSize size, double footY, double unit, QRandomGenerator &random)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(136, 128, 116));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double shorter = std::min(size.width(), size.height());

    // The boards, each its own shade, their grain running up them and a dark
    // gap between them.
    const double board = 0.15 * unit;
    painter.setPen(Qt::NoPen);
    for (double x = -board * random.generateDouble(); x < size.width(); x += board) {
        const int grey = random.bounded(-14, 15);
        QLinearGradient weather(0, 0, 0, footY);
        weather.setColorAt(0.0, QColor(150 + grey, 142 + grey, 128 + grey));
        weather.setColorAt(1.0, QColor(112 + grey, 104 + grey, 92 + grey));
        painter.setBrush(weather);
        painter.drawRect(QRectF(x, 0, board, footY));
        for (int line = 0; line < 7; ++line) {
            const double at = x + board * random.generateDouble();
            QColor grain = random.bounded(2) ? QColor(90, 82, 72, 90) : QColor(176, 170, 158, 70);
            painter.setPen(QPen(grain, 0.6 + random.generateDouble()));
            QPainterPath wave(QPointF(at, 0));
            wave.cubicTo(QPointF(at + 0.04 * board, footY / 3), QPointF(at - 0.04 * board, 2 * footY / 3), QPointF(at, footY));
            painter.drawPath(wave);
        }
        if (random.bounded(3) == 0) { // a knot
            const QPointF knot(x + board * (0.2 + 0.6 * random.generateDouble()), footY * random.generateDouble());
            painter.setPen(QPen(QColor(80, 70, 58, 140), 1.0));
            painter.setBrush(QColor(96, 84, 70, 160));
            painter.drawEllipse(knot, 0.05 * board, 0.1 * board);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(46, 42, 36));
        painter.drawRect(QRectF(x + board - 1.2, 0, 1.2 + 0.004 * shorter, footY));
    }
    // The rail across the boards, and its shadow under it.
    const double railY = footY - 0.55 * unit;
    painter.setBrush(QColor(70, 64, 56, 120));
    painter.drawRect(QRectF(0, railY + 0.06 * unit, size.width(), 0.03 * unit));
    painter.setBrush(QColor(132, 124, 110));
    painter.drawRect(QRectF(0, railY, size.width(), 0.06 * unit));
    painter.setBrush(QColor(168, 160, 146, 150));
    painter.drawRect(QRectF(0, railY, size.width(), 0.01 * unit));

    // Weeds along the fence's foot.
    for (int i = 0; i < size.width() / 2; ++i) {
        const QPointF root(size.width() * random.generateDouble(), footY + 0.01 * unit * normal(random));
        const double length = 0.06 * unit * (0.3 + random.generateDouble());
        const double lean = 0.8 * (random.generateDouble() - 0.5);
        QColor blade = PhotoSteps::jittered(QColor(84, 112, 52), 20, random);
        blade.setAlpha(150 + random.bounded(100));
        painter.setPen(QPen(blade, 1.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(root, root + length * QPointF(std::sin(lean), -std::cos(lean)));
    }

    // The gravel, its stones bigger towards the camera.
    painter.setPen(Qt::NoPen);
    QLinearGradient ground(0, footY, 0, size.height());
    ground.setColorAt(0.0, QColor(124, 116, 102));
    ground.setColorAt(1.0, QColor(156, 148, 132));
    painter.fillRect(QRectF(0, footY + 0.01 * unit, size.width(), size.height()), ground);
    const std::array stoneColours{QColor(176, 168, 154), QColor(140, 132, 120), QColor(196, 188, 172),
                                  QColor(118, 110, 104), QColor(168, 150, 126)};
    const int stones = size.width() * int(size.height() - footY) / 14;
    for (int i = 0; i < stones; ++i) {
        const QPointF at(size.width() * random.generateDouble(), footY + (size.height() - footY + 4) * random.generateDouble());
        const double nearness = 0.4 + 0.6 * std::clamp((at.y() - footY) / (size.height() - footY), 0.0, 1.0);
        const double r = 0.012 * unit * nearness * (0.6 + random.generateDouble());
        const QColor colour = PhotoSteps::jittered(stoneColours[size_t(random.bounded(int(stoneColours.size())))], 14, random);
        painter.setBrush(QColor(60, 56, 50, 90)); // its shadow
        painter.drawEllipse(at + QPointF(0.3 * r, 0.3 * r), r, 0.7 * r);
        QRadialGradient lit(at - QPointF(0.3 * r, 0.3 * r), 1.3 * r);
        lit.setColorAt(0.0, colour.lighter(115));
        lit.setColorAt(1.0, colour.darker(125));
        painter.setBrush(lit);
        painter.drawEllipse(at, r, 0.7 * r);
    }
    painter.end();
    FreshPictures::shade(picture, FreshPictures::mottle(size, std::max(8, int(0.2 * shorter)), random), 0.1);
    return picture;
}

// Paints `part` (in units) in `colour`, lit from the upper left.
inline void paintPart(QPainter &painter, const QPainterPath &part, QColor colour, QPointF light, double reach)
{
    QRadialGradient shine(light, reach);
    shine.setColorAt(0.0, colour.lighter(125));
    shine.setColorAt(0.5, colour);
    shine.setColorAt(1.0, colour.darker(150));
    painter.setBrush(shine);
    painter.drawPath(part);
}

// A painted concrete gnome in the morning sun from the left: a red hat, a blue
// coat with a black belt, green trousers, brown boots, a white beard.
inline void paintGnome(QPainter &painter, const QPainterPath &outline, QRandomGenerator &random)
{
    painter.setPen(Qt::NoPen);
    FreshPictures::paintGroundShadow(painter, QPointF(0.12, -0.01), 0.36, 0.06, QColor(40, 36, 30, 190));

    const QColor coat(44, 78, 156);
    QRadialGradient base(QPointF(-0.1, -0.5), 0.8);
    base.setColorAt(0.0, coat.lighter(120));
    base.setColorAt(1.0, coat.darker(140));
    painter.save();
    FreshPictures::fillFigure(painter, outline, base);
    painter.setPen(Qt::NoPen);
    paintPart(painter, gnomeCoat(), coat, QPointF(-0.08, -0.42), 0.3);
    for (double side : {-1.0, 1.0}) {
        paintPart(painter, stroked(gnomeArmLine(side), GnomeArmWidth), coat, QPointF(side * 0.16, -0.44), 0.2);
        paintPart(painter, ellipse(gnomeHand(side), 0.045, 0.045), QColor(232, 180, 148), gnomeHand(side) - QPointF(0.02, 0.02), 0.07);
    }
    paintPart(painter, gnomeTrousers(), QColor(58, 104, 54), QPointF(-0.06, -0.18), 0.2);
    for (double side : {-1.0, 1.0})
        paintPart(painter, gnomeBoot(side), QColor(92, 58, 34), QPointF(side * 0.08 - 0.03, -0.07), 0.12);
    painter.setBrush(QColor(24, 22, 22)); // the belt and its buckle
    painter.drawRect(QRectF(-0.2, -0.25, 0.4, 0.035));
    painter.setBrush(QColor(206, 172, 60));
    painter.drawRect(QRectF(-0.03, -0.257, 0.06, 0.05));
    painter.setBrush(QColor(24, 22, 22));
    painter.drawRect(QRectF(-0.015, -0.245, 0.03, 0.025));

    paintPart(painter, gnomeBeard(), QColor(238, 236, 228), QPointF(-0.05, -0.55), 0.3);
    painter.setBrush(Qt::NoBrush);
    for (int strand = 0; strand < 14; ++strand) { // the beard's moulded curls
        const double x = -0.1 + 0.2 * strand / 13.0;
        painter.setPen(QPen(QColor(170, 168, 160, 150), 0.006, Qt::SolidLine, Qt::RoundCap));
        QPainterPath curl(QPointF(x, -0.56));
        curl.quadTo(QPointF(x * 0.8 + 0.02 * (random.generateDouble() - 0.5), -0.45), QPointF(x * 0.4, -0.36));
        painter.drawPath(curl);
    }
    painter.setPen(Qt::NoPen);
    paintPart(painter, ellipse({0.0, -0.59}, 0.11, 0.075), QColor(236, 186, 156), QPointF(-0.04, -0.61), 0.14);
    painter.setBrush(QColor(214, 132, 116));
    painter.drawEllipse(QPointF(0.0, -0.575), 0.035, 0.03); // nose
    painter.setBrush(QColor(30, 24, 22));
    for (double side : {-1.0, 1.0})
        painter.drawEllipse(QPointF(side * 0.05, -0.605), 0.012, 0.01);
    paintPart(painter, ellipse({-0.07, -0.53}, 0.04, 0.025), QColor(242, 240, 232), QPointF(-0.08, -0.54), 0.05); // moustache
    paintPart(painter, ellipse({0.07, -0.53}, 0.04, 0.025), QColor(242, 240, 232), QPointF(0.06, -0.54), 0.05);

    paintPart(painter, gnomeHat(), QColor(188, 32, 34), QPointF(-0.06, -0.8), 0.35);
    painter.setBrush(QColor(120, 16, 20, 120)); // the fold where the tip bends over
    painter.drawEllipse(QPointF(0.07, -0.9), 0.02, 0.04);

    FreshPictures::turnAway(painter, outline, 0.03 * painter.transform().m11(), QColor(20, 20, 30));
    // The paint has chipped here and there, showing grey concrete.
    for (int chip = 0; chip < 12; ++chip) {
        painter.setBrush(QColor(150, 146, 138, 200));
        const QPointF at(-0.18 + 0.36 * random.generateDouble(), -0.95 + 0.9 * random.generateDouble());
        painter.drawEllipse(at, 0.006 + 0.008 * random.generateDouble(), 0.005 + 0.005 * random.generateDouble());
    }
    painter.setBrush(QColor(255, 255, 255, 70)); // the glaze's shine
    painter.drawEllipse(QPointF(-0.08, -0.78), 0.02, 0.06);
    painter.drawEllipse(QPointF(-0.1, -0.38), 0.025, 0.05);
    painter.restore();
}

// A bathroom counter of speckled pale stone, its front edge near the picture's
// bottom, before a wall of small glossy mint tiles; `topY` is the counter's
// back edge, `unit` the duck's length in pixels.
inline QImage counterAndTiles(QSize size, double topY, double unit, QRandomGenerator &random)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(178, 206, 192));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double shorter = std::min(size.width(), size.height());

    const double tile = 0.2 * unit;
    const double grout = 1.0 + 0.006 * shorter;
    const double firstColumn = -tile * random.generateDouble();
    for (double y = topY - tile * random.generateDouble(); y > -tile; y -= tile) {
        for (double x = firstColumn; x < size.width(); x += tile) {
            const int tone = random.bounded(-8, 9);
            const QRectF face(x + grout / 2, y + grout / 2, tile - grout, tile - grout);
            QLinearGradient glaze(face.topLeft(), face.bottomRight());
            glaze.setColorAt(0.0, QColor(192 + tone, 220 + tone, 204 + tone));
            glaze.setColorAt(1.0, QColor(164 + tone, 194 + tone, 180 + tone));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(214, 212, 204)); // the grout
            painter.drawRect(QRectF(x, y, tile, tile));
            painter.setBrush(glaze);
            painter.drawRoundedRect(face, 0.08 * tile, 0.08 * tile);
        }
    }
    // The ceiling light's reflection smeared across the glaze.
    QRadialGradient glare(QPointF(0.3 * size.width(), 0.1 * size.height()), 0.5 * shorter);
    glare.setColorAt(0.0, QColor(255, 255, 250, 90));
    glare.setColorAt(1.0, QColor(255, 255, 250, 0));
    painter.fillRect(QRectF(0, 0, size.width(), topY), glare);

    // The counter, lit from the front, its back edge in a line of shadow.
    QLinearGradient stone(0, topY, 0, size.height());
    stone.setColorAt(0.0, QColor(196, 194, 186));
    stone.setColorAt(1.0, QColor(226, 224, 216));
    painter.fillRect(QRectF(0, topY, size.width(), size.height() - topY), stone);
    painter.fillRect(QRectF(0, topY, size.width(), 0.015 * unit), QColor(120, 122, 116, 140));
    const int specks = size.width() * int(size.height() - topY) / 20;
    for (int i = 0; i < specks; ++i) {
        const QPointF at(size.width() * random.generateDouble(), topY + 2 + (size.height() - topY) * random.generateDouble());
        const double r = 0.004 * unit * (0.5 + 1.5 * random.generateDouble());
        const int kind = random.bounded(5);
        QColor speck = kind == 0 ? QColor(70, 68, 66) : kind == 1 ? QColor(150, 120, 96) : QColor(168, 166, 160);
        speck.setAlpha(120 + random.bounded(120));
        painter.setBrush(speck);
        painter.drawEllipse(at, r, 0.6 * r);
    }
    painter.end();
    FreshPictures::shade(picture, FreshPictures::mottle(size, std::max(8, int(0.15 * shorter)), random), 0.05);
    FreshPictures::shade(picture, FreshPictures::mottle(size, 2, random), 0.03);
    return picture;
}

// The rubber duck, glossy yellow lit from above and the left: an orange beak,
// a wing moulded on its side, a black eye, a trace of soap low down.
inline void paintDuck(QPainter &painter, const QPainterPath &outline, QRandomGenerator &random)
{
    painter.setPen(Qt::NoPen);
    FreshPictures::paintGroundShadow(painter, QPointF(0.08, -0.01), 0.52, 0.07, QColor(70, 70, 60, 170));

    const QColor yellow(246, 204, 40);
    QRadialGradient light(QPointF(-0.2, -0.6), 0.95);
    light.setColorAt(0.0, yellow.lighter(112));
    light.setColorAt(0.55, yellow);
    light.setColorAt(1.0, QColor(214, 146, 20));
    painter.save();
    FreshPictures::fillFigure(painter, outline, light);
    FreshPictures::turnAway(painter, outline, 0.03 * painter.transform().m11(), QColor(170, 100, 10));

    paintPart(painter, duckBeak(), QColor(240, 120, 30), QPointF(-0.45, -0.58), 0.16);
    painter.setPen(QPen(QColor(170, 70, 20, 170), 0.008, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath mouth(QPointF(-0.33, -0.53));
    mouth.quadTo(QPointF(-0.44, -0.54), QPointF(-0.53, -0.525));
    painter.drawPath(mouth);

    // The wing, moulded: a darker crease under it and a lit ridge over it.
    QPainterPath wing(QPointF(-0.05, -0.3));
    wing.cubicTo(QPointF(0.05, -0.4), QPointF(0.25, -0.38), QPointF(0.33, -0.27));
    wing.cubicTo(QPointF(0.22, -0.22), QPointF(0.08, -0.18), QPointF(-0.05, -0.3));
    painter.setPen(QPen(QColor(200, 130, 14, 160), 0.012));
    painter.setBrush(QColor(238, 184, 30, 120));
    painter.drawPath(wing);
    painter.setPen(QPen(QColor(255, 240, 160, 140), 0.01, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0.0, -0.34), QPointF(0.2, -0.37));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 18, 16));
    painter.drawEllipse(QPointF(-0.25, -0.63), 0.028, 0.034);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawEllipse(QPointF(-0.26, -0.642), 0.009, 0.009);
    // The plastic's shine, and the seam left by the mould.
    painter.setBrush(QColor(255, 255, 240, 130));
    painter.drawEllipse(QPointF(-0.18, -0.69), 0.05, 0.025);
    painter.drawEllipse(QPointF(-0.12, -0.3), 0.08, 0.03);
    painter.setPen(QPen(QColor(220, 160, 20, 80), 0.004));
    painter.drawLine(QPointF(-0.35, -0.08), QPointF(0.4, -0.08));
    for (int speck = 0; speck < 10; ++speck) { // a little soap scum low down
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(240, 240, 230, 60 + random.bounded(60)));
        painter.drawEllipse(QPointF(-0.3 + 0.7 * random.generateDouble(), -0.03 - 0.05 * random.generateDouble()), 0.01, 0.006);
    }
    painter.restore();
}

// A compact camera: the lens blurs a little everywhere and more towards the
// corners, where it also lets in less light; the sensor's grain grows with the
// light, partly shared by the three colours; the camera sharpens and stores a
// JPEG.
inline QImage compactCamera(const QImage &picture, Noise noise, QRandomGenerator &random)
{
    const bool strong = noise == Noise::Strong;
    const double shotGrain = strong ? 0.6 : 0.2; // times the square root of the level
    const double readGrain = strong ? 3.0 : 1.2;
    const double sharpening = strong ? 0.75 : 0.5;
    const int quality = strong ? 68 : 88;
    const double cornerDarkening = 0.22;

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

    const QPointF centre((width - 1) / 2.0, (height - 1) / 2.0);
    const double corner = std::hypot(centre.x(), centre.y());
    std::array<std::vector<float>, 3> sensed;
    for (size_t c = 0; c < 3; ++c) {
        const std::vector<float> soft = FreshPictures::softenedPlane(planes[c], width, height);
        const std::vector<float> softer = FreshPictures::softenedPlane(soft, width, height);
        sensed[c].resize(soft.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = size_t(y) * size_t(width) + size_t(x);
                const double out = std::hypot(x - centre.x(), y - centre.y()) / corner;
                const double blur = out * out;
                const double light = 1.0 - cornerDarkening * out * out;
                sensed[c][i] = float(light * ((1.0 - blur) * soft[i] + blur * softer[i]));
            }
    }
    for (size_t i = 0; i < sensed[0].size(); ++i) {
        const double level = 0.3 * sensed[0][i] + 0.59 * sensed[1][i] + 0.11 * sensed[2][i];
        const double sigma = shotGrain * std::sqrt(std::max(level, 0.0)) + readGrain;
        const double shared = 0.7 * sigma * normal(random);
        for (auto &plane : sensed)
            plane[i] += float(shared + 0.6 * sigma * normal(random));
    }

    return PhotoSteps::storedAsJpeg(FreshPictures::sharpened(sensed, width, height, sharpening), quality);
}

// The figure in its scene, taken by that camera. The seed draws the scene's
// texture and then the camera's noise, so Mild and Strong show the same scene.
inline QImage photo(QSize size, Scene scene, Noise noise = Noise::Mild, quint32 seed = 1618)
{
    QRandomGenerator random(seed);
    const double unit = unitPixels(size, scene);
    const QTransform transform = placement(size, scene);
    const QPainterPath outline = figure(size, scene);

    QImage picture;
    switch (scene) {
    case Scene::GnomeOnGravel:
        picture = fenceAndGravel(size, transform.map(QPointF(0.0, -0.3)).y(), unit, random);
        break;
    case Scene::DuckOnCounter:
        picture = counterAndTiles(size, transform.map(QPointF(0.0, -0.45)).y(), unit, random);
        break;
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform);
    switch (scene) {
    case Scene::GnomeOnGravel:
        paintGnome(painter, outline, random);
        break;
    case Scene::DuckOnCounter:
        paintDuck(painter, outline, random);
        break;
    }
    painter.end();
    return compactCamera(picture, noise, random);
}

using PhotoSteps::Click;

// Clicks around the figure by someone in a hurry: each a few pixels out from a
// part that sticks out, by more or less, none into the crook between the
// gnome's arms and its coat or the dip behind the duck's head, and none beyond
// the picture.
inline QList<Click> clicks(Scene scene)
{
    switch (scene) {
    case Scene::GnomeOnGravel:
        return {
            {{0.12, -0.995}, {2, -4}},
            {{0.13, -0.76}, {5, 0}},
            {{0.165, -0.6}, {6, -3}},
            {{0.24, -0.4}, {6, -3}},
            {{0.26, -0.27}, {6, 2}},
            {{0.17, -0.05}, {6, 0}},
            {{0.08, 0.0}, {2, 6}},
            {{-0.08, 0.0}, {-2, 6}},
            {{-0.17, -0.05}, {-7, 1}},
            {{-0.26, -0.27}, {-5, 3}},
            {{-0.24, -0.4}, {-6, -4}},
            {{-0.165, -0.6}, {-6, -2}},
            {{-0.1, -0.8}, {-6, -3}},
        };
    case Scene::DuckOnCounter:
        return {
            {{-0.2, -0.74}, {0, -6}},
            {{-0.06, -0.66}, {5, -5}},
            {{0.52, -0.54}, {4, -6}},
            {{0.53, -0.4}, {6, 0}},
            {{0.43, -0.15}, {4, 2}},
            {{0.2, -0.02}, {2, 5}},
            {{-0.15, -0.02}, {-2, 5}},
            {{-0.37, -0.2}, {-5, 2}},
            {{-0.29, -0.38}, {-6, 0}},
            {{-0.52, -0.48}, {-3, 4}},
            {{-0.56, -0.53}, {-4, 0}},
            {{-0.4, -0.61}, {-3, -6}},
        };
    }
    return {};
}

inline QPolygon roughOutline(QSize size, Scene scene)
{
    return PhotoSteps::clickedOutline(clicks(scene), placement(size, scene), size);
}

} // namespace BlindPictures
