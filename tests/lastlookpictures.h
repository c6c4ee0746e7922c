#pragma once

// Photo-like pictures of known figure for one last look at the outline
// detection, drawn apart from every picture it was tuned on. A teal desk lamp
// stands on a grained wooden table before a cream wall, its base a few pixels
// above the picture's bottom, its arms two thin rods and its shade tipped down
// over a lit bulb; a sunburst guitar hangs in the upper middle of a painted
// concrete wall, its neck narrow and its headstock's tuning pegs sticking out
// on stalks. The camera is a cheap one: its lens darkens the corners, its
// sensor reads in bands, and it stores a heavily compressed JPEG.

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
#include <cmath>
#include <numbers>
#include <vector>

namespace LastLookPictures {

enum class Scene { LampOnTable, GuitarOnWall };
enum class Noise { Mild, Strong };

// The lamp, in units of its height: the middle of its base's bottom at the
// origin, up towards negative y.
inline constexpr QPointF LampFoot(0.0, -0.11);
inline constexpr QPointF LampElbow(-0.18, -0.62);
inline constexpr QPointF LampHinge(0.27, -0.88);
inline constexpr double ShadeTilt = 60.0; // degrees below the horizontal
inline constexpr double ShadeLength = 0.28;

inline QPainterPath rod(QPointF from, QPointF to, double width)
{
    QPainterPath line(from);
    line.lineTo(to);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line);
}

inline QPainterPath lampBase()
{
    QPainterPath base;
    base.setFillRule(Qt::WindingFill);
    base.addRoundedRect(QRectF(-0.25, -0.09, 0.5, 0.09), 0.03, 0.03);
    base.addEllipse(QPointF(0.0, -0.09), 0.17, 0.045);
    return base;
}

// The shade's own frame: its back at the origin, its mouth along +x.
inline QTransform shadeFrame()
{
    QTransform frame;
    frame.translate(LampHinge.x(), LampHinge.y());
    frame.rotate(ShadeTilt);
    return frame;
}

// In the shade's own frame.
inline QPainterPath shadeOutline()
{
    QPainterPath shade;
    shade.setFillRule(Qt::WindingFill);
    shade.moveTo(0.0, -0.05);
    shade.lineTo(ShadeLength, -0.16);
    shade.lineTo(ShadeLength, 0.16);
    shade.lineTo(0.0, 0.05);
    shade.closeSubpath();
    shade.addEllipse(QPointF(0.0, 0.0), 0.06, 0.06);
    return shade;
}

inline QPainterPath lampShade()
{
    return shadeFrame().map(shadeOutline());
}

inline QPainterPath lampBulb()
{
    QPainterPath bulb;
    bulb.addEllipse(QPointF(ShadeLength + 0.01, 0.0), 0.06, 0.08);
    return shadeFrame().map(bulb);
}

// The guitar, in units of its length: the top of its headstock at the origin,
// its body down towards positive y.
inline constexpr double PegRows[] = {0.035, 0.075, 0.115};

inline QPainterPath guitarHeadstock()
{
    QPainterPath head;
    head.moveTo(-0.035, 0.17);
    head.lineTo(-0.05, 0.02);
    head.quadTo(0.0, -0.015, 0.05, 0.02);
    head.lineTo(0.035, 0.17);
    head.closeSubpath();
    return head;
}

inline QPainterPath guitarPegs()
{
    QPainterPath pegs;
    pegs.setFillRule(Qt::WindingFill);
    for (double row : PegRows) {
        for (double side : {-1.0, 1.0}) {
            pegs.addRect(QRectF(side > 0 ? 0.03 : -0.09, row - 0.008, 0.06, 0.016));
            pegs.addEllipse(QPointF(side * 0.097, row), 0.02, 0.014);
        }
    }
    return pegs;
}

inline QPainterPath guitarNeck()
{
    QPainterPath neck;
    neck.addRect(QRectF(-0.026, 0.16, 0.052, 0.42));
    return neck;
}

