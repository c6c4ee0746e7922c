/*
 * Draws three photo-like test pictures, each with an exact mask of its figure and a set of rough
 * clicks around it. Each figure is a list of parts in its own units (height 1, x measured from its
 * middle). placement() maps those units to pixels for a given picture size, and figure() unites
 * the parts in place. That one outline gives the mask and also clips all painting of the figure,
 * so picture and mask agree. photo() draws the background, the cast shadow, the figure, its wear
 * and edge shading, then passes the result through compactCamera(); every random choice comes from
 * one generator seeded there, drawn in a fixed order, so adding or moving a draw changes every
 * later pixel.
 */
#pragma once

// Photo-like pictures of known figure, drawn apart from every picture the
// outline detection had been tuned on, and measured once before it was tuned on
// them too. A boy in a yellow raincoat with its hood up, blue jeans and red
// wellington boots stands right of centre on a gravel path before a weathered
// teal board fence, trees and sky above it when the picture is tall enough, the
// sun low on the left. A tin toy robot stands in the middle of a walnut desk
// before a bookcase far out of focus, lit by a desk lamp on the left: a silver
// body and head with a red chest panel, two thin antennae with red tips, its
// arms bent up and open pincers at their ends. A green watering can stands left
// of centre on terracotta floor tiles before a whitewashed wall in a patch of
// sunlight, leaves out of focus in a top corner: its arched handle leaves a gap
// over the can, and its long spout reaches up to the right to a brass rose.
// Each casts a soft shadow to the right. The camera is a compact's: its lens a
// little soft and darker towards the corners, its grain heavier in the light
// and coloured a little, then sharpened and stored as a JPEG. Strong noise is
// the same camera indoors at dusk: the light warmer and dimmer, the grain about
// three times as heavy, sharpened harder, stored at a lower quality.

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
#include <vector>

