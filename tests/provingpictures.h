#pragma once

// Photo-like pictures of known figure, made apart from the other families and
// kept back while the outline detection's first guess and colours were tuned. A yellow watering
// can stands low on the left on a weathered deck before a plank fence, its
// spout a thin reach away from the body and its handle arching over a hole; a
// red and orange kite flies a few pixels under the top of a cloudy sky,
// trailing a thin ribbon tail with bows. The camera is a small one in poor
// light: its lens a touch soft, its grain heavier in the shadows, and colour
// blotches a few pixels wide over everything.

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

namespace ProvingPictures {

enum class Scene { WateringCanOnDeck, KiteInClouds };
enum class Noise { Mild, Strong };

// The watering can in units of its body's width, the body's top left corner
// at the origin and its base at y = 1.2.

inline QPainterPath canBody()
{
    QPainterPath body;
    body.moveTo(0.06, 0.0);
    body.quadTo(0.5, -0.2, 0.94, 0.0); // the shallow dome of the lid
    body.lineTo(1.0, 1.1);
    body.quadTo(1.0, 1.2, 0.9, 1.2);
    body.lineTo(0.1, 1.2);
    body.quadTo(0.0, 1.2, 0.0, 1.1);
    body.closeSubpath();
    return body;
}

// The arch over the lid; its feet sink into the body, so the space under it is
// a hole through the figure.
inline QPainterPath canArch()
{
    QPainterPath arch;
    arch.moveTo(0.16, 0.08);
    arch.cubicTo(0.16, -0.66, 0.76, -0.66, 0.76, 0.08);
    return arch;
}

constexpr double HandleWidth = 0.1;

inline QPainterPath canHandle()
{
    QPainterPathStroker stroker;
    stroker.setWidth(HandleWidth);
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(canArch());
}

// The handle's outer edge, a fraction of the way along the arch.
inline QPointF handleOutside(double along)
{
    const QPainterPath arch = canArch();
    const double angle = arch.angleAtPercent(along) * std::numbers::pi / 180.0;
    // Left of the arch's way is outward, and its angles turn anticlockwise.
    const QPointF outward(-std::sin(angle), -std::cos(angle));
    return arch.pointAtPercent(along) + HandleWidth / 2.0 * outward;
}

// The spout leaves the body low on its front and rises to the upper right; it
// is drawn along the x axis and turned into place by spoutFrame().
inline QTransform spoutFrame()
{
    QTransform frame;
    frame.translate(0.92, 0.84);
    frame.rotate(-47.0);
    return frame;
}

constexpr double SpoutLength = 1.1;

inline QPainterPath canSpout()
{
    QPainterPath spout;
    spout.moveTo(0.0, -0.09);
    spout.lineTo(SpoutLength, -0.03);
    spout.lineTo(SpoutLength, 0.03);
    spout.lineTo(0.0, 0.09);
    spout.closeSubpath();
    return spoutFrame().map(spout);
}

// The sprinkler head flaring out at the spout's tip.
inline QPainterPath canRose()
{
    QPainterPath rose;
    rose.moveTo(SpoutLength - 0.03, -0.035);
    rose.lineTo(SpoutLength + 0.11, -0.1);
    rose.lineTo(SpoutLength + 0.11, 0.1);
    rose.lineTo(SpoutLength - 0.03, 0.035);
    rose.closeSubpath();
    rose.addEllipse(QPointF(SpoutLength + 0.11, 0.0), 0.035, 0.1);
    return spoutFrame().map(rose);
}

// The kite in units of its width, its top point at (0.5, 0).

constexpr QPointF KiteTop(0.5, 0.0);
constexpr QPointF KiteLeft(0.0, 0.38);
constexpr QPointF KiteRight(1.0, 0.38);
constexpr QPointF KiteBottom(0.5, 1.3);
constexpr QPointF KiteCross(0.5, 0.38);

inline QPainterPath kiteSail()
{
    QPainterPath sail;
    sail.moveTo(KiteTop);
    sail.lineTo(KiteRight);
    sail.lineTo(KiteBottom);
    sail.lineTo(KiteLeft);
    sail.closeSubpath();
    return sail;
}

// The middle line of the tail, starting inside the sail so that the two join.
inline QPainterPath tailLine()
{
    QPainterPath line;
    line.moveTo(0.5, 1.24);
    line.cubicTo(0.8, 1.6, 0.18, 1.95, 0.44, 2.25);
    return line;
}

inline QPainterPath kiteRibbon()
{
    QPainterPathStroker stroker;
    stroker.setWidth(0.045);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(tailLine());
}

constexpr double BowPlaces[] = {0.3, 0.6, 0.88};
constexpr double BowHalfSpan = 0.11;

// A bow tied across the ribbon, a fraction of the way down it.
inline QTransform bowFrame(double along)
{
    const QPainterPath line = tailLine();
    const QPointF knot = line.pointAtPercent(along);
    QTransform frame;
    frame.translate(knot.x(), knot.y());
    frame.rotate(-line.angleAtPercent(along)); // the path's angles turn anticlockwise
    return frame;
}

inline QPainterPath kiteBow(double along)
{
    QPainterPath bow;
    bow.moveTo(0.0, 0.0);
    bow.lineTo(-0.05, -BowHalfSpan);
    bow.lineTo(0.05, -BowHalfSpan);
    bow.closeSubpath();
    bow.moveTo(0.0, 0.0);
    bow.lineTo(0.05, BowHalfSpan);
    bow.lineTo(-0.05, BowHalfSpan);
    bow.closeSubpath();
    bow.addEllipse(QPointF(0.0, 0.0), 0.025, 0.025);
    return bowFrame(along).map(bow);
}

inline QList<QPainterPath> unitParts(Scene scene)
{
    switch (scene) {
    case Scene::WateringCanOnDeck:
        return {canBody(), canHandle(), canSpout(), canRose()};
    case Scene::KiteInClouds: {
        QList<QPainterPath> parts{kiteSail(), kiteRibbon()};
        for (double along : BowPlaces)
            parts.append(kiteBow(along));
        return parts;
    }
    }
    return {};
}

// How many pixels a unit is: the can a little larger than the kite.
inline double unitPixels(QSize size, Scene scene)
{
    const double shorter = std::min(size.width(), size.height());
    return scene == Scene::WateringCanOnDeck ? 0.3 * shorter : 0.28 * shorter;
}

// From units to pixels: the can low on the left, its base a little above the
// picture's bottom; the kite right of the middle, its top point five pixels
// under the picture's top.
inline QTransform placement(QSize size, Scene scene)
{
    const double unit = unitPixels(size, scene);
    QTransform transform;
    if (scene == Scene::WateringCanOnDeck)
        transform.translate(0.06 * size.width(), 0.94 * size.height() - 1.2 * unit);
    else
        transform.translate(0.68 * size.width() - KiteTop.x() * unit, 5.0);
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

inline QColor jittered(QColor colour, int spread, QRandomGenerator &random)
{
    const int shift = random.bounded(-spread, spread + 1);
    return QColor(std::clamp(colour.red() + shift + random.bounded(-3, 4), 0, 255),
                  std::clamp(colour.green() + shift + random.bounded(-3, 4), 0, 255),
                  std::clamp(colour.blue() + shift + random.bounded(-3, 4), 0, 255));
}

// Grain along a board: faint darker lines that wander a little, and now and
// then a knot. Painted into the board's rectangle, running along its length.
inline void paintGrain(QPainter &painter, const QRectF &board, bool alongX, QRandomGenerator &random)
{
    const double length = alongX ? board.width() : board.height();
    const double across = alongX ? board.height() : board.width();
    const auto at = [&](double a, double b) {
        return alongX ? QPointF(board.left() + a, board.top() + b) : QPointF(board.left() + b, board.top() + a);
    };
    const int lines = 3 + int(across / 4.0);
    for (int i = 0; i < lines; ++i) {
        const double offset = random.generateDouble() * across;
        const double sway = 0.5 + random.generateDouble() * 2.0;
        const double phase = random.generateDouble() * 2.0 * std::numbers::pi;
        const double wave = length / (1.0 + random.generateDouble() * 2.0);
        QPainterPath grain;
        grain.moveTo(at(0.0, offset + sway * std::sin(phase)));
        for (double a = 6.0; a < length + 6.0; a += 6.0)
            grain.lineTo(at(a, offset + sway * std::sin(phase + 2.0 * std::numbers::pi * a / wave)));
        painter.setPen(QPen(QColor(40, 30, 20, 25 + random.bounded(35)), 0.6 + random.generateDouble()));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(grain);
    }
    if (random.bounded(3) == 0) {
        const QPointF knot = at(random.generateDouble() * length, across * (0.3 + 0.4 * random.generateDouble()));
        const double radius = across * (0.1 + 0.1 * random.generateDouble());
        QRadialGradient dark(knot, radius);
        dark.setColorAt(0.0, QColor(50, 35, 25, 170));
        dark.setColorAt(1.0, QColor(50, 35, 25, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(dark);
        painter.drawEllipse(knot, alongX ? 1.6 * radius : radius, alongX ? radius : 1.6 * radius);
    }
}

// Grey-brown fence boards standing side by side down to the deck's back edge,
// and the deck's boards laid across, wider as they come nearer; dark gaps
// between boards, the light falling off to the lower right.
inline QImage deckAndFence(QSize size, double unit, double deckTop, QRandomGenerator &random)
{
    QImage wood(size, QImage::Format_RGB32);
    wood.fill(QColor(48, 40, 33));
    QPainter painter(&wood);
    painter.setRenderHint(QPainter::Antialiasing);

    const double boardWidth = 0.24 * unit;
    for (double x = -random.generateDouble() * boardWidth; x < size.width(); x += boardWidth) {
        const QRectF board(x + 1.0, 0.0, boardWidth - 2.0, deckTop);
        painter.setPen(Qt::NoPen);
        painter.setBrush(jittered(QColor(132, 121, 106), 14, random));
        painter.drawRect(board);
        paintGrain(painter, board, false, random);
    }

    double boardDepth = 0.09 * unit;
    for (double y = deckTop + 2.0; y < size.height(); y += boardDepth) {
        const QRectF board(0.0, y, size.width(), boardDepth - 2.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(jittered(QColor(146, 118, 90), 12, random));
        painter.drawRect(board);
        paintGrain(painter, board, true, random);
        boardDepth *= 1.12;
    }

    // The fence's foot lies in the shade of the deck's back board.
    QLinearGradient foot(0.0, deckTop - 0.12 * unit, 0.0, deckTop);
    foot.setColorAt(0.0, QColor(0, 0, 0, 0));
    foot.setColorAt(1.0, QColor(0, 0, 0, 80));
    painter.setPen(Qt::NoPen);
    painter.setBrush(foot);
    painter.drawRect(QRectF(0.0, deckTop - 0.12 * unit, size.width(), 0.12 * unit));

    QLinearGradient falloff(0.0, 0.0, size.width(), size.height());
    falloff.setColorAt(0.0, QColor(255, 240, 210, 30));
    falloff.setColorAt(1.0, QColor(0, 0, 0, 70));
    painter.setBrush(falloff);
    painter.drawRect(wood.rect());
    return wood;
}

// A blue sky paler toward the horizon, with heaps of cumulus: each heap a row
// of round puffs, grey where they face down and white where the sun is on them.
inline QImage cloudySky(QSize size, QRandomGenerator &random)
{
    QImage sky(size, QImage::Format_RGB32);
    QPainter painter(&sky);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient blue(0.0, 0.0, 0.0, size.height());
    blue.setColorAt(0.0, QColor(62, 112, 184));
    blue.setColorAt(1.0, QColor(168, 196, 226));
    painter.fillRect(sky.rect(), blue);

    const double shorter = std::min(size.width(), size.height());
    const int heaps = 3 + int(double(size.width()) * size.height() / (shorter * shorter * 0.35));
    painter.setPen(Qt::NoPen);
    for (int h = 0; h < heaps; ++h) {
        const double width = shorter * (0.3 + 0.5 * random.generateDouble());
        const QPointF base(random.generateDouble() * size.width(),
                           random.generateDouble() * size.height());
        const int puffs = 6 + random.bounded(7);
        for (int p = 0; p < puffs; ++p) {
            const double along = random.generateDouble() - 0.5;
            const double radius = width * (0.12 + 0.14 * random.generateDouble()) * (1.0 - std::abs(along));
            const QPointF centre(base.x() + along * width, base.y() - radius * (0.3 + 0.5 * random.generateDouble()));

            QRadialGradient underside(centre + QPointF(0.0, 0.3 * radius), radius);
            underside.setColorAt(0.0, QColor(176, 182, 196, 220));
            underside.setColorAt(0.75, QColor(176, 182, 196, 170));
            underside.setColorAt(1.0, QColor(176, 182, 196, 0));
            painter.setBrush(underside);
            painter.drawEllipse(centre + QPointF(0.0, 0.3 * radius), radius, radius);

            QRadialGradient sunlit(centre - QPointF(0.1 * radius, 0.15 * radius), 0.85 * radius);
            sunlit.setColorAt(0.0, QColor(252, 252, 250, 235));
            sunlit.setColorAt(0.7, QColor(240, 242, 245, 190));
            sunlit.setColorAt(1.0, QColor(240, 242, 245, 0));
            painter.setBrush(sunlit);
            painter.drawEllipse(centre - QPointF(0.1 * radius, 0.15 * radius), 0.85 * radius, 0.85 * radius);
        }
    }
    return sky;
}

// The can, lit from the upper left: its body a cylinder with a bright stripe
// where it faces the light, ridges pressed round it, and a soft shadow on the
// deck where it stands. The painter maps units to pixels.
inline void paintCan(QPainter &painter)
{
    QRadialGradient shadow(QPointF(0.0, 0.0), 1.0);
    shadow.setColorAt(0.0, QColor(20, 12, 5, 160));
    shadow.setColorAt(0.6, QColor(20, 12, 5, 90));
    shadow.setColorAt(1.0, QColor(20, 12, 5, 0));
    painter.save();
    painter.translate(0.62, 1.19);
    painter.scale(0.85, 0.11);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(QPointF(0.0, 0.0), 1.0, 1.0);
    painter.restore();

    painter.setPen(Qt::NoPen);

    QLinearGradient handleLight(0.2, -0.6, 0.75, 0.05);
    handleLight.setColorAt(0.0, QColor(252, 222, 90));
    handleLight.setColorAt(1.0, QColor(196, 142, 14));
    painter.setBrush(handleLight);
    painter.drawPath(canHandle());

    // Across the spout and the rose, the side facing up catches the light.
    const QTransform frame = spoutFrame();
    QLinearGradient spoutLight(frame.map(QPointF(0.5, -0.09)), frame.map(QPointF(0.5, 0.09)));
    spoutLight.setColorAt(0.0, QColor(250, 220, 80));
    spoutLight.setColorAt(0.45, QColor(236, 190, 36));
    spoutLight.setColorAt(1.0, QColor(178, 126, 10));
    painter.setBrush(spoutLight);
    painter.drawPath(canSpout());
    painter.drawPath(canRose());
    painter.setBrush(QColor(150, 104, 8));
    painter.drawEllipse(frame.map(QPointF(SpoutLength + 0.11, 0.0)), 0.025, 0.025);

    QLinearGradient bodyLight(0.0, 0.0, 1.0, 0.0);
    bodyLight.setColorAt(0.0, QColor(204, 150, 18));
    bodyLight.setColorAt(0.22, QColor(246, 206, 52));
    bodyLight.setColorAt(0.3, QColor(255, 244, 170));
    bodyLight.setColorAt(0.38, QColor(248, 210, 56));
    bodyLight.setColorAt(1.0, QColor(170, 118, 8));
    painter.setBrush(bodyLight);
    painter.drawPath(canBody());

    painter.save();
    painter.setClipPath(canBody());
    painter.setBrush(Qt::NoBrush);
    for (double ridge : {0.16, 1.04}) {
        painter.setPen(QPen(QColor(150, 100, 0, 120), 0.025));
        painter.drawLine(QPointF(0.0, ridge), QPointF(1.0, ridge));
        painter.setPen(QPen(QColor(255, 246, 190, 110), 0.015));
        painter.drawLine(QPointF(0.0, ridge + 0.022), QPointF(1.0, ridge + 0.022));
    }
    // The lower body in the deck's reflected dimness.
    QLinearGradient base(0.0, 0.85, 0.0, 1.2);
    base.setColorAt(0.0, QColor(0, 0, 0, 0));
    base.setColorAt(1.0, QColor(60, 30, 0, 70));
    painter.setPen(Qt::NoPen);
    painter.setBrush(base);
    painter.drawRect(QRectF(0.0, 0.85, 1.0, 0.4));
    painter.restore();
}

// The kite, its quarters crimson and orange, its spars showing through, the
// sail brighter toward the sun at its upper left with a sheen on the nylon.
inline void paintKite(QPainter &painter)
{
    const QColor crimson(200, 28, 42);
    const QColor orange(242, 128, 22);
    const struct {
        QPointF first, second;
        QColor colour;
    } quarters[] = {
        {KiteTop, KiteLeft, crimson},
        {KiteTop, KiteRight, orange},
        {KiteLeft, KiteBottom, orange},
        {KiteRight, KiteBottom, crimson},
    };
    painter.setPen(Qt::NoPen);
    for (const auto &quarter : quarters) {
        QPainterPath triangle;
        triangle.moveTo(KiteCross);
        triangle.lineTo(quarter.first);
        triangle.lineTo(quarter.second);
        triangle.closeSubpath();
        painter.setBrush(quarter.colour);
        painter.drawPath(triangle);
    }

    painter.save();
    painter.setClipPath(kiteSail());
    QLinearGradient light(0.1, 0.1, 0.9, 1.1);
    light.setColorAt(0.0, QColor(255, 255, 240, 60));
    light.setColorAt(0.5, QColor(0, 0, 0, 0));
    light.setColorAt(1.0, QColor(20, 0, 10, 90));
    painter.setBrush(light);
    painter.drawPath(kiteSail());
    QRadialGradient sheen(QPointF(0.32, 0.3), 0.22);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 110));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(sheen);
    painter.drawEllipse(QPointF(0.32, 0.3), 0.22, 0.22);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(70, 40, 30, 200), 0.018, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(KiteTop, KiteBottom);
    painter.drawLine(KiteLeft, KiteRight);
    painter.setPen(QPen(QColor(110, 10, 20, 150), 0.03));
    painter.drawPath(kiteSail()); // a hem: only its inner half shows inside the clip
    painter.restore();

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(186, 26, 40));
    painter.drawPath(kiteRibbon());
    for (double along : BowPlaces) {
        const QTransform frame = bowFrame(along);
        QLinearGradient fold(frame.map(QPointF(0.0, -BowHalfSpan)), frame.map(QPointF(0.0, BowHalfSpan)));
        fold.setColorAt(0.0, QColor(250, 160, 44));
        fold.setColorAt(1.0, QColor(196, 96, 12));
        painter.setBrush(fold);
        painter.drawPath(kiteBow(along));
    }
}

using PhotoSteps::normal;

// A soft lens: a Gaussian blur, along the rows and then down the columns.
inline QImage softened(const QImage &picture, double sigma)
{
    const int radius = int(std::ceil(3.0 * sigma));
    std::vector<double> weights(2 * radius + 1);
    double sum = 0.0;
    for (int i = -radius; i <= radius; ++i)
        sum += weights[i + radius] = std::exp(-i * i / (2.0 * sigma * sigma));
    for (double &weight : weights)
        weight /= sum;

    const int width = picture.width();
    const int height = picture.height();
    const auto pass = [&](const QImage &from, bool alongRows) {
        QImage to(from.size(), QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            auto *out = reinterpret_cast<QRgb *>(to.scanLine(y));
            for (int x = 0; x < width; ++x) {
                double r = 0.0, g = 0.0, b = 0.0;
                for (int i = -radius; i <= radius; ++i) {
                    const int sx = alongRows ? std::clamp(x + i, 0, width - 1) : x;
                    const int sy = alongRows ? y : std::clamp(y + i, 0, height - 1);
                    const QRgb pixel = reinterpret_cast<const QRgb *>(from.constScanLine(sy))[sx];
                    const double weight = weights[i + radius];
                    r += weight * qRed(pixel);
                    g += weight * qGreen(pixel);
                    b += weight * qBlue(pixel);
                }
                out[x] = qRgb(int(std::lround(r)), int(std::lround(g)), int(std::lround(b)));
            }
        }
        return to;
    };
    return pass(pass(picture.convertToFormat(QImage::Format_RGB32), true), false);
}

// A small sensor pushed in poor light: the lens softens a little, then grain
// falls on each pixel, the heavier the darker the pixel, and blotches of colour
// a few pixels wide tint it.
inline QImage smallCameraNoise(const QImage &picture, Noise noise, QRandomGenerator &random)
{
    const bool strong = noise == Noise::Strong;
    QImage noisy = softened(picture, strong ? 1.0 : 0.6);
    const double brightGrain = strong ? 4.0 : 2.0;
    const double darkGrain = strong ? 18.0 : 8.0;
    const double blotchSpread = strong ? 10.0 : 4.5;
    const int blotchSize = strong ? 6 : 4;

    // Colour blotches: two colour-difference values on a coarse grid, drawn
    // between its points.
    const int columns = noisy.width() / blotchSize + 2;
    const int rows = noisy.height() / blotchSize + 2;
    std::vector<double> redward(columns * rows), blueward(columns * rows);
    for (int i = 0; i < columns * rows; ++i) {
        redward[i] = blotchSpread * normal(random);
        blueward[i] = blotchSpread * normal(random);
    }
    const auto between = [&](const std::vector<double> &grid, double gx, double gy) {
        const int cx = int(gx), cy = int(gy);
        const double fx = gx - cx, fy = gy - cy;
        const auto at = [&](int c, int r) { return grid[r * columns + c]; };
        return (1 - fy) * ((1 - fx) * at(cx, cy) + fx * at(cx + 1, cy))
               + fy * ((1 - fx) * at(cx, cy + 1) + fx * at(cx + 1, cy + 1));
    };

    for (int y = 0; y < noisy.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(noisy.scanLine(y));
        for (int x = 0; x < noisy.width(); ++x) {
            const QRgb pixel = line[x];
            const double darkness = 1.0 - qGray(pixel) / 255.0;
            const double grain = (brightGrain + darkGrain * darkness * darkness) * normal(random);
            const double gx = double(x) / blotchSize, gy = double(y) / blotchSize;
            const double red = between(redward, gx, gy);
            const double blue = between(blueward, gx, gy);
            const auto channel = [](double value) { return std::clamp(int(std::lround(value)), 0, 255); };
            line[x] = qRgb(channel(qRed(pixel) + grain + red),
                           channel(qGreen(pixel) + grain - 0.5 * (red + blue)),
                           channel(qBlue(pixel) + grain + blue));
        }
    }
    return noisy;
}

// The figure in its scene, taken by that camera. The seed draws the scene's
// texture and then the camera's noise, so Mild and Strong show the same scene.
inline QImage photo(QSize size, Scene scene, Noise noise = Noise::Mild, quint32 seed = 5309)
{
    QRandomGenerator random(seed);
    const double unit = unitPixels(size, scene);
    const QTransform transform = placement(size, scene);

    QImage picture = scene == Scene::WateringCanOnDeck
                             ? deckAndFence(size, unit, transform.map(QPointF(0.0, 0.78)).y(), random)
                             : cloudySky(size, random);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform);
    if (scene == Scene::WateringCanOnDeck)
        paintCan(painter);
    else
        paintKite(painter);
    painter.end();
    return smallCameraNoise(picture, noise, random);
}

using PhotoSteps::Click;

// Clicks around the figure by someone in a hurry: each a few pixels out from a
// part that sticks out, by more or less, none into the can's bay under its
// spout nor between the kite's bows, and none beyond the picture.
inline QList<Click> clicks(Scene scene)
{
    switch (scene) {
    case Scene::WateringCanOnDeck: {
        const QTransform frame = spoutFrame();
        return {
            {handleOutside(0.5), {0, -7}},
            {handleOutside(0.75), {5, -5}},
            {frame.map(QPointF(SpoutLength + 0.1, -0.1)), {4, -6}},
            {frame.map(QPointF(SpoutLength + 0.15, 0.06)), {7, 2}},
            {frame.map(QPointF(SpoutLength * 0.55, 0.06)), {6, 5}},
            {{0.99, 1.0}, {7, 0}},
            {{0.97, 1.18}, {4, 6}},
            {{0.5, 1.2}, {2, 9}},
            {{0.03, 1.17}, {-5, 5}},
            {{0.01, 0.6}, {-7, 1}},
            {{0.06, 0.0}, {-5, -3}},
            {handleOutside(0.3), {-6, -5}},
        };
    }
    case Scene::KiteInClouds: {
        const auto bowEnd = [](int bow, double side) {
            return bowFrame(BowPlaces[bow]).map(QPointF(0.0, side * BowHalfSpan));
        };
        return {
            {KiteTop, {1, -4}},
            {{0.75, 0.19}, {5, -4}},
            {KiteRight, {7, 1}},
            {{0.72, 0.9}, {6, 3}},
            {bowEnd(0, -1), {5, 0}},
            {bowEnd(1, -1), {6, 2}},
            {bowEnd(2, -1), {5, 4}},
            {{0.44, 2.27}, {1, 7}},
            {bowEnd(2, 1), {-6, 2}},
            {bowEnd(1, 1), {-5, -1}},
            {bowEnd(0, 1), {-9, 0}},
            {{0.25, 0.84}, {-6, 3}},
            {KiteLeft, {-7, -1}},
            {{0.22, 0.2}, {-4, -5}},
        };
    }
    }
    return {};
}

inline QPolygon roughOutline(QSize size, Scene scene)
{
    return PhotoSteps::clickedOutline(clicks(scene), placement(size, scene), size);
}

} // namespace ProvingPictures