inline QPainterPath guitarBody()
{
    QPainterPath body;
    body.setFillRule(Qt::WindingFill);
    body.addEllipse(QPointF(0.0, 0.65), 0.14, 0.12);
    body.addEllipse(QPointF(0.0, 0.85), 0.18, 0.15);
    body.addRoundedRect(QRectF(-0.125, 0.66, 0.25, 0.2), 0.05, 0.05);
    return body;
}

inline QList<QPainterPath> unitParts(Scene scene)
{
    if (scene == Scene::LampOnTable)
        return {lampBase(), rod(LampFoot, LampElbow, 0.035), rod(LampElbow, LampHinge, 0.03),
                [] { QPainterPath joint; joint.addEllipse(LampElbow, 0.032, 0.032); return joint; }(),
                lampShade(), lampBulb()};
    return {guitarHeadstock(), guitarPegs(), guitarNeck(), guitarBody()};
}

inline double unitPixels(QSize size, Scene scene)
{
    const double shorter = std::min(size.width(), size.height());
    return scene == Scene::LampOnTable ? 0.62 * shorter : 0.6 * shorter;
}

inline constexpr double LampGapBelow = 5.0; // pixels between the base and the picture's bottom
inline constexpr double GuitarLean = 7.0; // degrees clockwise from upright