namespace StrangerPictures {

// Picks a figure's parts, where placement() puts it, its background, painter, shadow distance and
// clicks; each switch over it handles all three values.
enum class Scene { BoyInRaincoat, RobotOnDesk, WateringCanOnTiles };
// Selects compactCamera's settings. Mild uses blur 0.75, vignetting 0.18, grain 3, colour grain
// 1.2, neutral light, sharpening 0.5 and JPEG quality 85. Strong uses 0.95, 0.30, 9, 4, light
// scaled by 0.93, 0.84 and 0.70, sharpening 1.2 and quality 50.
enum class Noise { Mild, Strong };

using PhotoSteps::Click;

// The figures, each in units of its own height: x across from its middle,
// y down from its top to its feet at 1.

inline QPainterPath ellipse(QPointF centre, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

// The radius is absolute, in the rectangle's own units, so 0.01 here means a hundredth of the
// figure's height.
inline QPainterPath roundedRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A line of the given width with round ends and joins, as an arm or a stalk.
inline QPainterPath stroked(const QPainterPath &line, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // Curves flattened finely enough for the unit's length in the largest picture.
    stroker.setCurveThreshold(0.0002);
    // The result is the closed area the stroke covers, so it can be united with filled parts and
    // filled like them.
    return stroker.createStroke(line);
}

// The shapes as one, united at a fine scale: uniting flattens curves into
// lines at the scale it works at, and a unit is one pixel.
inline QPainterPath unitedFinely(const QList<QPainterPath> &shapes)
{
    // Unit coordinates are scaled 4096 times before uniting, so flattening at about one unit of
    // that scale means about 1/4096 of the figure's height. The inverse maps the result back to
    // figure units; a 0.016-wide antenna becomes about 65 units wide while it is united.
    const QTransform fine = QTransform::fromScale(4096, 4096);
    return fine.inverted().map(PictureMask::unionInPlace(shapes, fine));
}

inline QPainterPath polyline(std::initializer_list<QPointF> points)
{
    // Only the first point starts the path; the rest are joined by straight lines and the path is
    // left open, for stroked() to give it width. An empty list gives an empty path.
    QPainterPath path;
    bool first = true;
    for (QPointF point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    return path;
}

// The hood's top touches y = 0, the unit origin that placement() puts at the figure's top; it
// reaches down to 0.19, under the coat's shoulders at 0.175.
inline QPainterPath boyHood() { return ellipse({0.0, 0.095}, 0.085, 0.095); }

inline QPainterPath boyCoat()
{
    QPainterPath coat;
    coat.moveTo(-0.07, 0.175);
    coat.cubicTo(-0.11, 0.18, -0.13, 0.20, -0.135, 0.24);
    coat.lineTo(-0.158, 0.585);
    // The hem bows down between its corners: the quadratic's midpoint lies at 0.25·0.585 +
    // 0.5·0.605 + 0.25·0.585 = 0.595.
    coat.quadTo(0.0, 0.605, 0.158, 0.585);
    coat.lineTo(0.135, 0.24);
    coat.cubicTo(0.13, 0.20, 0.11, 0.18, 0.07, 0.175);
    coat.closeSubpath();
    return coat;
}

// Shared by the outline in boyParts() and the painted sleeve in paintBoy(), so the paint fills
// exactly the masked sleeve.
inline constexpr double BoySleeveWidth = 0.07;

// side is -1 for the figure's left and +1 for its right, mirroring x. The line runs from the
// shoulder to the wrist; with half the width and a round cap it reaches out to about 0.235, where
// the clicks at ±0.235 aim.
inline QPainterPath boySleeveLine(double side)
{
    return polyline({{side * 0.115, 0.22}, {side * 0.20, 0.49}});
}

// Just below the sleeve's end; with a vertical radius of 0.034 the hand's bottom lies at 0.569,
// which the clicks at 0.57 aim at.
inline QPointF boyHand(double side) { return {side * 0.207, 0.535}; }

// Legs 0.09 wide around ±0.058 span 0.013 to 0.103 on each side, leaving a 0.026 gap between them
// that the mask keeps open.
inline double boyLegMiddle(double side) { return side * 0.058; }

// From 0.56 to 0.86, overlapping the coat's hem above and the boot's top at 0.80 below, so the
// parts join into one outline.
inline QPainterPath boyLeg(double side)
{
    return roundedRect(QRectF(boyLegMiddle(side) - 0.045, 0.56, 0.09, 0.30), 0.01);
}

// Ends at y = 1, the feet line that placement() and the ground lines of the scenes use.
inline QPainterPath boyBoot(double side)
{
    return roundedRect(QRectF(boyLegMiddle(side) - 0.05, 0.80, 0.10, 0.20), 0.025);
}

inline QList<QPainterPath> boyParts()
{
    // Ten parts in all: hood and coat, then a sleeve, hand, leg and boot on each side.
    QList<QPainterPath> parts{boyHood(), boyCoat()};
    for (double side : {-1.0, 1.0}) {
        parts << stroked(boySleeveLine(side), BoySleeveWidth)
              << ellipse(boyHand(side), 0.032, 0.034) << boyLeg(side) << boyBoot(side);
    }
    return parts;
}

// These widths serve both the stroked outline and the pen widths in paintRobot(). In a 480 by 360
// picture the unit is 252 pixels, so an antenna is about 4 pixels wide.
inline constexpr double RobotAntennaWidth = 0.016;
inline constexpr double RobotArmWidth = 0.055;
inline constexpr double RobotFingerWidth = 0.028;

inline QPainterPath robotAntennaLine(double side)
{
    return polyline({{side * 0.055, 0.13}, {side * 0.095, 0.035}});
}

inline QPointF robotAntennaTip(double side) { return {side * 0.10, 0.03}; }

// The head spans y 0.12 to 0.33 and the body 0.36 to 0.72; robotParts() adds a neck from 0.32 to
// 0.37 that bridges the gap between them.
inline QRectF robotHead() { return {-0.13, 0.12, 0.26, 0.21}; }
inline QRectF robotBody() { return {-0.175, 0.36, 0.35, 0.36}; }

// Bent up in a V from the shoulder, inside the body's side at 0.175, down to the elbow at 0.56 and
// back up to the wrist at 0.43.
inline QPainterPath robotArmLine(double side)
{
    return polyline({{side * 0.16, 0.43}, {side * 0.31, 0.56}, {side * 0.37, 0.43}});
}

// Both fingers start at the wrist. The tips lie about 0.091 apart, so with a width of 0.028 about
// 0.063 stays open between the jaws.
inline QPainterPath robotFingerLine(double side, bool outer)
{
    const QPointF tip = outer ? QPointF(side * 0.425, 0.36) : QPointF(side * 0.335, 0.345);
    return polyline({{side * 0.37, 0.43}, tip});
}

// The legs span ±0.045 to ±0.115, leaving a 0.09 gap, and overlap the body's bottom at 0.72 and
// the feet's top at 0.88.
inline QRectF robotLeg(double side)
{
    return side < 0 ? QRectF(-0.115, 0.70, 0.07, 0.20) : QRectF(0.045, 0.70, 0.07, 0.20);
}

// Each foot reaches outward past its leg, to ±0.165, and inward to ±0.02, leaving 0.04 between the
// feet.
inline QRectF robotFoot(double side)
{
    return side < 0 ? QRectF(-0.165, 0.88, 0.145, 0.12) : QRectF(0.02, 0.88, 0.145, 0.12);
}

inline QList<QPainterPath> robotParts()
{
    // Nineteen parts: head, neck and body, then eight for each side. The ellipse at x ±0.14 juts
    // 0.035 past the head's side at ±0.13.
    QList<QPainterPath> parts{roundedRect(robotHead(), 0.035),
                              roundedRect(QRectF(-0.045, 0.32, 0.09, 0.05), 0.005),
                              roundedRect(robotBody(), 0.045)};
    for (double side : {-1.0, 1.0}) {
        parts << stroked(robotAntennaLine(side), RobotAntennaWidth)
              << ellipse(robotAntennaTip(side), 0.028, 0.028)
              << ellipse({side * 0.14, 0.225}, 0.025, 0.03)
              << stroked(robotArmLine(side), RobotArmWidth)
              << stroked(robotFingerLine(side, false), RobotFingerWidth)
              << stroked(robotFingerLine(side, true), RobotFingerWidth)
              << roundedRect(robotLeg(side), 0.01) << roundedRect(robotFoot(side), 0.03);
    }
    return parts;
}

inline QPainterPath canBody()
{
    QPainterPath side;
    side.moveTo(-0.30, 0.40);
    side.lineTo(-0.345, 0.97);
    side.lineTo(0.345, 0.97);
    side.lineTo(0.30, 0.40);
    side.closeSubpath();
    // The trapezoid widens from ±0.30 at the top to ±0.345 at the foot. The two ellipses round its
    // top and its base, the lower one bringing the bottom down to y 1.0.
    return unitedFinely({side, ellipse({0.0, 0.40}, 0.30, 0.05), ellipse({0.0, 0.97}, 0.345, 0.03)});
}

inline constexpr double CanHandleWidth = 0.065;

inline QPainterPath canHandleLine()
{
    QPainterPath line;
    line.moveTo(-0.24, 0.40);
    // At its middle the arch reaches y = 0.125·0.40 − 0.75·0.02 + 0.125·0.39 ≈ 0.084, minus half
    // the width ≈ 0.051. Both ends sit inside the body's top ellipse, so the gap under the arch
    // stays open.
    line.cubicTo(-0.24, -0.02, 0.16, -0.02, 0.16, 0.39);
    return line;
}

// The foot lies inside the can's body, which is about 0.34 wide at y 0.82, so the spout joins the
// body without a seam in the outline.
inline constexpr QPointF CanSpoutFoot{0.27, 0.82};
inline constexpr QPointF CanSpoutTip{0.86, 0.28};

inline QPointF canSpoutDirection()
{
    // Here along is (0.59, −0.54), of length about 0.80, which gives a direction of about (0.738,
    // −0.675).
    const QPointF along = CanSpoutTip - CanSpoutFoot;
    return along / std::hypot(along.x(), along.y());
}

inline QPainterPath canSpout()
{
    const QPointF along = canSpoutDirection();
    // across is along turned a quarter; the spout narrows from 0.10 wide at its foot to 0.05 at
    // its tip.
    const QPointF across(-along.y(), along.x());
    QPainterPath spout;
    spout.moveTo(CanSpoutFoot + across * 0.05);
    spout.lineTo(CanSpoutTip + across * 0.025);
    spout.lineTo(CanSpoutTip - across * 0.025);
    spout.lineTo(CanSpoutFoot - across * 0.05);
    spout.closeSubpath();
    return spout;
}

// The rose's flat face, across the spout's end.
inline QTransform canRoseFrame()
{
    const QPointF along = canSpoutDirection();
    // The rose's centre lies 0.035 beyond the tip along the spout. The rotation turns the frame's
    // x axis along the spout, by about −42 degrees.
    const QPointF centre = CanSpoutTip + along * 0.035;
    QTransform frame;
    frame.translate(centre.x(), centre.y());
    frame.rotateRadians(std::atan2(along.y(), along.x()));
    return frame;
}

inline QPainterPath canRose()
{
    // In the frame, x runs along the spout and y across it: a face 0.03 deep and 0.075 to each
    // side.
    QPainterPath rose = ellipse({0.0, 0.0}, 0.03, 0.075);
    QPainterPath neck;
    neck.moveTo(-0.05, -0.025);
    neck.lineTo(0.0, -0.07);
    neck.lineTo(0.0, 0.07);
    neck.lineTo(-0.05, 0.025);
    neck.closeSubpath();
    // The neck runs from x −0.05, 0.05 wide to match the spout's end, which lies 0.015 behind the
    // tip in the frame, out to 0.14 wide at the face. The rose therefore overlaps the spout and
    // joins it.
    return canRoseFrame().map(unitedFinely({rose, neck}));
}

inline QList<QPainterPath> canParts()
{
    return {canBody(), stroked(canHandleLine(), CanHandleWidth), canSpout(), canRose()};
}

inline QList<QPainterPath> unitParts(Scene scene)
{
    // The watering can's case falls through to the return below; so does any value that matches no
    // case.
    switch (scene) {
    case Scene::BoyInRaincoat:
        return boyParts();
    case Scene::RobotOnDesk:
        return robotParts();
    case Scene::WateringCanOnTiles:
        break;
    }
    return canParts();
}

// Where each scene puts its figure: the unit's length in pixels and where the
// figure's unit origin (the middle of its top) lands.
inline QTransform placement(QSize size, Scene scene)
{
    const double width = size.width();
    const double height = size.height();
    double unit = 0;
    double middle = 0;
    double feet = 0;
    switch (scene) {
    case Scene::BoyInRaincoat:
        // The figure is a unit tall, limited by both height and width. In a 480 by 360 picture:
        // unit = min(280.8, 648) = 280.8, middle = min(316.8, 480 − 64.6 − 28.8) = 316.8, and feet
        // = 316.8.
        unit = std::min(0.78 * height, 1.35 * width);
        // 0.23 units is about the reach of the right sleeve and hand from the middle, so the
        // second term keeps them at least max(16, 6% of width) pixels from the right border.
        middle = std::min(0.66 * width, width - 0.23 * unit - std::max(16.0, 0.06 * width));
        feet = 0.88 * height;
        break;
    case Scene::RobotOnDesk:
        unit = std::min(0.70 * height, 0.92 * width);
        middle = 0.5 * width;
        feet = 0.85 * height;
        break;
    case Scene::WateringCanOnTiles:
        unit = std::min(0.55 * height, 0.62 * width);
        // The body's left edge at −0.345 sits at a tenth of the width, unless that would bring the
        // rose within 28 pixels of the right border. 1.295 units is roughly the span from −0.345
        // to the rose's far edge near x 0.94. At 480 by 360: unit 198, middle = 48 + 68.3 = 116.3.
        middle = std::min(0.1 * width, width - 1.295 * unit - 28.0) + 0.345 * unit;
        feet = 0.86 * height;
        break;
    }
    QTransform place;
    // Points are scaled first, then shifted: (0,0) lands at (middle, feet − unit) and (0,1) on the
    // feet line. With no rotation, m11() is the unit, as the scene functions read it.
    place.translate(middle, feet - unit);
    place.scale(unit, unit);
    return place;
}

inline QPainterPath figure(QSize size, Scene scene)
{
    // The same outline that photo() uses to clip its painting, in pixel coordinates.
    return PictureMask::unionInPlace(unitParts(scene), placement(size, scene));
}

inline QImage figureMask(QSize size, Scene scene)
{
    // Rasterised from exactly the outline the picture paints, so it is the ground truth for
    // measuring found masks.
    return PictureMask::maskOf(figure(size, scene), size);
}

// Drawing the scenes.

// A gaussian blur of every channel, the picture's border repeated outward.
inline QImage blurred(const QImage &picture, double sigma)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    // A sigma of zero or less gives the picture unchanged but converted to non-premultiplied
    // ARGB32, the same format as a blurred result.
    if (sigma <= 0.0)
        return result;
    const int width = result.width();
    const int height = result.height();
    // Three sigmas each side: a sigma of 0.75 gives a radius of 3 and 7 weights.
    const int radius = int(std::ceil(3.0 * sigma));
    std::vector<float> kernel(2 * radius + 1);
    float total = 0;
    // The weights are normalised to sum to one, so a flat area keeps its value after blurring.
    for (int k = -radius; k <= radius; ++k)
        total += kernel[k + radius] = float(std::exp(-0.5 * k * k / (sigma * sigma)));
    for (float &weight : kernel)
        weight /= total;

    // Four floats per pixel, in channel order red, green, blue, alpha.
    std::vector<float> planes(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(result.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            float *pixel = &planes[(size_t(y) * width + x) * 4];
            pixel[0] = float(qRed(line[x]));
            pixel[1] = float(qGreen(line[x]));
            pixel[2] = float(qBlue(line[x]));
            pixel[3] = float(qAlpha(line[x]));
        }
    }
    // The rows are blurred first into across, which starts at zero; clamping the source column
    // repeats the border pixel outward.
    std::vector<float> across(planes.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = -radius; k <= radius; ++k) {
                const int from = std::clamp(x + k, 0, width - 1);
                for (int c = 0; c < 4; ++c)
                    across[(size_t(y) * width + x) * 4 + c] += kernel[k + radius] * planes[(size_t(y) * width + from) * 4 + c];
            }
    // planes is cleared and reused for the column pass, which reads from across; clamping the
    // source row repeats the top and bottom rows.
    std::fill(planes.begin(), planes.end(), 0.0f);
    for (int y = 0; y < height; ++y)
        for (int k = -radius; k <= radius; ++k) {
            const int from = std::clamp(y + k, 0, height - 1);
            for (size_t i = 0; i < size_t(width) * 4; ++i)
                planes[size_t(y) * width * 4 + i] += kernel[k + radius] * across[size_t(from) * width * 4 + i];
        }
    // Rounded and clamped to 0 to 255 per channel; the result keeps ARGB32 from the conversion at
    // the start.
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float *pixel = &planes[(size_t(y) * width + x) * 4];
            const auto channel = [](float value) { return std::clamp(int(std::lround(value)), 0, 255); };
            line[x] = qRgba(channel(pixel[0]), channel(pixel[1]), channel(pixel[2]), channel(pixel[3]));
        }
    }
    return result;
}

// A soft grey cloud: random cells of about cellPixels smoothed into each
// other, for plaster, dappled light and worn paint.
inline QImage cloudy(QSize size, double cellPixels, QRandomGenerator &random)
{
    // Two cells more than fit, at least two each way, so the stretched grid covers the picture to
    // its edges. For example, a width of 480 with cells of 42 pixels gives 11 + 2 = 13 cells
    // across.
    const QSize cells(std::max(2, int(size.width() / cellPixels) + 2),
                      std::max(2, int(size.height() / cellPixels) + 2));
    QImage coarse(cells, QImage::Format_ARGB32);
    for (int y = 0; y < cells.height(); ++y)
        for (int x = 0; x < cells.width(); ++x) {
            // One draw per cell from the shared generator, row by row; the cell count depends on
            // the size, so later draws shift with it.
            const int grey = random.bounded(256);
            coarse.setPixel(x, y, qRgb(grey, grey, grey));
        }
    // Smoothed a few pixels to a cell, where it is cheap, then stretched.
    const QImage smooth = blurred(coarse.scaled(cells * 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 1.5);
    // Stretched smoothly to the picture's size with no regard to aspect, so cells may be taller
    // than wide.
    return smooth.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The cloud laid over the picture as soft light: lighter where it is light.
inline void weathered(QImage &picture, const QImage &cloud, double strength, const QPainterPath &where)
{
    QPainter painter(&picture);
    // The clip keeps the wear inside the given path, such as the fence band, the floor or the
    // figure's outline.
    painter.setClipPath(where);
    // Soft light lightens the picture under light greys and darkens it under dark ones; strength
    // is the opacity of that layer. The painter ends when the function returns.
    painter.setCompositionMode(QPainter::CompositionMode_SoftLight);
    painter.setOpacity(strength);
    painter.drawImage(0, 0, cloud);
}

inline QPainterPath wholeOf(QSize size)
{
    QPainterPath whole;
    whole.addRect(QRectF(QPointF(0, 0), size));
    return whole;
}

// The figure's shadow on the ground behind it to the right, as a low sun or
// lamp on the front left casts it, darkest where it touches, blurred by how
// wide the light is; and the darker touch under the feet.
inline void castShadow(QImage &picture, const QPainterPath &figureOutline, double groundY, double groundTop,
                       double unit, double darkness)
{
    // Applied to points in reverse order: the ground line is moved to y 0, heights are squashed to
    // 22%, x is sheared by −1.2·y, and the line is moved back. A point 0.5 units above the ground
    // ends 0.11 units above it and 0.132 units to the right, while the feet stay put.
    QTransform laidDown;
    laidDown.translate(0, groundY);
    laidDown.shear(-1.2, 0);
    laidDown.scale(1.0, 0.22);
    laidDown.translate(0, -groundY);

    QImage shade(picture.size(), QImage::Format_ARGB32);
    shade.fill(Qt::transparent);
    {
        QPainter painter(&shade);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRectF box = figureOutline.boundingRect();
        // The darkest alpha, 255·darkness, lies at the ground line and fades to 110·darkness by
        // 0.3 of the figure's height above it. The laid-down shadow reaches only 0.22 of that
        // height, so it never gets past the fade. With darkness 0.8 this gives 204 down to 88.
        QLinearGradient fading(0, groundY, 0, groundY - 0.3 * box.height());
        fading.setColorAt(0.0, QColor(0, 0, 0, int(255 * darkness)));
        fading.setColorAt(1.0, QColor(0, 0, 0, int(110 * darkness)));
        painter.setBrush(fading);
        painter.drawPath(laidDown.map(figureOutline));
    }
    // The blur stands for how wide the light is; with a unit of 280.8 it is about 5.6 pixels.
    shade = blurred(shade, 0.02 * unit);

    QImage touch(picture.size(), QImage::Format_ARGB32);
    touch.fill(Qt::transparent);
    {
        QPainter painter(&touch);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, int(200 * darkness)));
        const QRectF box = figureOutline.boundingRect();
        QPainterPath feet;
        // This strip runs from 0.03 units above the ground line to 0.02 below it. Only the
        // figure's part within it, moved 0.01 units right and down, makes the dark touch under the
        // feet.
        feet.addRect(QRectF(box.left(), groundY - 0.03 * unit, box.width(), 0.05 * unit));
        painter.drawPath(figureOutline.intersected(feet).translated(0.01 * unit, 0.01 * unit));
    }
    touch = blurred(touch, 0.012 * unit);

    QPainter painter(&picture);
    // Shadows are drawn only from groundTop down, so none falls on the fence, wall or bookcase
    // above the ground line.
    painter.setClipRect(QRectF(0, groundTop, picture.width(), picture.height() - groundTop));
    painter.drawImage(0, 0, shade);
    painter.drawImage(0, 0, touch);
}

// The figure's own edges turning away from the light: each pixel of it darker
// the nearer it lies to its outline.
inline void roundedOff(QImage &picture, const QPainterPath &figureOutline, double unit)
{
    // The coverage is read below one byte per pixel, and any nonzero pixel counts as the figure's;
    // its blur gives each pixel's depth inside the outline.
    const QImage covered = PictureMask::coverageOf(figureOutline, picture.size());
    const QImage inside = blurred(covered, 0.02 * unit);
    for (int y = 0; y < picture.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        const QRgb *depth = reinterpret_cast<const QRgb *>(inside.constScanLine(y));
        const uchar *in = covered.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            if (!in[x])
                continue;
            // The depth is scaled by 1.6, so depths of 160 or more get no shading. At the outline,
            // with a depth near 128, the factor is 1 − 0.35·0.2 = 0.93, and the darkest possible
            // factor is 0.65.
            const double shade = 1.0 - 0.35 * (1.0 - std::min(1.0, qRed(depth[x]) / 255.0 * 1.6));
            line[x] = qRgb(int(qRed(line[x]) * shade), int(qGreen(line[x]) * shade), int(qBlue(line[x]) * shade));
        }
    }
}