// From units to pixels: the lamp left of the middle, standing just above the
// bottom; the guitar hanging from a little under the top, across the middle.
inline QTransform placement(QSize size, Scene scene)
{
    const double unit = unitPixels(size, scene);
    QTransform transform;
    if (scene == Scene::LampOnTable) {
        transform.translate(0.35 * size.width(), size.height() - LampGapBelow);
    } else {
        transform.translate(0.5 * size.width(), 0.07 * size.height());
        transform.rotate(GuitarLean);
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

// Random values on a coarse grid, smoothly enlarged: blotches about `cell`
// pixels wide, as paint and concrete vary.
inline QImage blotches(QSize size, int cell, QRandomGenerator &random)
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

// Lays `layer` over the picture, its mid grey neutral: lighter pixels lighten
// and darker ones darken by up to `strength`.
inline void overlay(QPainter &painter, const QImage &layer, double strength)
{
    QImage light(layer.size(), QImage::Format_ARGB32_Premultiplied);
    QImage dark(layer.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < layer.height(); ++y) {
        const uchar *source = layer.constScanLine(y);
        auto *lit = reinterpret_cast<QRgb *>(light.scanLine(y));
        auto *shaded = reinterpret_cast<QRgb *>(dark.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const double swing = (source[x] - 127.5) / 127.5;
            const int lightAlpha = int(std::max(0.0, swing) * strength * 255);
            const int darkAlpha = int(std::max(0.0, -swing) * strength * 255);
            lit[x] = qPremultiply(qRgba(255, 255, 255, lightAlpha));
            shaded[x] = qRgba(0, 0, 0, darkAlpha);
        }
    }
    painter.drawImage(0, 0, light);
    painter.drawImage(0, 0, dark);
}

// A cream wall above an oak table whose planks run across the picture, their
// grain wavy lines with now and then a knot.
inline QImage tableAndWall(QSize size, double unit, double tableTop, QRandomGenerator &random)
{
    QImage picture(size, QImage::Format_RGB32);
    // Wall and planks meet within a row: both blend over what lay there first.
    picture.fill(QColor(168, 112, 62));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient wall(0, 0, 0, tableTop);
    wall.setColorAt(0.0, QColor(222, 212, 190));
    wall.setColorAt(1.0, QColor(240, 230, 208));
    painter.fillRect(QRectF(0, 0, size.width(), tableTop), wall);

    const double plankDepth = 0.09 * unit;
    for (double top = tableTop; top < size.height(); top += plankDepth) {
        // Planks nearer the camera look deeper.
        const double depth = plankDepth * (1.0 + 0.8 * (top - tableTop) / std::max(1.0, size.height() - tableTop));
        const QRectF plank(0, top, size.width(), depth);
        painter.fillRect(plank, jittered(QColor(168, 112, 62), 14, random));
        painter.setBrush(Qt::NoBrush);
        const int lines = 5 + random.bounded(4);
        for (int i = 0; i < lines; ++i) {
            QColor grain = jittered(QColor(120, 72, 36), 16, random);
            grain.setAlpha(90 + random.bounded(100));
            painter.setPen(QPen(grain, 0.6 + random.generateDouble() * 1.2));
            const double y = top + depth * random.generateDouble();
            const double wave = depth * 0.15 * random.generateDouble();
            const double period = 0.2 * unit + random.generateDouble() * 0.4 * unit;
            const double phase = random.generateDouble() * 2 * std::numbers::pi;
            QPainterPath line(QPointF(0, y));
            for (double x = 2; x <= size.width(); x += 2)
                line.lineTo(x, y + wave * std::sin(phase + 2 * std::numbers::pi * x / period));
            painter.drawPath(line);
        }
        if (random.bounded(3) == 0) {
            const QPointF knot(size.width() * random.generateDouble(), top + depth * 0.5);
            for (int ring = 3; ring >= 1; --ring) {
                painter.setPen(QPen(QColor(100, 58, 28, 160), 0.8));
                painter.setBrush(ring == 1 ? QColor(92, 52, 24) : Qt::NoBrush);
                painter.drawEllipse(knot, ring * 0.012 * unit * 1.8, ring * 0.012 * unit * 0.6);
            }
        }
        painter.setPen(QPen(QColor(70, 40, 20), 1.0));
        painter.drawLine(QPointF(0, top + depth), QPointF(size.width(), top + depth));
        top += depth - plankDepth;
    }
    // The table's back edge catches the light.
    painter.setPen(QPen(QColor(200, 150, 100), 1.5));
    painter.drawLine(QPointF(0, tableTop), QPointF(size.width(), tableTop));
    painter.end();
    return picture;
}

// The lamp lit from above left, with its bulb throwing a warm pool on the table
// and the lamp's shadow falling to the right of its base.
inline void paintLamp(QPainter &painter, QRandomGenerator &random)
{
    const QColor metal(28, 128, 122);
    const QColor metalDark(12, 70, 68);
    painter.setPen(Qt::NoPen);

    QRadialGradient pool(QPointF(0.55, -0.02), 0.4);
    pool.setColorAt(0.0, QColor(255, 220, 140, 110));
    pool.setColorAt(1.0, QColor(255, 220, 140, 0));
    painter.setBrush(pool);
    painter.drawEllipse(QPointF(0.55, -0.02), 0.45, 0.08);
    painter.setBrush(QColor(40, 22, 10, 90));
    painter.drawEllipse(QPointF(0.12, -0.015), 0.34, 0.03);

    QLinearGradient baseShade(-0.25, 0, 0.25, 0);
    baseShade.setColorAt(0.0, metal.lighter(130));
    baseShade.setColorAt(0.35, metal);
    baseShade.setColorAt(1.0, metalDark);
    painter.setBrush(baseShade);
    painter.drawPath(lampBase());
    painter.setBrush(QColor(255, 255, 255, 120));
    painter.drawEllipse(QPointF(-0.06, -0.11), 0.06, 0.012);

    const auto paintRod = [&](QPointF from, QPointF to, double width) {
        painter.setBrush(metal);
        painter.drawPath(rod(from, to, width));
        QPainterPath shine(from + QPointF(-width * 0.2, 0));
        shine.lineTo(to + QPointF(-width * 0.2, 0));
        painter.setPen(QPen(metal.lighter(150), width * 0.25, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(shine);
        painter.setPen(Qt::NoPen);
    };
    paintRod(LampFoot, LampElbow, 0.035);
    paintRod(LampElbow, LampHinge, 0.03);
    painter.setBrush(metalDark);
    painter.drawEllipse(LampElbow, 0.032, 0.032);
    painter.setBrush(QColor(180, 200, 200));
    painter.drawEllipse(LampElbow, 0.012, 0.012);

    painter.save();
    painter.setTransform(shadeFrame(), true);
    QLinearGradient shadeLight(0, -0.16, 0, 0.16);
    shadeLight.setColorAt(0.0, metal.lighter(160));
    shadeLight.setColorAt(0.3, metal);
    shadeLight.setColorAt(1.0, metalDark);
    painter.setBrush(shadeLight);
    painter.drawPath(shadeOutline());
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawEllipse(QPointF(0.12, -0.08), 0.07, 0.012);
    QRadialGradient glow(QPointF(ShadeLength + 0.01, 0.0), 0.08);
    glow.setColorAt(0.0, QColor(255, 252, 225));
    glow.setColorAt(1.0, QColor(250, 210, 110));
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(ShadeLength + 0.01, 0.0), 0.06, 0.08);
    painter.restore();

    // Specks of dust and wear on the metal.
    painter.setBrush(QColor(200, 220, 215, 90));
    for (int i = 0; i < 12; ++i)
        painter.drawEllipse(QPointF(-0.2 + 0.4 * random.generateDouble(), -0.04 - 0.03 * random.generateDouble()),
                            0.004, 0.004);
}

// Pale sage paint over cast concrete: blotchy, pitted, with the faint seams of
// the boards it was cast against and a hairline crack or two.
inline QImage paintedConcrete(QSize size, QRandomGenerator &random)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(176, 192, 184));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    overlay(painter, blotches(size, 28, random), 0.12);
    overlay(painter, blotches(size, 3, random), 0.06);

    const double seamGap = std::max(40.0, size.height() / 6.0);
    for (double y = seamGap * random.generateDouble(); y < size.height(); y += seamGap) {
        painter.setPen(QPen(QColor(120, 135, 128, 70), 1.2));
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y + random.bounded(-3, 4)));
    }
    const int pits = size.width() * size.height() / 300;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < pits; ++i) {
        painter.setBrush(QColor(90, 100, 95, 60 + random.bounded(120)));
        painter.drawEllipse(QPointF(size.width() * random.generateDouble(), size.height() * random.generateDouble()),
                            0.4 + random.generateDouble(), 0.4 + random.generateDouble());
    }
    for (int crack = 0; crack < 2; ++crack) {
        QPointF at(size.width() * random.generateDouble(), size.height() * random.generateDouble());
        QPainterPath line(at);
        double heading = random.generateDouble() * 2 * std::numbers::pi;
        for (int step = 0; step < 40; ++step) {
            heading += (random.generateDouble() - 0.5) * 0.8;
            at += QPointF(std::cos(heading), std::sin(heading)) * 4.0;
            line.lineTo(at);
        }
        painter.setPen(QPen(QColor(95, 105, 100, 150), 0.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(line);
    }
    painter.end();
    return picture;
}

// A soft shadow the guitar casts on the wall down and to the right, drawn in
// pixels from the figure itself.
inline void paintWallShadow(QPainter &painter, const QPainterPath &figure)
{
    painter.setPen(Qt::NoPen);
    for (int spread = 4; spread >= 1; --spread) {
        painter.setBrush(QColor(30, 40, 35, 18));
        painter.drawPath(QTransform::fromTranslate(2.0 + spread, 3.0 + spread).map(figure));
    }
}

// A sunburst top, a rosewood neck and a black headstock with gold pegs, lit
// from the upper left.
inline void paintGuitar(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    QRadialGradient sunburst(QPointF(-0.03, 0.78), 0.22);
    sunburst.setColorAt(0.0, QColor(236, 170, 62));
    sunburst.setColorAt(0.55, QColor(200, 110, 30));
    sunburst.setColorAt(1.0, QColor(70, 30, 12));
    painter.setBrush(sunburst);
    painter.drawPath(guitarBody());
    painter.setBrush(QColor(255, 240, 210, 110));
    painter.drawEllipse(QPointF(-0.08, 0.8), 0.025, 0.07);

    painter.setBrush(QColor(20, 12, 8));
    painter.drawEllipse(QPointF(0.0, 0.68), 0.045, 0.045);
    painter.setPen(QPen(QColor(230, 215, 180), 0.006));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0.0, 0.68), 0.055, 0.055);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 22, 12));
    painter.drawRoundedRect(QRectF(-0.07, 0.87, 0.14, 0.025), 0.008, 0.008);

    QLinearGradient neckLight(-0.026, 0, 0.026, 0);
    neckLight.setColorAt(0.0, QColor(110, 70, 45));
    neckLight.setColorAt(1.0, QColor(55, 32, 20));
    painter.setBrush(neckLight);
    painter.drawPath(guitarNeck());
    painter.setPen(QPen(QColor(200, 200, 190), 0.004));
    for (double fret = 0.2; fret < 0.58; fret += 0.03 * (1.0 - (fret - 0.2)))
        painter.drawLine(QPointF(-0.026, fret), QPointF(0.026, fret));

    painter.setPen(Qt::NoPen);
    QLinearGradient headLight(-0.05, 0.0, 0.05, 0.17);
    headLight.setColorAt(0.0, QColor(70, 70, 72));
    headLight.setColorAt(0.4, QColor(22, 22, 24));
    headLight.setColorAt(1.0, QColor(10, 10, 10));
    painter.setBrush(headLight);
    painter.drawPath(guitarHeadstock());
    for (double row : PegRows) {
        painter.setBrush(QColor(170, 130, 50));
        painter.drawRect(QRectF(0.03, row - 0.008, 0.06, 0.016));
        painter.drawRect(QRectF(-0.09, row - 0.008, 0.06, 0.016));
        QLinearGradient gold(0, row - 0.014, 0, row + 0.014);
        gold.setColorAt(0.0, QColor(245, 215, 120));
        gold.setColorAt(1.0, QColor(150, 105, 30));
        painter.setBrush(gold);
        painter.drawEllipse(QPointF(0.097, row), 0.02, 0.014);
        painter.drawEllipse(QPointF(-0.097, row), 0.02, 0.014);
    }

    painter.setPen(QPen(QColor(225, 225, 215, 200), 0.003));
    for (int string = 0; string < 6; ++string) {
        const double x = -0.019 + string * 0.0076;
        painter.drawLine(QPointF(x * 0.8, 0.17), QPointF(x * 1.4, 0.88));
    }
}