// The shape filled only where it lies within another.
inline void fillWithin(QPainter &painter, const QPainterPath &within, const QPainterPath &shape, const QBrush &brush)
{
    painter.save();
    // Intersecting keeps any clip already set, such as the figure's outline; save and restore keep
    // the narrower clip from reaching later drawing.
    painter.setClipPath(within, Qt::IntersectClip);
    painter.fillPath(shape, brush);
    painter.restore();
}

// The part filled in its colour, lighter on the side the light comes from and
// darker on the far side.
inline void paintLit(QPainter &painter, const QPainterPath &part, QColor colour, QPointF towardsLight, int contrast)
{
    const QRectF box = part.boundingRect();
    // The gradient runs from the side towards the light to the opposite side, across half the box
    // each way. With (−0.8, −0.6) the light side is the upper left.
    const QPointF reach(towardsLight.x() * box.width() / 2, towardsLight.y() * box.height() / 2);
    QLinearGradient lit(box.center() + reach, box.center() - reach);
    // A contrast of 30 gives lighter(130) on the light side and darker(130) on the far side. The
    // brush stays set after the call, so callers set their own brush before plain fills.
    lit.setColorAt(0.0, colour.lighter(100 + contrast));
    lit.setColorAt(0.5, colour);
    lit.setColorAt(1.0, colour.darker(100 + contrast));
    painter.setPen(Qt::NoPen);
    painter.setBrush(lit);
    painter.drawPath(part);
}

// A round part, as a tube or a can, with its highlight a little towards the
// light and its far side in shade.
inline void paintRound(QPainter &painter, const QPainterPath &part, QColor colour, double lightAcross)
{
    const QRectF box = part.boundingRect();
    QLinearGradient round(box.left(), 0, box.right(), 0);
    round.setColorAt(0.0, colour.darker(125));
    // The highlight sits at 0.5 + lightAcross of the width, with a softer stop 0.1 further on;
    // −0.25 puts them at 0.25 and 0.35. The clamps keep both stops inside the gradient and in
    // order.
    round.setColorAt(std::clamp(0.5 + lightAcross, 0.05, 0.95), colour.lighter(150));
    round.setColorAt(std::clamp(0.5 + lightAcross + 0.1, 0.1, 0.98), colour.lighter(115));
    round.setColorAt(1.0, colour.darker(190));
    painter.setPen(Qt::NoPen);
    painter.setBrush(round);
    painter.drawPath(part);
}

// How far each figure stands in front of the wall or the desk's back edge
// behind it, in the picture, in units.
inline constexpr double BoyBeforeFence = 0.22;
// Used by the background functions for the ground, desk or wall line and by photo() for the
// shadow's clip, so both agree on where the ground starts.
inline constexpr double RobotOnDeskFromBack = 0.16;
inline constexpr double CanBeforeWall = 0.32;

// The boy's scene.

inline QImage fenceAndGravel(QSize size, const QTransform &place, QRandomGenerator &random)
{
    const double unit = place.m11();
    const double width = size.width();
    const double height = size.height();
    // In a 480 by 360 picture the feet are at 316.8 and the unit is 280.8, so the fence's foot is
    // at 255.0. Its top is then at −67.9, above the picture, so no sky shows.
    const double groundY = place.map(QPointF(0, 1)).y() - BoyBeforeFence * unit;
    const double fenceTop = groundY - 1.15 * unit;

    QImage far(size, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&far);
        painter.setRenderHint(QPainter::Antialiasing);
        // The end is kept at least one pixel down, so the gradient has length even when the
        // fence's top is at or above the picture's top.
        QLinearGradient sky(0, 0, 0, std::max(1.0, fenceTop));
        sky.setColorAt(0.0, QColor(150, 185, 220));
        sky.setColorAt(1.0, QColor(205, 220, 228));
        painter.fillRect(far.rect(), sky);
        // Trees behind the fence, far out of focus.
        painter.setPen(Qt::NoPen);
        // Sixty blobs centred from 0.05 units below the fence's top to 0.55 above it, each
        // consuming five or more draws.
        for (int leaf = 0; leaf < 60; ++leaf) {
            const double x = random.bounded(width);
            const double y = fenceTop - random.bounded(0.6 * unit) + 0.05 * unit;
            const double radius = (0.05 + random.bounded(0.1)) * unit;
            painter.setBrush(PhotoSteps::jittered(QColor(74, 108, 62), 18, random).lighter(80 + random.bounded(50)));
            painter.drawEllipse(QPointF(x, y), radius, radius * 0.8);
        }
    }
    // Only the sky and trees get this blur; the fence is painted afterwards at full sharpness.
    QImage back = blurred(far, 0.03 * unit).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&back);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const double plankWidth = 0.11 * unit;
        const double gap = std::max(1.0, 0.012 * unit);
        // The first plank starts up to a plank's width left of the picture, so the boards do not
        // line up with its edge.
        for (double left = -random.bounded(plankWidth); left < width; left += plankWidth) {
            const QRectF plank(left + gap / 2, fenceTop, plankWidth - gap, groundY - fenceTop + 0.02 * unit);
            // A dark strip under each joint, starting 0.03 units below the fence's top, shows
            // between the planks; their pointed tops leave sky showing between them.
            painter.fillRect(QRectF(left - gap / 2, fenceTop + 0.03 * unit, gap, plank.height()), QColor(38, 46, 44));
            const QColor paint = PhotoSteps::jittered(QColor(118, 158, 152), 12, random);
            painter.fillRect(plank, paint);
            // The grain and the paint worn along it.
            for (int streak = 0; streak < 6; ++streak) {
                const double x = plank.left() + random.bounded(plank.width());
                const QColor tone = random.bounded(2) ? QColor(160, 185, 175, 70) : QColor(70, 95, 90, 70);
                painter.fillRect(QRectF(x, plank.top(), 0.006 * unit + random.bounded(0.01 * unit), plank.height()), tone);
            }
            QPainterPath pointed;
            // The triangle's base lies 0.001 below the plank's top, over its edge, and its point
            // stands 0.05 units above.
            pointed.moveTo(plank.left(), fenceTop + 0.001);
            pointed.lineTo(plank.center().x(), fenceTop - 0.05 * unit);
            pointed.lineTo(plank.right(), fenceTop + 0.001);
            pointed.closeSubpath();
            painter.setBrush(paint);
            painter.drawPath(pointed);
        }

        // Sunlight from the left, fading across the fence.
        QLinearGradient sun(0, 0, width, 0);
        sun.setColorAt(0.0, QColor(255, 240, 200, 60));
        sun.setColorAt(1.0, QColor(0, 0, 40, 50));
        painter.fillRect(back.rect(), sun);
    }
    QPainterPath fence;
    // The fence band, including the 0.05-unit points, is the only area weathered here.
    fence.addRect(QRectF(0, fenceTop - 0.06 * unit, width, groundY - fenceTop + 0.06 * unit));
    weathered(back, cloudy(size, 0.15 * unit, random), 0.55, fence);
    // A light blur over everything drawn so far, before the gravel is painted on top of it.
    QImage picture = blurred(back, 0.007 * unit).convertToFormat(QImage::Format_ARGB32_Premultiplied);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QLinearGradient ground(0, groundY, 0, height);
    ground.setColorAt(0.0, QColor(150, 140, 122));
    ground.setColorAt(1.0, QColor(170, 158, 138));
    painter.fillRect(QRectF(0, groundY, width, height - groundY), ground);
    // Stones larger the nearer they lie.
    const double depth = std::max(1.0, height - groundY);
    // One and a half stones per stone-sized cell, capped at 40000. In a 480 by 360 picture: depth
    // 105, stone size 4.49 pixels, giving 1.5·480·105/20.2 ≈ 3746 stones.
    const int stones = std::min(40000, int(1.5 * width * depth / std::pow(0.016 * unit, 2)));
    for (int stone = 0; stone < stones; ++stone) {
        // Raising the draw to the power 0.8 pushes stones towards the bottom. There the radius,
        // (0.004 + 0.011·near)·unit times 0.5 to 1.5, is largest.
        const double y = groundY + depth * std::pow(random.generateDouble(), 0.8);
        const double x = random.bounded(width);
        const double near = (y - groundY) / depth;
        const double radius = (0.004 + 0.011 * near) * unit * (0.5 + random.bounded(1.0));
        const QColor stoneColour = PhotoSteps::jittered(random.bounded(3) ? QColor(160, 150, 132) : QColor(120, 112, 102), 6, random)
                                       .lighter(80 + random.bounded(50));
        // A darker copy, moved down and right by 0.3 of the radius, is drawn first as the stone's
        // own shadow.
        painter.setBrush(stoneColour.darker(150));
        painter.drawEllipse(QPointF(x + 0.3 * radius, y + 0.3 * radius), radius, radius * 0.7);
        painter.setBrush(stoneColour);
        painter.drawEllipse(QPointF(x, y), radius, radius * 0.7);
    }
    return picture;
}

inline void paintBoy(QPainter &painter, const QPainterPath &outline, const QTransform &place)
{
    const QColor yellow(232, 188, 38);
    const QColor denim(52, 80, 128);
    const QColor rubber(186, 38, 34);
    const QColor skin(226, 182, 150);
    const QPointF fromLeft(-0.8, -0.6);

    painter.save();
    // The clip is set before the transform, so it stays in pixels; set afterwards, the outline
    // would be mapped by place a second time.
    painter.setClipPath(outline);
    painter.setTransform(place);
    painter.setPen(Qt::NoPen);
    for (double side : {-1.0, 1.0}) {
        paintLit(painter, boyLeg(side), denim, fromLeft, 25);
        painter.setPen(QPen(denim.lighter(130), 0.004));
        painter.drawLine(QPointF(boyLegMiddle(side) + side * 0.03, 0.6), QPointF(boyLegMiddle(side) + side * 0.03, 0.84));
        painter.setPen(Qt::NoPen);
        paintLit(painter, boyBoot(side), rubber, fromLeft, 40);
        painter.setBrush(QColor(255, 255, 255, 60));
        painter.drawEllipse(QPointF(boyLegMiddle(side) - 0.02, 0.86), 0.012, 0.035);
        painter.setBrush(QColor(60, 20, 18));
        painter.drawRect(QRectF(boyLegMiddle(side) - 0.05, 0.985, 0.10, 0.015));
    }
    // Painted back to front: legs and boots first, then the coat over their tops, then the
    // sleeves, hands, hood and face over it.
    paintLit(painter, boyCoat(), yellow, fromLeft, 30);
    // The zip, the pockets and the hem's seam.
    painter.setPen(QPen(yellow.darker(160), 0.006));
    painter.drawLine(QPointF(0.0, 0.19), QPointF(0.0, 0.59));
    painter.setPen(QPen(yellow.darker(135), 0.005));
    painter.drawLine(QPointF(-0.12, 0.42), QPointF(-0.05, 0.42));
    painter.drawLine(QPointF(0.05, 0.42), QPointF(0.12, 0.42));
    painter.drawLine(QPointF(-0.155, 0.555), QPointF(0.155, 0.555));
    painter.setPen(Qt::NoPen);
    for (double side : {-1.0, 1.0}) {
        const QPainterPath sleeve = stroked(boySleeveLine(side), BoySleeveWidth);
        // The right sleeve is a shade darker, as the side away from the light.
        paintLit(painter, sleeve, side < 0 ? yellow : yellow.darker(112), fromLeft, 30);
        fillWithin(painter, sleeve, ellipse(QPointF(side * 0.20, 0.49), 0.05, 0.012), yellow.darker(150));
        paintLit(painter, ellipse(boyHand(side), 0.032, 0.034), skin, fromLeft, 25);
    }
    paintLit(painter, boyHood(), yellow, fromLeft, 30);
    paintLit(painter, ellipse({0.0, 0.105}, 0.056, 0.066), skin, fromLeft, 20);
    // The hair is clipped to the face's ellipse, so only its lower part shows over the brow.
    fillWithin(painter, ellipse({0.0, 0.105}, 0.056, 0.066), ellipse({0.01, 0.045}, 0.07, 0.04), QColor(96, 60, 34));
    painter.setBrush(QColor(40, 30, 28));
    painter.drawEllipse(QPointF(-0.02, 0.10), 0.006, 0.007);
    painter.drawEllipse(QPointF(0.02, 0.10), 0.006, 0.007);
    painter.setPen(QPen(QColor(150, 80, 70), 0.005));
    // Angles are in sixteenths of a degree: the arc starts at 200° and spans 140°, the lower part
    // of the small ellipse.
    painter.drawArc(QRectF(-0.018, 0.12, 0.036, 0.02), 200 * 16, 140 * 16);
    painter.restore();
}

// The robot's scene.

inline QImage bookcaseAndDesk(QSize size, const QTransform &place, QRandomGenerator &random)
{
    const double unit = place.m11();
    const double width = size.width();
    const double height = size.height();
    // In a 480 by 360 picture the feet are at 306 and the unit is 252, so the desk's back edge is
    // at 265.7.
    const double deskY = place.map(QPointF(0, 1)).y() - RobotOnDeskFromBack * unit;

    QImage back(size, QImage::Format_ARGB32_Premultiplied);
    back.fill(QColor(86, 74, 64));
    {
        QPainter painter(&back);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const std::array<QColor, 7> spines{QColor(140, 40, 36), QColor(40, 52, 96), QColor(196, 160, 70),
                                           QColor(60, 100, 70), QColor(220, 210, 186), QColor(36, 34, 36),
                                           QColor(170, 90, 50)};
        const double shelfGap = 0.5 * unit;
        // Shelves every half unit, starting just above the desk, continue until one lies above the
        // picture's top; the books stand on each.
        for (double shelf = deskY - 0.08 * unit; shelf > -shelfGap; shelf -= shelfGap) {
            painter.fillRect(QRectF(0, shelf, width, 0.04 * unit), QColor(120, 92, 66));
            painter.fillRect(QRectF(0, shelf + 0.04 * unit, width, 0.02 * unit), QColor(50, 40, 34));
            double x = -random.bounded(0.05 * unit);
            while (x < width) {
                const double spine = (0.03 + random.bounded(0.045)) * unit;
                const double tall = (0.28 + random.bounded(0.14)) * unit;
                // One book in nine is skipped, leaving a gap twice its width.
                if (random.bounded(9) == 0) {
                    x += 2 * spine; // a gap on the shelf
                    continue;
                }
                painter.setBrush(PhotoSteps::jittered(spines[random.bounded(int(spines.size()))], 18, random));
                painter.drawRect(QRectF(x, shelf - tall, spine, tall));
                x += spine + 0.004 * unit;
            }
        }
        // The desk lamp's warm light on the wall from the left.
        QRadialGradient lamp(QPointF(0.05 * width, deskY - 0.6 * unit), 1.2 * unit);
        lamp.setColorAt(0.0, QColor(255, 220, 160, 140));
        lamp.setColorAt(1.0, QColor(255, 220, 160, 0));
        painter.fillRect(back.rect(), lamp);
        // A light dark veil over the whole bookcase after the lamp's glow, then the whole is
        // blurred as far out of focus.
        painter.fillRect(back.rect(), QColor(0, 0, 0, 50));
    }
    QImage picture = blurred(back, 0.028 * unit).convertToFormat(QImage::Format_ARGB32_Premultiplied);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF desk(0, deskY, width, height - deskY);
    QLinearGradient wood(0, deskY, 0, height);
    wood.setColorAt(0.0, QColor(96, 62, 40));
    wood.setColorAt(1.0, QColor(124, 80, 52));
    painter.fillRect(desk, wood);
    // The grain runs across the desk, closer together towards its far edge.
    for (int line = 0; line < 90; ++line) {
        const double near = random.generateDouble();
        // Squaring the draw bunches lines towards the far edge; their wave height and width grow
        // with near.
        const double y = deskY + desk.height() * near * near;
        const double wave = (0.002 + 0.01 * near) * unit;
        const double phase = random.bounded(6.3);
        const double period = (0.3 + random.bounded(0.5)) * unit;
        QPainterPath grain;
        for (double x = 0; x <= width + 4; x += 4) {
            // 6.283 is about two pi, so period is the wave's length in pixels; the line is sampled
            // every 4 pixels.
            const QPointF point(x, y + wave * std::sin(phase + x / period * 6.283));
            if (x == 0)
                grain.moveTo(point);
            else
                grain.lineTo(point);
        }
        painter.setPen(QPen(random.bounded(2) ? QColor(60, 36, 22, 90) : QColor(160, 110, 72, 70),
                            (0.002 + 0.006 * near) * unit + random.bounded(1.0)));
        painter.drawPath(grain);
    }
    // The lamp's sheen on the varnish, and the desk's far edge.
    QRadialGradient sheen(QPointF(0.2 * width, deskY + 0.1 * unit), 0.9 * unit);
    sheen.setColorAt(0.0, QColor(255, 225, 180, 70));
    sheen.setColorAt(1.0, QColor(255, 225, 180, 0));
    painter.fillRect(desk, sheen);
    // The far edge is at least one pixel high even for a small unit.
    painter.fillRect(QRectF(0, deskY, width, std::max(1.0, 0.008 * unit)), QColor(150, 105, 72));
    painter.end();
    // The whole picture is weathered, desk and blurred bookcase alike.
    weathered(picture, cloudy(size, 0.2 * unit, random), 0.35, wholeOf(size));
    return picture;
}