inline double normal(QRandomGenerator &random)
{
    // Box–Muller, one of the pair.
    const double u = std::max(random.generateDouble(), 1e-12);
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2 * std::numbers::pi * random.generateDouble());
}

// A cheap camera: a vignette darkens the corners, the sensor's rows and columns
// read a little off each other in bands, and the picture is stored as a
// low-quality JPEG whose blocks and ringing come back when it is read.
inline QImage cheapCamera(const QImage &picture, Noise noise, QRandomGenerator &random)
{
    const bool strong = noise == Noise::Strong;
    const double vignette = strong ? 0.45 : 0.25;
    const double rowSwing = strong ? 9.0 : 4.0;
    const double columnSwing = strong ? 3.0 : 1.5;
    const int quality = strong ? 35 : 60;

    const int width = picture.width();
    const int height = picture.height();
    std::vector<double> rowOffset(static_cast<size_t>(height));
    const double bandPeriod = 20.0 + 40.0 * random.generateDouble();
    const double bandPhase = 2 * std::numbers::pi * random.generateDouble();
    for (int y = 0; y < height; ++y)
        rowOffset[size_t(y)] = rowSwing * (0.6 * std::sin(bandPhase + 2 * std::numbers::pi * y / bandPeriod)
                                           + 0.5 * normal(random));
    std::vector<double> columnOffset(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        columnOffset[size_t(x)] = columnSwing * normal(random);

    QImage taken = picture.convertToFormat(QImage::Format_RGB32);
    const QPointF centre(width / 2.0, height / 2.0);
    const double reach = std::hypot(centre.x(), centre.y());
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(taken.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double r = std::hypot(x - centre.x(), y - centre.y()) / reach;
            const double gain = 1.0 - vignette * r * r;
            const double offset = rowOffset[size_t(y)] + columnOffset[size_t(x)];
            // Red and blue read a little noisier than green, as on a Bayer sensor.
            const auto read = [&](int value, double extra) {
                return std::clamp(int(std::lround(value * gain + offset * extra)), 0, 255);
            };
            line[x] = qRgb(read(qRed(line[x]), 1.2), read(qGreen(line[x]), 0.8), read(qBlue(line[x]), 1.2));
        }
    }

    return PhotoSteps::storedAsJpeg(taken, quality);
}