inline void paintRobot(QPainter &painter, const QPainterPath &outline, const QTransform &place)
{
    const QColor tin(168, 172, 180);
    const QColor joint(110, 114, 124);
    const QColor red(196, 42, 38);
    const QPointF fromLeft(-0.9, -0.4);

    painter.save();
    painter.setClipPath(outline);
    // As in paintBoy(), the clip is set in pixels before the transform turns units into pixels.
    painter.setTransform(place);
    painter.setPen(Qt::NoPen);
    for (double side : {-1.0, 1.0}) {
        paintRound(painter, roundedRect(robotLeg(side), 0.01), tin, -0.2);
        for (double ring : {0.75, 0.80, 0.85}) {
            painter.setBrush(QColor(70, 72, 80, 140));
            painter.drawRect(QRectF(robotLeg(side).left(), ring, robotLeg(side).width(), 0.008));
        }
        paintLit(painter, roundedRect(robotFoot(side), 0.03), QColor(62, 70, 96), fromLeft, 40);
        // The antennae are drawn with a pen of the same width and round cap as their stroked
        // outline, so they fill it exactly.
        painter.setPen(QPen(joint.darker(140), RobotAntennaWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(robotAntennaLine(side));
        painter.setPen(Qt::NoPen);
        paintLit(painter, ellipse(robotAntennaTip(side), 0.028, 0.028), red, {-0.7, -0.7}, 60);
        paintLit(painter, ellipse({side * 0.14, 0.225}, 0.025, 0.03), joint, fromLeft, 40);
        paintLit(painter, stroked(robotArmLine(side), RobotArmWidth), side < 0 ? tin : tin.darker(115), fromLeft, 35);
        painter.setPen(QPen(joint.darker(120), RobotFingerWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(robotFingerLine(side, false));
        painter.drawPath(robotFingerLine(side, true));
        painter.setPen(Qt::NoPen);
        painter.setBrush(joint);
        painter.drawEllipse(QPointF(side * 0.31, 0.56), 0.035, 0.035);
        painter.drawEllipse(QPointF(side * 0.37, 0.43), 0.03, 0.03);
    }
    // Arms, neck, body and head come in this order, so the body covers the shoulders and the head
    // covers the neck's top.
    paintRound(painter, roundedRect(QRectF(-0.045, 0.32, 0.09, 0.05), 0.005), joint, -0.2);
    paintRound(painter, roundedRect(robotBody(), 0.045), tin, -0.25);
    paintRound(painter, roundedRect(robotHead(), 0.035), tin, -0.25);
    // The chest panel with its dials, the eyes and the mouth's grille.
    paintLit(painter, roundedRect(QRectF(-0.11, 0.42, 0.22, 0.16), 0.02), red, fromLeft, 30);
    painter.setBrush(QColor(235, 225, 190));
    painter.drawEllipse(QPointF(-0.05, 0.50), 0.03, 0.03);
    painter.drawEllipse(QPointF(0.05, 0.50), 0.03, 0.03);
    painter.setPen(QPen(QColor(30, 30, 30), 0.006));
    painter.drawLine(QPointF(-0.05, 0.50), QPointF(-0.035, 0.48));
    painter.drawLine(QPointF(0.05, 0.50), QPointF(0.03, 0.515));
    painter.setPen(Qt::NoPen);
    for (double side : {-1.0, 1.0}) {
        painter.setBrush(QColor(40, 40, 46));
        painter.drawEllipse(QPointF(side * 0.055, 0.195), 0.04, 0.04);
        QRadialGradient glow(QPointF(side * 0.055 - 0.01, 0.185), 0.03);
        glow.setColorAt(0.0, QColor(255, 240, 170));
        glow.setColorAt(1.0, QColor(235, 180, 50));
        painter.setBrush(glow);
        painter.drawEllipse(QPointF(side * 0.055, 0.195), 0.028, 0.028);
    }
    painter.setBrush(QColor(50, 50, 56));
    painter.drawRoundedRect(QRectF(-0.07, 0.26, 0.14, 0.035), 0.008, 0.008);
    painter.setPen(QPen(tin, 0.006));
    // Five grille bars, at x −0.05, −0.025, 0, 0.025 and 0.05.
    for (double x = -0.05; x < 0.06; x += 0.025)
        painter.drawLine(QPointF(x, 0.262), QPointF(x, 0.293));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 72, 80));
    // Four rivets, near the body's corners.
    for (double x : {-0.15, 0.15})
        for (double y : {0.385, 0.695})
            painter.drawEllipse(QPointF(x, y), 0.007, 0.007);
    painter.restore();
}

// The watering can's scene.

inline QImage wallAndTiles(QSize size, const QTransform &place, QRandomGenerator &random)
{
    const double unit = place.m11();
    const double width = size.width();
    const double height = size.height();
    // With a can unit of 198 in a 480 by 360 picture, the feet are at 309.6 and the wall meets the
    // floor at 246.2.
    const double wallFoot = place.map(QPointF(0, 1)).y() - CanBeforeWall * unit;

    // Sunlight through a window falls across the wall in a slanting patch.
    QImage sunlit(size, QImage::Format_ARGB32_Premultiplied);
    sunlit.fill(Qt::transparent);
    {
        QPainter painter(&sunlit);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QPainterPath patch;
        // The patch starts beyond the picture's top and right sides, so only its slanting left
        // edge shows. That edge runs from a quarter of the width at the top to 0.6 units further
        // right at the wall's foot.
        patch.moveTo(0.25 * width, -10);
        patch.lineTo(width + 10, -10);
        patch.lineTo(width + 10, wallFoot);
        patch.lineTo(0.25 * width + 0.6 * unit, wallFoot);
        patch.closeSubpath();
        painter.setBrush(QColor(255, 244, 215, 90));
        painter.drawPath(patch);
    }
    QImage wall(size, QImage::Format_ARGB32_Premultiplied);
    wall.fill(QColor(214, 208, 192));
    // The patch is blurred so its edge is soft, then laid over the plain wall.
    QPainter(&wall).drawImage(0, 0, blurred(sunlit, 0.02 * unit));
    // Two layers of wear, fine and coarse, each using its own draws from the shared generator.
    weathered(wall, cloudy(size, 0.06 * unit, random), 0.35, wholeOf(size));
    weathered(wall, cloudy(size, 0.4 * unit, random), 0.4, wholeOf(size));

    // A plant's leaves in the top corner, far out of focus.
    QImage leaves(size, QImage::Format_ARGB32_Premultiplied);
    leaves.fill(Qt::transparent);
    {
        QPainter painter(&leaves);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int leaf = 0; leaf < 14; ++leaf) {
            // Fourteen leaves in the top right corner, within 0.3 of the width of the right side
            // and min(0.2 of the height, 0.45 units) of the top.
            const QPointF at(width - random.bounded(0.3 * width), random.bounded(std::min(0.2 * height, 0.45 * unit)));
            painter.save();
            painter.translate(at);
            painter.rotate(random.bounded(180.0));
            painter.setBrush(PhotoSteps::jittered(QColor(70, 112, 58), 20, random));
            painter.drawEllipse(QPointF(0, 0), 0.14 * unit, 0.05 * unit);
            painter.restore();
        }
    }
    // The wall is blurred lightly, and the leaves much more, before the floor is drawn over the
    // lower part.
    QImage picture = blurred(wall, 0.004 * unit).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    painter.drawImage(0, 0, blurred(leaves, 0.035 * unit));
    painter.setRenderHint(QPainter::Antialiasing);

    // Tiles two thirds of the can's height square, seen from two and a half
    // times its height above the floor and four times its height away.
    const double eyeHeight = 2.5;
    const double canDepth = 4.0;
    const double focal = canDepth * unit;
    const double feet = place.map(QPointF(0, 1)).y();
    // Floor depths are in can heights. With focal = 4 units, the feet at depth 4 land exactly on
    // the feet line, and the horizon is 2.5 units above them. In the example that is 309.6 − 495 =
    // −185.4, above the picture.
    const double horizon = feet - focal * eyeHeight / canDepth;
    // The depth at which the floor meets the wall's foot; in the example it is 1980 / 431.6 ≈ 4.59
    // can heights.
    const double wallDepth = focal * eyeHeight / (wallFoot - horizon);
    const double eye = 0.5 * width;
    const auto onFloor = [&](double across, double depth) {
        return QPointF(eye + focal * across / depth, horizon + focal * eyeHeight / depth);
    };
    // The depth of the picture's bottom row, times 0.9, so the nearest row of tiles runs past the
    // bottom edge; in the example 3.63 becomes 3.27.
    const double nearest = focal * eyeHeight / (height - horizon) * 0.9;
    const double grout = std::max(1.0, 0.012 * unit);
    painter.setPen(QPen(QColor(178, 168, 150), grout));
    const double side = 0.66;
    // Rows of tiles 0.66 deep run from the wall towards the viewer.
    for (double depth = wallDepth; depth > nearest; depth -= side) {
        // The near side of a row never comes closer than half the nearest depth, so no tile
        // reaches zero depth.
        const double nearer = std::max(depth - side, 0.5 * nearest);
        // Half the picture's width, plus a grout line, in floor units at this row's depth; each
        // row's tiles span from a little left of it to its right side.
        const double reach = (width / 2 + grout) * depth / focal;
        for (double across = -reach - 0.3; across < reach; across += side) {
            const QPolygonF tile{onFloor(across, depth), onFloor(across + side, depth),
                                 onFloor(across + side, nearer), onFloor(across, nearer)};
            painter.setBrush(PhotoSteps::jittered(QColor(182, 96, 62), 14, random));
            painter.drawPolygon(tile);
        }
    }
    // The skirting where the wall meets the floor.
    painter.fillRect(QRectF(0, wallFoot - 0.05 * unit, width, 0.05 * unit), QColor(196, 188, 172));
    // A thin dark line is drawn at least one pixel high where the skirting meets the floor.
    painter.fillRect(QRectF(0, wallFoot - 0.002 * unit, width, std::max(1.0, 0.008 * unit)), QColor(120, 110, 96));
    // The sunlight reaches across the floor from the left.
    QLinearGradient sun(0, 0, width, 0);
    sun.setColorAt(0.0, QColor(255, 236, 200, 40));
    sun.setColorAt(1.0, QColor(0, 0, 0, 40));
    painter.fillRect(QRectF(0, wallFoot, width, height - wallFoot), sun);
    painter.end();
    QPainterPath floor;
    floor.addRect(QRectF(0, wallFoot, width, height - wallFoot));
    // Only the floor is weathered here; the wall was weathered before the floor was drawn.
    weathered(picture, cloudy(size, 0.05 * unit, random), 0.3, floor);
    return picture;
}

inline void paintCan(QPainter &painter, const QPainterPath &outline, const QTransform &place, QRandomGenerator &random)
{
    const QColor green(58, 126, 78);
    const QColor brass(182, 132, 62);

    painter.save();
    painter.setClipPath(outline);
    painter.setTransform(place);
    painter.setPen(Qt::NoPen);
    // The spout and rose are painted first, so the body drawn over them hides the spout's foot
    // inside it.
    const QPainterPath spout = canSpout();
    paintLit(painter, spout, green, {-0.7, -0.7}, 40);
    // A narrow light stripe along the spout, moved up and left towards the light and kept within
    // the spout.
    fillWithin(painter, spout, stroked(polyline({CanSpoutFoot, CanSpoutTip}).translated(-0.01, -0.012), 0.015),
               QColor(255, 255, 255, 50));
    paintLit(painter, canRose(), brass, {-0.7, -0.7}, 50);
    painter.setBrush(brass.darker(150));
    // A darker ellipse on the rose's face, placed in the rose's own frame so it turns with the
    // spout.
    painter.drawPath(canRoseFrame().map(ellipse({0.012, 0.0}, 0.014, 0.06)));

    paintRound(painter, canBody(), green, -0.25);
    // The top, its filler hole, the seams and the worn rim at the foot.
    painter.setBrush(green.darker(130));
    painter.drawPath(ellipse({0.0, 0.40}, 0.30, 0.05));
    painter.setBrush(QColor(24, 36, 28));
    painter.drawPath(ellipse({0.09, 0.40}, 0.09, 0.025));
    painter.setPen(QPen(green.darker(160), 0.006));
    painter.drawArc(QRectF(-0.315, 0.48, 0.63, 0.06), 180 * 16, 180 * 16);
    painter.drawArc(QRectF(-0.34, 0.88, 0.68, 0.06), 180 * 16, 180 * 16);
    painter.setPen(Qt::NoPen);
    // Twenty-five scuffs, each taking six draws; the can is the only painter that consumes the
    // shared generator.
    for (int scuff = 0; scuff < 25; ++scuff) {
        painter.setBrush(QColor(200, 200, 190, 30 + random.bounded(40)));
        painter.drawEllipse(QPointF(-0.3 + random.bounded(0.6), 0.45 + random.bounded(0.5)),
                            0.004 + random.bounded(0.012), 0.003 + random.bounded(0.006));
    }
    // The handle is painted last, over the top ellipse where its ends rest, with a light line
    // along its upper left.
    const QPainterPath handle = stroked(canHandleLine(), CanHandleWidth);
    paintLit(painter, handle, green, {-0.6, -0.8}, 35);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 0.012));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(canHandleLine().translated(-0.008, -0.012));
    painter.restore();
}

// The camera.

// A compact camera in daylight, or the same indoors at dusk: the lens's
// softness and vignetting, the sensor's grain, the sharpening and the JPEG.
inline QImage compactCamera(const QImage &scene, Noise noise, QRandomGenerator &random)
{
    const bool dusk = noise == Noise::Strong;
    // The lens's softness is applied first, so the grain added afterwards stays sharp.
    const QImage lensed = blurred(scene, dusk ? 0.95 : 0.75);
    const double vignetting = dusk ? 0.30 : 0.18;
    const double grain = dusk ? 9.0 : 3.0;
    const double colourGrain = dusk ? 4.0 : 1.2;
    // At dusk the light is warmer and dimmer: red scaled by 0.93, green by 0.84, blue by 0.70.
    const std::array<double, 3> light = dusk ? std::array<double, 3>{0.93, 0.84, 0.70}
                                             : std::array<double, 3>{1.0, 1.0, 1.0};

    const double middleX = lensed.width() / 2.0;
    const double middleY = lensed.height() / 2.0;
    const double corner = std::hypot(middleX, middleY);
    QImage taken(lensed.size(), QImage::Format_RGB32);
    for (int y = 0; y < lensed.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(lensed.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(taken.scanLine(y));
        for (int x = 0; x < lensed.width(); ++x) {
            const double reach = std::hypot(x - middleX, y - middleY) / corner;
            // Darkening grows with the square of the distance from the middle; at the corners it
            // is ×0.82 in daylight and ×0.70 at dusk.
            const double fall = 1.0 - vignetting * reach * reach;
            std::array<double, 3> channel{qRed(in[x]) * light[0] * fall, qGreen(in[x]) * light[1] * fall,
                                          qBlue(in[x]) * light[2] * fall};
            const double brightness = (channel[0] + channel[1] + channel[2]) / (3.0 * 255.0);
            // One shared value darkens or lightens all three channels together, scaled from half
            // the grain in black to the full grain in white. A mid grey of 128 gets 0.854 of the
            // grain.
            const double shared = PhotoSteps::normal(random) * grain * (0.5 + 0.5 * std::sqrt(brightness));
            // Each channel adds its own smaller colour grain, so every pixel takes four draws from
            // the generator.
            for (double &value : channel)
                value += shared + PhotoSteps::normal(random) * colourGrain;
            const auto clamped = [](double value) { return std::clamp(int(std::lround(value)), 0, 255); };
            out[x] = qRgb(clamped(channel[0]), clamped(channel[1]), clamped(channel[2]));
        }
    }

    // Unsharp masking, as the camera does before it stores the picture.
    const double amount = dusk ? 1.2 : 0.5;
    // Unsharp masking: a pixel at 140 next to a blur of 120 becomes 140 + 0.5·20 = 150 in
    // daylight, or 164 at dusk, clamped to 0 to 255.
    const QImage soft = blurred(taken, 1.0);
    QImage sharpened(taken.size(), QImage::Format_RGB32);
    for (int y = 0; y < taken.height(); ++y) {
        const QRgb *sharp = reinterpret_cast<const QRgb *>(taken.constScanLine(y));
        const QRgb *smooth = reinterpret_cast<const QRgb *>(soft.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(sharpened.scanLine(y));
        for (int x = 0; x < taken.width(); ++x) {
            const auto edge = [&](int pixel, int blurredPixel) {
                return std::clamp(int(std::lround(pixel + amount * (pixel - blurredPixel))), 0, 255);
            };
            out[x] = qRgb(edge(qRed(sharp[x]), qRed(smooth[x])), edge(qGreen(sharp[x]), qGreen(smooth[x])),
                          edge(qBlue(sharp[x]), qBlue(smooth[x])));
        }
    }
    // Stored at quality 85 in daylight and 50 at dusk.
    return PhotoSteps::storedAsJpeg(sharpened, dusk ? 50 : 85);
}

inline QImage photo(QSize size, Scene scene, Noise noise = Noise::Mild, quint32 seed = 2718)
{
    // The one generator for the whole picture; every step below draws from it in turn, so the
    // steps' order is part of the picture.
    QRandomGenerator random(seed);
    const QTransform place = placement(size, scene);
    const QPainterPath outline = figure(size, scene);
    const double unit = place.m11();
    const double feet = place.map(QPointF(0, 1)).y();

    QImage picture;
    switch (scene) {
    case Scene::BoyInRaincoat:
        picture = fenceAndGravel(size, place, random);
        // Each ground's top line is the feet less the figure's distance from the wall, which is
        // exactly the line its background function drew the ground from.
        castShadow(picture, outline, feet, feet - BoyBeforeFence * unit, unit, 0.8);
        break;
    case Scene::RobotOnDesk:
        picture = bookcaseAndDesk(size, place, random);
        castShadow(picture, outline, feet, feet - RobotOnDeskFromBack * unit, unit, 0.7);
        break;
    case Scene::WateringCanOnTiles:
        picture = wallAndTiles(size, place, random);
        castShadow(picture, outline, feet, feet - CanBeforeWall * unit, unit, 0.65);
        break;
    }
    {
        // The painter is scoped to this block so it ends before weathered() and the later steps
        // open their own painters on the same picture; Qt allows only one active painter per
        // image.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        switch (scene) {
        case Scene::BoyInRaincoat:
            paintBoy(painter, outline, place);
            break;
        case Scene::RobotOnDesk:
            paintRobot(painter, outline, place);
            break;
        case Scene::WateringCanOnTiles:
            paintCan(painter, outline, place, random);
            break;
        }
    }
    // Creases, dents and wear: nothing in a photo is one flat colour.
    weathered(picture, cloudy(size, 0.03 * unit, random), 0.3, outline);
    // Wear inside the outline comes first, then the shading towards the edges over it, and the
    // camera last over everything.
    roundedOff(picture, outline, unit);
    return compactCamera(picture, noise, random);
}

// Where a hand clicks around each figure: aimed at points on its edge, landed
// a few pixels to a dozen outside it.
inline QList<Click> clicks(Scene scene)
{
    // Each click pairs a point on the figure's edge, in its units, with an offset away from it
    // outward. The clicks go round the figure clockwise and bridge its gaps, such as between the
    // boots, between the pincer jaws and under the can's handle, so the rough outline encloses
    // them.
    switch (scene) {
    case Scene::BoyInRaincoat:
        // Twenty-four clicks, starting at the hood's top.
        return {{{0.0, 0.0}, {1, -8}},        {{0.06, 0.03}, {6, -5}},     {{0.085, 0.10}, {9, 1}},
                {{0.10, 0.18}, {5, -8}},      {{0.15, 0.21}, {8, -6}},     {{0.19, 0.35}, {11, -2}},
                {{0.235, 0.50}, {8, 1}},      {{0.21, 0.57}, {4, 9}},      {{0.158, 0.585}, {6, 6}},
                {{0.103, 0.70}, {7, 0}},      {{0.108, 0.86}, {10, 2}},    {{0.09, 1.0}, {5, 7}},
                {{0.0, 1.0}, {-1, 9}},        {{-0.09, 1.0}, {-7, 6}},     {{-0.108, 0.84}, {-8, -1}},
                {{-0.103, 0.68}, {-9, 0}},    {{-0.158, 0.585}, {-5, 8}},  {{-0.21, 0.57}, {-6, 7}},
                {{-0.235, 0.49}, {-10, 0}},   {{-0.19, 0.34}, {-8, -3}},   {{-0.15, 0.21}, {-7, -7}},
                {{-0.10, 0.18}, {-6, -7}},    {{-0.085, 0.09}, {-10, 0}},  {{-0.06, 0.03}, {-5, -7}}};
    case Scene::RobotOnDesk:
        // Twenty-seven clicks, starting at the left antenna's tip.
        return {{{-0.11, 0.006}, {-5, -8}},   {{0.115, 0.005}, {6, -8}},   {{0.13, 0.12}, {8, -5}},
                {{0.175, 0.36}, {6, -6}},     {{0.22, 0.445}, {5, -8}},    {{0.335, 0.331}, {-4, -8}},
                {{0.425, 0.346}, {3, -9}},    {{0.439, 0.36}, {9, 1}},     {{0.39, 0.45}, {10, 2}},
                {{0.33, 0.58}, {6, 7}},       {{0.175, 0.72}, {8, 4}},     {{0.115, 0.80}, {8, 0}},
                {{0.165, 0.88}, {7, -5}},     {{0.165, 1.0}, {6, 7}},      {{0.0, 1.0}, {1, 8}},
                {{-0.165, 1.0}, {-5, 8}},     {{-0.165, 0.88}, {-9, -4}},  {{-0.115, 0.79}, {-7, 0}},
                {{-0.175, 0.72}, {-6, 6}},    {{-0.33, 0.58}, {-7, 6}},    {{-0.39, 0.45}, {-9, 0}},
                {{-0.439, 0.36}, {-8, -2}},   {{-0.425, 0.346}, {-2, -10}}, {{-0.335, 0.331}, {5, -7}},
                {{-0.22, 0.445}, {-4, -9}},   {{-0.175, 0.36}, {-7, -5}},  {{-0.13, 0.12}, {-6, -7}}};
    case Scene::WateringCanOnTiles:
        break;
    }
    // Seventeen clicks, starting at the handle's top and going out along the spout to the rose.
    return {{{-0.04, 0.047}, {0, -9}},        {{0.125, 0.14}, {7, -5}},     {{0.20, 0.36}, {6, -7}},
            {{0.30, 0.40}, {8, -4}},          {{0.54, 0.522}, {-6, -7}},    {{0.835, 0.201}, {-5, -8}},
            {{0.908, 0.236}, {9, -3}},        {{0.937, 0.311}, {6, 6}},     {{0.60, 0.568}, {7, 7}},
            {{0.34, 0.83}, {6, 8}},           {{0.345, 0.97}, {8, 4}},      {{0.15, 0.995}, {3, 8}},
            {{-0.20, 0.994}, {-3, 9}},        {{-0.345, 0.97}, {-8, 5}},    {{-0.32, 0.68}, {-10, 0}},
            {{-0.30, 0.40}, {-8, -3}},        {{-0.205, 0.14}, {-7, -6}}};
}

inline QPolygon roughOutline(QSize size, Scene scene)
{
    // The clicks are placed with the same placement() as the figure, so at any size they land
    // around the figure as drawn.
    return PhotoSteps::clickedOutline(clicks(scene), placement(size, scene), size);
}

} // namespace StrangerPictures