// The figure in its scene, taken by that camera. The seed draws the scene's
// texture and then the camera's noise, so Mild and Strong show the same scene.
inline QImage photo(QSize size, Scene scene, Noise noise = Noise::Mild, quint32 seed = 7741)
{
    QRandomGenerator random(seed);
    const double unit = unitPixels(size, scene);
    const QTransform transform = placement(size, scene);

    QImage picture = scene == Scene::LampOnTable
                             ? tableAndWall(size, unit, transform.map(QPointF(0.0, -0.42)).y(), random)
                             : paintedConcrete(size, random);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (scene == Scene::GuitarOnWall)
        paintWallShadow(painter, figure(size, scene));
    painter.setTransform(transform);
    if (scene == Scene::LampOnTable)
        paintLamp(painter, random);
    else
        paintGuitar(painter);
    painter.end();
    return cheapCamera(picture, noise, random);
}

using PhotoSteps::Click;

// Clicks around the figure by someone in a hurry: each a few pixels out from a
// part that sticks out, none into the lamp's crook nor between the pegs.
inline QList<Click> clicks(Scene scene)
{
    if (scene == Scene::LampOnTable) {
        return {
            {{0.27, -0.94}, {1, -6}},
            {{0.55, -0.72}, {7, 1}},
            {{0.44, -0.58}, {4, 5}},
            {{0.25, -0.08}, {6, -3}},
            {{0.25, 0.0}, {6, 2}},
            {{0.02, 0.0}, {1, 4}},
            {{-0.25, 0.0}, {-7, 3}},
            {{-0.24, -0.09}, {-5, -4}},
            {{-0.09, -0.36}, {-9, -3}},
            {{-0.215, -0.62}, {-7, 0}},
            {{-0.18, -0.66}, {-3, -6}},
            {{0.05, -0.77}, {-2, -7}},
        };
    }
    return {
        {{0.0, 0.0}, {2, -6}},
        {{0.117, 0.035}, {6, -3}},
        {{0.117, 0.115}, {5, 4}},
        {{0.14, 0.63}, {7, 0}},
        {{0.125, 0.745}, {5, 0}},
        {{0.18, 0.85}, {6, 2}},
        {{0.12, 0.96}, {5, 5}},
        {{0.0, 1.0}, {-1, 7}},
        {{-0.12, 0.96}, {-6, 4}},
        {{-0.18, 0.85}, {-8, 0}},
        {{-0.14, 0.63}, {-5, -1}},
        {{-0.117, 0.115}, {-6, 3}},
        {{-0.117, 0.035}, {-4, -5}},
    };
}

inline QPolygon roughOutline(QSize size, Scene scene)
{
    return PhotoSteps::clickedOutline(clicks(scene), placement(size, scene), size);
}

} // namespace LastLookPictures
