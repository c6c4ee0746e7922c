/*
 * Paints three made-up photos, each of a known figure on a background, and produces two matching
 * companions: the figure's true mask and a loose clicked outline around it. Shapes builds each
 * figure from painter paths in units of its own height. Staging scales and places those parts on a
 * picture of any size. Painting draws the background, blurs it, then paints the figure sharp on
 * top, and Camera turns the result into a noisy, sharpened JPEG. photo, figureMask and
 * roughOutline all go through the same Staging placement. One QRandomGenerator, seeded in photo,
 * is handed through every painting step and then the camera, so adding, removing or reordering any
 * random draw changes everything drawn after it.
 */
#pragma once

// Photo-like pictures of known figure, drawn apart from every picture the
// outline detection was tuned on, for a final measure of it.
//
// Three scenes, each a figure someone would make a desktop figure of:
// - a sunflower in a terracotta pot on a pale birch table before a blue-grey
//   wall: a thin stem, two leaves and a bud on its own stalk stand out from it,
//   the petals ragged round the head; a framed painting hangs out of focus
//   behind it and the pot casts a soft shadow on the table;
// - a macaw on a wooden perch stand in a living room: red head and body, a
//   wing of yellow, green and blue, a long blue tail and a grey beak, the stand
//   a thin pole on a round foot; the window behind it is full of out-of-focus
//   foliage and the floor is grey stone tiles;
// - a navy canvas backpack with tan leather straps and bottom sits on wooden
//   floorboards well left of the middle, leaning against a plastered wall with
//   a white skirting board; one shoulder strap hangs loose beside it, its carry
//   loop leaves a gap over its top, and it shades both floor and wall.
//
// The camera blurs a little as a lens does, darkens the corners, adds grain,
// sharpens and stores a JPEG. Mild is a decent camera in daylight; Strong is
// the same camera indoors at dusk: a darker, warmer picture with heavier and
// blotchier grain, harder sharpening and a lower JPEG quality.
//
// Each picture is drawn at the size asked for; the figure keeps its place and
// proportion, clear of the picture's edges, and its true mask is the very path
// the photo's figure is painted from.

#include "photosteps.h"
#include "picturemask.h"

#include <QImage>
#include <QLineF>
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
#include <utility>
#include <vector>

namespace OutsiderPictures {

// Each value picks its own parts in Shapes::parts, its own Stand, its own painter and its own
// click list. A value the switches below do not list gets an empty part list and a default stand.
enum class Scene { SunflowerOnTable, ParrotOnStand, BackpackByWall };
// Picks one of the two rows in Camera::settingsFor. Only Camera::taken reads it, so for one seed
// the painted scene under the camera is the same for both.
enum class Noise { Mild, Strong };

// The photo as the camera stored it.
inline QImage photo(QSize size, Scene scene, Noise noise = Noise::Mild, quint32 seed = 3301);
// The true figure, white on black.
inline QImage figureMask(QSize size, Scene scene);
// Where a user clicks loosely around the figure.
inline QPolygon roughOutline(QSize size, Scene scene);

namespace Shapes {

// Figures are drawn in units of their own height: y runs from 0 at the top to
// 1 at the bottom, x from 0 at the middle.

inline QPainterPath oval(QPointF centre, double rx, double ry, double degrees = 0)
{
    // The ellipse is built at the origin and then mapped. A QTransform applies its last-added step
    // to points first, so the rotation happens before the move and the oval turns about its own
    // centre. Because y runs down, positive degrees turn it clockwise on screen.
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), rx, ry);
    return QTransform().translate(centre.x(), centre.y()).rotate(degrees).map(path);
}

inline QPainterPath rounded(const QRectF &rect, double radius)
{
    // Both radii are equal, so the corners are circular in figure units. placement scales x and y
    // alike, so they stay circular in pixels.
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

inline QPainterPath band(const QPainterPath &line, double width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    // Turns a centre line into the filled outline of a stroke width wide. Thin parts such as the
    // stem, stalks, loop and straps then become areas that can be united into the mask and filled
    // like the other parts. Round joins keep bends free of spikes.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

// A leaf from its stalk to its tip, width across at its widest.
inline QPainterPath leaf(QPointF stalk, QPointF tip, double width)
{
    // across is the unit normal of the stalk-to-tip line. Each side is a quadratic whose control
    // point sits width off the midpoint, and a quadratic only reaches half way to its control
    // point. So each side bulges width/2 and the leaf measures width across at its middle:
    // rightLeaf, given 2 × 0.05, ends up 0.1 wide.
    const QPointF along = tip - stalk;
    const QPointF across = QPointF(-along.y(), along.x()) / std::hypot(along.x(), along.y());
    const QPointF middle = (stalk + tip) / 2;
    QPainterPath path(stalk);
    path.quadTo(middle + across * width, tip);
    path.quadTo(middle - across * width, stalk);
    path.closeSubpath();
    return path;
}

// Sunflower --------------------------------------------------------------

inline constexpr QPointF FlowerHeart{0.04, 0.2};
// Radius of the seed disc, in figure heights.
inline constexpr double FlowerDisc = 0.085;
// Distance from the flower's heart to the tip of a petal whose PetalShort entry is 0.
inline constexpr double PetalReach = 0.185;
// PetalLean and PetalShort are indexed by petal, so each must hold exactly this many entries.
inline constexpr int Petals = 18;

// Petals are never quite even: each leans and reaches a little its own way.
inline constexpr double PetalLean[Petals] = {3, -4, 2, 5, -2, -5, 4, 0, -3, 2, 5, -4, 1, -2, 4, -5, 2, -1};
// How much shorter than PetalReach each petal is, in figure heights. Only the tips move: petal
// keeps every inner end at the same radius.
inline constexpr double PetalShort[Petals] = {0, 0.01, 0, 0.006, 0.012, 0, 0.004, 0.01, 0,
                                              0.008, 0, 0.012, 0.003, 0, 0.009, 0, 0.006, 0.002};

inline QPointF petalDirection(int index)
{
    // The first petal starts 10° round from the +x axis and the petals sit 360/18 = 20° apart,
    // each nudged by its lean. Index 13 gives 10 + 260 − 2 = 268°, which with y running down
    // points almost straight up.
    const double radians = (10 + index * 360.0 / Petals + PetalLean[index]) * std::numbers::pi / 180;
    return {std::cos(radians), std::sin(radians)};
}

inline QPointF petalTip(int index)
{
    // This is the same point as the outer end of petal(index), so a click aimed here is aimed at
    // the petal's very tip.
    return FlowerHeart + petalDirection(index) * (PetalReach - PetalShort[index]);
}

inline QPainterPath petal(int index)
{
    const QPointF direction = petalDirection(index);
    // The petal's half-length loses half the shortening, and its centre sits at PetalReach − short
    // − length. The outer end therefore falls at PetalReach − short, and the inner end at 0.185 −
    // 2·0.06 = 0.065 for every petal. That is inside the 0.085 disc, so the disc hides each
    // petal's root. Index 1: short 0.01, length 0.055, centre 0.12, ends at 0.065 and 0.175.
    const double length = 0.06 - PetalShort[index] / 2;
    const double middle = PetalReach - PetalShort[index] - length;
    return oval(FlowerHeart + direction * middle, length, 0.024,
                std::atan2(direction.y(), direction.x()) * 180 / std::numbers::pi);
}

inline QPainterPath flowerDisc() { return oval(FlowerHeart, FlowerDisc, FlowerDisc); }

inline QPainterPath stem()
{
    // The stem starts at y 0.75, inside the pot rim (0.72–0.785), and ends at (0.04, 0.27), inside
    // the disc that reaches down to 0.285. The pot and the disc are painted after it, so neither
    // end shows.
    QPainterPath line(QPointF(0.0, 0.75));
    line.cubicTo(QPointF(0.0, 0.56), QPointF(0.05, 0.42), QPointF(0.04, 0.27));
    return band(line, 0.028);
}

inline QPainterPath budStalk()
{
    // The stalk leaves the stem at (0.015, 0.5) and ends at (−0.15, 0.34). That end is inside the
    // bud oval, which reaches down to 0.351, so the union has no gap there.
    QPainterPath line(QPointF(0.015, 0.5));
    line.quadTo(QPointF(-0.1, 0.45), QPointF(-0.15, 0.34));
    return band(line, 0.014);
}

inline constexpr QPointF BudMiddle{-0.15, 0.315};
inline QPainterPath bud() { return oval(BudMiddle, 0.03, 0.036, -15); }

// These four points are named so that sunflowerScene can run each leaf's midrib along the same
// line the leaf is built on, and so that Hand can aim clicks at the tips.
inline constexpr QPointF RightLeafStalk{0.012, 0.56};
inline constexpr QPointF RightLeafTip{0.24, 0.47};
inline constexpr QPointF LeftLeafStalk{0.03, 0.45};
inline constexpr QPointF LeftLeafTip{-0.2, 0.39};
inline constexpr double LeafWidth = 0.05;

inline QPainterPath rightLeaf() { return leaf(RightLeafStalk, RightLeafTip, 2 * LeafWidth); }
// The left leaf is 0.9 times as wide as the right.
inline QPainterPath leftLeaf() { return leaf(LeftLeafStalk, LeftLeafTip, 2 * 0.9 * LeafWidth); }

// The rim spans x −0.17 to 0.17, overhanging the body's top edge (±0.145) by 0.025 on each side.
// It overlaps the body from y 0.78 to 0.785, so their union has no seam.
inline QRectF potRim() { return {-0.17, 0.72, 0.34, 0.065}; }

inline QPainterPath potBody()
{
    // The body tapers from 0.29 wide at the top to 0.226 at the bottom, with small rounded
    // corners. Its bottom at y 1.0 is the figure's foot, which placement puts on the foot line.
    QPainterPath path(QPointF(-0.145, 0.78));
    path.lineTo(0.145, 0.78);
    path.lineTo(0.113, 0.985);
    path.quadTo(QPointF(0.11, 1.0), QPointF(0.095, 1.0));
    path.lineTo(-0.095, 1.0);
    path.quadTo(QPointF(-0.11, 1.0), QPointF(-0.113, 0.985));
    path.closeSubpath();
    return path;
}

// Macaw on its stand -----------------------------------------------------

inline QPainterPath parrotHead() { return oval({0.03, 0.11}, 0.075, 0.08); }
inline QPainterPath parrotNeck() { return oval({0.02, 0.2}, 0.08, 0.09); }
// The body leans 15° and the wing 18°. The neck oval (0.11–0.29) overlaps both the head and the
// body, so the union of head, neck and body is one piece.
inline QPainterPath parrotBody() { return oval({0.0, 0.34}, 0.11, 0.2, 15); }
inline QPainterPath parrotWing() { return oval({-0.035, 0.39}, 0.085, 0.2, 18); }

inline QPainterPath parrotBeak()
{
    // The upper mandible curves out from the forehead and down to a point at (0.13, 0.19), then
    // returns to (0.08, 0.145). The small lower oval is united onto it.
    QPainterPath upper(QPointF(0.085, 0.075));
    upper.cubicTo(QPointF(0.15, 0.065), QPointF(0.175, 0.13), QPointF(0.13, 0.19));
    upper.quadTo(QPointF(0.125, 0.145), QPointF(0.08, 0.145));
    upper.closeSubpath();
    return upper.united(oval({0.1, 0.162}, 0.03, 0.024));
}

inline QPainterPath parrotTail()
{
    // The tail is narrow where it meets the body, between y 0.48 and 0.5, and runs down and left.
    // It ends in a rounded tip a little below y 0.9.
    QPainterPath path(QPointF(-0.08, 0.48));
    path.lineTo(0.02, 0.5);
    path.lineTo(-0.12, 0.9);
    path.quadTo(QPointF(-0.14, 0.918), QPointF(-0.155, 0.9));
    path.closeSubpath();
    return path;
}

// The feet are centred at y 0.604, so they sit over the bar's top edge at 0.6.
inline QPainterPath parrotFoot(double x) { return oval({x, 0.604}, 0.022, 0.014); }
// The bar runs from y 0.6 to 0.635. The pole starts at 0.62 under it and ends at 0.97, inside the
// foot.
inline QRectF perchBar() { return {-0.2, 0.6, 0.4, 0.035}; }
inline QRectF perchPole() { return {-0.018, 0.62, 0.036, 0.35}; }
// The flat oval reaches exactly y 1.0 (0.975 + 0.025), and the slab under it fills the oval's thin
// ends, so the stand has a broad, level base.
inline QPainterPath perchFoot() { return oval({0.0, 0.975}, 0.17, 0.025).united(rounded({-0.17, 0.955, 0.34, 0.02}, 0.005)); }

// Backpack ---------------------------------------------------------------

inline QPainterPath packBody()
{
    // The sides run almost straight from y 0.98 up to 0.4, then two cubics round the top to its
    // highest point at (0, 0.1). Quadratics round the bottom corners onto y 1.0.
    QPainterPath path(QPointF(-0.3, 0.98));
    path.lineTo(-0.31, 0.4);
    path.cubicTo(QPointF(-0.31, 0.16), QPointF(-0.2, 0.1), QPointF(0.0, 0.1));
    path.cubicTo(QPointF(0.2, 0.1), QPointF(0.31, 0.16), QPointF(0.31, 0.4));
    path.lineTo(0.3, 0.98);
    path.quadTo(QPointF(0.3, 1.0), QPointF(0.27, 1.0));
    path.lineTo(-0.27, 1.0);
    path.quadTo(QPointF(-0.3, 1.0), QPointF(-0.3, 0.98));
    path.closeSubpath();
    return path;
}

inline QPainterPath packLoop()
{
    // Flat caps end the band at y 0.12, inside the body whose top is at 0.1. The arch peaks near y
    // 0.03, so its inner edge (half of 0.028 lower) stays well above the body. The loop therefore
    // joins the body while the space under its arch stays open.
    QPainterPath line(QPointF(-0.07, 0.12));
    line.cubicTo(QPointF(-0.07, 0.0), QPointF(0.07, 0.0), QPointF(0.07, 0.12));
    return band(line, 0.028, Qt::FlatCap);
}

inline QPainterPath packStrapLine()
{
    // The strap runs from the body's upper left side (−0.26, 0.2), outward and down, to the floor
    // at (−0.4, 0.975).
    QPainterPath line(QPointF(-0.26, 0.2));
    line.cubicTo(QPointF(-0.42, 0.35), QPointF(-0.44, 0.7), QPointF(-0.4, 0.975));
    return line;
}

inline constexpr double PackStrapWidth = 0.05;
inline QPainterPath packStrap() { return band(packStrapLine(), PackStrapWidth); }
// The oval is centred on the body's right edge at x 0.3, so about half of it stands out past the
// side.
inline QPainterPath packSidePocket() { return oval({0.3, 0.74}, 0.065, 0.17); }

inline QList<QPainterPath> parts(Scene scene)
{
    // Every piece of a scene's figure, in figure units. placement sizes the figure from the joint
    // bounding box of these pieces, and Staging::figure joins them into the figure path. Adding a
    // piece here therefore changes both the mask and the figure's scale, and the painters must
    // draw it too for the photo to match.
    switch (scene) {
    case Scene::SunflowerOnTable: {
        QList<QPainterPath> flower{stem(), budStalk(), bud(), rightLeaf(), leftLeaf()};
        for (int index = 0; index < Petals; ++index)
            flower << petal(index);
        flower << flowerDisc() << rounded(potRim(), 0.012) << potBody();
        return flower;
    }
    case Scene::ParrotOnStand: {
        QPainterPath pole;
        pole.addRect(perchPole());
        return {perchFoot(), pole, rounded(perchBar(), 0.017), parrotTail(), parrotWing(), parrotBody(),
                parrotNeck(), parrotHead(), parrotBeak(), parrotFoot(-0.02), parrotFoot(0.04)};
    }
    case Scene::BackpackByWall:
        return {packStrap(), packLoop(), packBody(), packSidePocket()};
    }
    // Reached only for a value outside Scene. The empty list gives an empty extent.
    return {};
}

} // namespace Shapes

namespace Staging {

// Where a figure stands on the picture: its middle across as a share of the
// width, its foot as a share of the height, and the share of either it may
// take at most.
struct Stand
{
    // The share of the picture's width where the figure's bounding box is centred.
    double middle;
    // The share of the picture's height where the figure's bottom (y 1 in figure units) is placed,
    // unless the margin pulls it up.
    double foot;
    // The figure's height is at most this share of the picture's height.
    double tallest;
    // The figure's width is at most this share of the picture's width.
    double widest;
};

inline Stand standOf(Scene scene)
{
    switch (scene) {
    case Scene::SunflowerOnTable:
        return {0.52, 0.9, 0.8, 0.82};
    case Scene::ParrotOnStand:
        return {0.56, 0.94, 0.84, 0.78};
    case Scene::BackpackByWall:
        return {0.34, 0.9, 0.72, 0.82};
    }
    // A default for values outside Scene.
    return {0.5, 0.9, 0.8, 0.8};
}

inline QTransform placement(QSize size, Scene scene)
{
    // The figure is scaled evenly to the largest size both limits allow, and shifted so its box is
    // centred on stand.middle and its bottom lands on the foot line. Take 800×600 with the
    // sunflower's stand and a box 0.5 wide and 1.0 tall: margin 30, middle 416, across min(708,
    // 656) = 656, scale min(1312, 480) = 480, foot min(540, 570) = 540.
    const Stand stand = standOf(scene);
    QRectF extent;
    // A default QRectF is null, and united() with a null rect returns the other rect, so the first
    // part's box starts the extent.
    for (const QPainterPath &part : Shapes::parts(scene))
        extent = extent.united(part.boundingRect());
    // Whatever room the picture gives, the figure keeps clear of its edges.
    const double margin = std::max(16.0, 0.05 * std::min(size.width(), size.height()));
    const double middle = stand.middle * size.width();
    // The figure is centred at middle, so its half-width must fit between middle and the nearer
    // side edge, less the margin. widest caps it further.
    const double across = std::min(2 * (std::min(middle, size.width() - middle) - margin),
                                   stand.widest * size.width());
    // One scale for both axes keeps the figure's proportions. Whichever limit is tighter, width or
    // height, decides it.
    const double scale = std::min(across / extent.width(), stand.tallest * size.height() / extent.height());
    // The foot never comes within a margin of the bottom edge.
    const double foot = std::min(stand.foot * size.height(), size.height() - margin);
    // Points are scaled first, then shifted. The box's centre x and its bottom therefore land on
    // middle and foot, even when the parts are not centred on x 0.
    return QTransform()
        .translate(middle - scale * extent.center().x(), foot - scale * extent.bottom())
        .scale(scale, scale);
}

inline QPainterPath figure(QSize size, Scene scene)
{
    // The same parts and placement that the painters use, so the figure is the path the mask and
    // mottling are built from.
    return PictureMask::unionInPlace(Shapes::parts(scene), placement(size, scene));
}

} // namespace Staging

namespace Camera {

// The picture in floating point, red, green and blue per pixel, so that the
// camera's steps add up without rounding in between.
struct Frame
{
    // Pixel count across; values holds width × height × 3 entries.
    int width = 0;
    int height = 0;
    // Red, green and blue interleaved, row by row. The values are not clamped, so steps may push
    // them outside 0–255.
    std::vector<float> values;

    // Index = (row × width + column) × 3 + channel, computed in size_t so it cannot overflow int
    // on large pictures.
    float &at(int x, int y, int channel) { return values[(size_t(y) * width + x) * 3 + channel]; }
    float at(int x, int y, int channel) const { return values[(size_t(y) * width + x) * 3 + channel]; }
};

inline Frame frameOf(const QImage &picture)
{
    // Converting to RGB32 makes every scanline an array of QRgb words and drops any alpha.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    Frame frame{rgb.width(), rgb.height(), std::vector<float>(size_t(rgb.width()) * rgb.height() * 3)};
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            frame.at(x, y, 0) = qRed(line[x]);
            frame.at(x, y, 1) = qGreen(line[x]);
            frame.at(x, y, 2) = qBlue(line[x]);
        }
    }
    return frame;
}

inline QImage imageOf(const Frame &frame)
{
    QImage picture(frame.width, frame.height, QImage::Format_RGB32);
    // The first point where values are rounded to the nearest integer and clamped to 0–255. Every
    // step before it works on unclamped floats without loss.
    const auto level = [](float value) { return std::clamp(int(std::lround(value)), 0, 255); };
    for (int y = 0; y < frame.height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < frame.width; ++x)
            line[x] = qRgb(level(frame.at(x, y, 0)), level(frame.at(x, y, 1)), level(frame.at(x, y, 2)));
    }
    return picture;
}

// A Gaussian blur, one direction at a time, the edges repeated outward.
inline void blur(std::vector<float> &values, int width, int height, int channels, double sigma)
{
    // sigma below 0.2 leaves the values as they are. softCover(…, 0) relies on this to keep hard
    // coverage.
    if (sigma < 0.2)
        return;
    // Three sigmas each side: sigma 1.1 gives radius 4 and a kernel of 9 weights.
    const int radius = int(std::ceil(3 * sigma));
    std::vector<float> kernel(2 * radius + 1);
    float total = 0;
    for (int offset = -radius; offset <= radius; ++offset)
        total += kernel[offset + radius] = float(std::exp(-offset * offset / (2 * sigma * sigma)));
    // The weights are scaled to sum to 1, so a flat area keeps its value.
    for (float &weight : kernel)
        weight /= total;

    // A horizontal pass into passed, then a vertical pass back into values. Two one-way passes
    // give the same result as one round Gaussian for 2 × (2r + 1) multiplies per value instead of
    // (2r + 1)².
    std::vector<float> passed(values.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int channel = 0; channel < channels; ++channel) {
                float sum = 0;
                for (int offset = -radius; offset <= radius; ++offset) {
                    // Offsets past an edge read the edge pixel itself, so borders do not darken
                    // the way they would if zeros were read in.
                    const int from = std::clamp(x + offset, 0, width - 1);
                    sum += kernel[offset + radius] * values[(size_t(y) * width + from) * channels + channel];
                }
                passed[(size_t(y) * width + x) * channels + channel] = sum;
            }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int channel = 0; channel < channels; ++channel) {
                float sum = 0;
                for (int offset = -radius; offset <= radius; ++offset) {
                    const int from = std::clamp(y + offset, 0, height - 1);
                    sum += kernel[offset + radius] * passed[(size_t(from) * width + x) * channels + channel];
                }
                values[(size_t(y) * width + x) * channels + channel] = sum;
            }
}

// One blur as a round trip through floats. The result is rounded back to 8 bits.
inline QImage blurred(const QImage &picture, double sigma)
{
    Frame frame = frameOf(picture);
    blur(frame.values, frame.width, frame.height, 3, sigma);
    return imageOf(frame);
}

// How much of each pixel a path covers, 0 to 1, softened by sigma.
inline std::vector<float> softCover(const QPainterPath &path, QSize size, double sigma)
{
    // Reads one byte per pixel from the image that PictureMask::coverageOf returns, scaling 255 to
    // full cover 1.0.
    const QImage cover = PictureMask::coverageOf(path, size);
    std::vector<float> values(size_t(size.width()) * size.height());
    for (int y = 0; y < size.height(); ++y) {
        const uchar *line = cover.constScanLine(y);
        for (int x = 0; x < size.width(); ++x)
            values[size_t(y) * size.width() + x] = line[x] / 255.0f;
    }
    // Blurring the coverage softens the shape's edge. A shadow fed through here fades out over
    // about three sigmas.
    blur(values, size.width(), size.height(), 1, sigma);
    return values;
}

// Darkens the picture where a soft shape lies, by up to depth.
inline void shaded(QImage &picture, const std::vector<float> &shade, double depth)
{
    Frame frame = frameOf(picture);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            // With depth 0.32, a fully covered pixel keeps 68% of each channel; an uncovered one
            // keeps all of it.
            const float keep = 1.0f - float(depth) * shade[size_t(y) * frame.width + x];
            for (int channel = 0; channel < 3; ++channel)
                frame.at(x, y, channel) *= keep;
        }
    picture = imageOf(frame);
}

// A smooth random field from -1 to 1 with blotches about cell pixels across.
inline std::vector<float> blotches(QSize size, double cell, QRandomGenerator &random)
{
    // A grid of random cells a little larger than the picture, at least 2 × 2. An 800-pixel width
    // with cell 9 gives 88 + 2 = 90 cells across.
    const QSize cells(std::max(2, int(size.width() / cell) + 2), std::max(2, int(size.height() / cell) + 2));
    QImage coarse(cells, QImage::Format_Grayscale8);
    for (int y = 0; y < cells.height(); ++y)
        for (int x = 0; x < cells.width(); ++x)
            coarse.scanLine(y)[x] = uchar(random.bounded(256));
    // Smooth scaling blends neighbouring cells, so the noise becomes blotches about cell pixels
    // across instead of single specks.
    const QImage smooth = coarse.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::vector<float> field(size_t(size.width()) * size.height());
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            field[size_t(y) * size.width() + x] = smooth.constScanLine(y)[x] / 127.5f - 1.0f;
    return field;
}

// Brightness that wanders by up to strength where the path lies: plaster,
// canvas, feathers and wood are never one even colour.
inline void mottled(QImage &picture, const QPainterPath &where, double cell, double strength,
                    QRandomGenerator &random)
{
    const std::vector<float> field = blotches(picture.size(), cell, random);
    // sigma 0 is below blur's threshold, so the cover stays hard-edged and mottling stops at the
    // path's edge.
    const std::vector<float> cover = softCover(where, picture.size(), 0);
    Frame frame = frameOf(picture);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const size_t at = size_t(y) * frame.width + x;
            // With strength 0.06, a pixel where the field is +1 and the cover is full is
            // brightened by 6%; where the field is −1 it is darkened by 6%.
            const float gain = 1.0f + float(strength) * field[at] * cover[at];
            for (int channel = 0; channel < 3; ++channel)
                frame.at(x, y, channel) *= gain;
        }
    picture = imageOf(frame);
}

struct Settings
{
    // Gaussian sigma of the lens blur, in pixels.
    double lensBlur;
    // Overall brightness factor.
    double exposure;
    // Colour shift toward warmth: raises red by half of it and lowers blue by 1.4 times it.
    double warmth;
    // How much is lost at the far corners: the light there is 1 − vignette times exposure.
    double vignette;
    // Strength of the noise added equally to all three channels.
    double grain;
    // Strength of the noise drawn separately for each channel.
    double colourGrain;
    // Strength of the slow colour blotches added per channel.
    double blotchyGrain;
    // How much of the picture's fine detail is added back on top of itself.
    double sharpening;
    // Quality passed to the JPEG storing step.
    int jpegQuality;
};

inline Settings settingsFor(Noise noise)
{
    // The fields in order: lensBlur, exposure, warmth, vignette, grain, colourGrain, blotchyGrain,
    // sharpening, jpegQuality.
    if (noise == Noise::Mild)
        return {0.7, 1.0, 0.0, 0.16, 2.5, 1.0, 0.0, 0.45, 90};
    return {0.9, 0.72, 0.1, 0.3, 8.0, 3.5, 4.0, 1.2, 58};
}

inline QImage taken(const QImage &scene, Noise noise, QRandomGenerator &random)
{
    const Settings settings = settingsFor(noise);
    Frame frame = frameOf(scene);
    // The lens blur comes before the grain, so the grain added afterwards stays sharp.
    blur(frame.values, frame.width, frame.height, 3, settings.lensBlur);

    // The three fields are drawn even when blotchyGrain is 0, and the normal draws below do not
    // depend on the settings either. Mild and Strong therefore use the same random draws and
    // differ only in how much of each they keep.
    const std::vector<float> colourBlotches[] = {
        blotches(scene.size(), 9, random), blotches(scene.size(), 9, random), blotches(scene.size(), 9, random)};
    const double halfDiagonal = std::hypot(frame.width, frame.height) / 2;
    // Strong's warmth 0.1 gives red 1.05, green 1.0 and blue 0.86.
    const float tint[] = {float(1 + settings.warmth / 2), 1.0f, float(1 - settings.warmth * 1.4)};
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            // 0 at the centre, 1 at the corners.
            const double reach = std::hypot(x - frame.width / 2.0, y - frame.height / 2.0) / halfDiagonal;
            // At a corner, Mild gives 1.0 × (1 − 0.16) = 0.84 and Strong gives 0.72 × (1 − 0.3) =
            // 0.504.
            const double light = settings.exposure * (1 - settings.vignette * reach * reach);
            // One draw shared by all three channels gives grain in brightness only. The
            // per-channel draws below add coloured speckle on top.
            const double grain = settings.grain * PhotoSteps::normal(random);
            for (int channel = 0; channel < 3; ++channel) {
                float &value = frame.at(x, y, channel);
                value = float(value * light * tint[channel] + grain
                              + settings.colourGrain * PhotoSteps::normal(random)
                              + settings.blotchyGrain * colourBlotches[channel][size_t(y) * frame.width + x]);
            }
        }

    // An unsharp mask: a copy blurred at sigma 1.1, with the difference from it added back, scaled
    // by sharpening. Edges and grain both grow, by 1.45 times for Mild and 2.2 times for Strong.
    Frame soft = frame;
    blur(soft.values, soft.width, soft.height, 3, 1.1);
    for (size_t at = 0; at < frame.values.size(); ++at)
        frame.values[at] += float(settings.sharpening) * (frame.values[at] - soft.values[at]);

    return PhotoSteps::storedAsJpeg(imageOf(frame), settings.jpegQuality);
}

} // namespace Camera

namespace Painting {

using Camera::mottled;
using Camera::shaded;
using Camera::softCover;

// A rounded part lit from the upper left.
inline void paintRound(QPainter &painter, const QPainterPath &part, QColor colour, double contrast = 1.0)
{
    // The gradient is centred a quarter of the width left of and 0.3 of the height above the
    // part's middle, so the highlight sits upper left. Its radius, 0.95 of the longer side, puts
    // the dark rim on the lower right.
    const QRectF box = part.boundingRect();
    QRadialGradient light(box.center() + QPointF(-0.25 * box.width(), -0.3 * box.height()),
                          0.95 * std::max(box.width(), box.height()));
    // contrast 1 gives lighter(130) and darker(160); contrast 0.5 gives lighter(115) and
    // darker(130).
    light.setColorAt(0, colour.lighter(100 + int(30 * contrast)));
    light.setColorAt(0.55, colour);
    light.setColorAt(1, colour.darker(100 + int(60 * contrast)));
    painter.fillPath(part, light);
}

// A long part lit from the left, darker on its right side.
inline void paintAcross(QPainter &painter, const QPainterPath &part, QColor colour, Qt::Orientation along)
{
    const QRectF box = part.boundingRect();
    // A Vertical part runs its gradient from left to right across it; a Horizontal part runs it
    // from top to bottom.
    QLinearGradient light = along == Qt::Vertical ? QLinearGradient(box.topLeft(), box.topRight())
                                                  : QLinearGradient(box.topLeft(), box.bottomLeft());
    light.setColorAt(0, colour.lighter(118));
    light.setColorAt(0.45, colour);
    light.setColorAt(1, colour.darker(145));
    painter.fillPath(part, light);
}

inline void fillInside(QPainter &painter, const QPainterPath &within, const QPainterPath &shape, const QBrush &brush)
{
    // Drawing only the intersection keeps bands, ribs and shading inside the part's outline, and
    // so inside the figure the mask is made from.
    painter.fillPath(within.intersected(shape), brush);
}

// A soft blob of light or colour, as out-of-focus things look.
inline void glow(QPainter &painter, QPointF centre, double radius, QColor colour)
{
    // Solid out to 70% of the radius, then fading to fully transparent at the edge.
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(0.7, colour);
    QColor edge = colour;
    edge.setAlpha(0);
    gradient.setColorAt(1, edge);
    // The pen and brush set here stay on the painter after the call returns.
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
}

// The figure's shadow on the ground: squashed towards its foot and thrown
// sideways, away from the light.
inline QPainterPath groundShadow(const QPainterPath &figure, double footY, double throwing, double squash)
{
    // Maps (x, y) to (x + throwing·(footY − y), footY + squash·(y − footY)). Points on the foot
    // line stay put. With throwing 0.9 and squash 0.22, a point 100 pixels above the foot lands 22
    // pixels above it and 90 pixels to the right; a negative throwing casts the shadow to the
    // left.
    return QTransform(1, 0, -throwing, squash, throwing * footY, footY * (1 - squash)).map(figure);
}

// The ground plane: painted over a background that is already out of focus,
// below the line where wall meets floor.
inline QPainterPath below(QSize size, double lineY)
{
    QPainterPath path;
    // The rectangle overhangs the sides and bottom by a pixel, so antialiasing leaves no pale seam
    // along the picture's edges.
    path.addRect(QRectF(-1, lineY, size.width() + 2, size.height() - lineY + 1));
    return path;
}

inline QPainterPath wholeOf(QSize size)
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), size));
    return path;
}

// ---------------------------------------------------------------------------

inline QImage sunflowerScene(QSize size, QRandomGenerator &random)
{
    const QTransform place = Staging::placement(size, Scene::SunflowerOnTable);
    // placement only scales and translates, so m11 is its scale: pixels per figure height.
    const double unit = place.m11();
    // Where figure y 1, the pot's base, lands in the picture.
    const double footY = place.map(QPointF(0, 1)).y();
    // The table's far edge, 0.17 figure heights above the pot's base.
    const double tableBack = footY - 0.17 * unit;

    QImage wall(size, QImage::Format_RGB32);
    {
        QPainter painter(&wall);
        painter.setRenderHint(QPainter::Antialiasing);
        // A diagonal wash from the top left down to the table's back edge.
        QLinearGradient wash(0, 0, size.width(), tableBack);
        wash.setColorAt(0, QColor(214, 222, 228));
        wash.setColorAt(1, QColor(172, 184, 194));
        painter.fillRect(wall.rect(), wash);
        glow(painter, {0.15 * size.width(), 0.2 * size.height()}, 0.5 * std::max(size.width(), size.height()),
             QColor(255, 250, 236, 70));
        // A framed painting higher up the wall, behind and to the right.
        const QRectF frame = QRectF(place.map(QPointF(0.12, -0.05)), place.map(QPointF(0.62, 0.3)));
        // The frame is placed in figure units, so it keeps its place beside the flower at every
        // picture size: from (0.12, −0.05) to (0.62, 0.3).
        painter.fillRect(frame, QColor(92, 64, 44));
        // The canvas is inset 0.03 figure heights from the frame on every side.
        const QRectF canvas = frame.adjusted(0.03 * unit, 0.03 * unit, -0.03 * unit, -0.03 * unit);
        QLinearGradient sea(canvas.topLeft(), canvas.bottomLeft());
        sea.setColorAt(0, QColor(150, 178, 204));
        sea.setColorAt(0.55, QColor(96, 130, 160));
        sea.setColorAt(1, QColor(190, 170, 120));
        painter.fillRect(canvas, sea);
        // The lamp's switch and a hook, small things a wall has.
        painter.fillRect(QRectF(place.map(QPointF(-0.5, 0.45)), QSizeF(0.05 * unit, 0.08 * unit)),
                         QColor(236, 236, 230));
    }
    // The wall is mottled before it is blurred, so the blur softens the blotches along with the
    // frame and switch. Everything drawn so far then reads as out of focus.
    mottled(wall, wholeOf(size), 0.08 * unit, 0.025, random);
    QImage picture = Camera::blurred(wall, 0.018 * unit);

    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient top(0, tableBack, 0, size.height());
        top.setColorAt(0, QColor(206, 184, 150));
        top.setColorAt(1, QColor(184, 156, 118));
        painter.fillPath(below(size, tableBack), top);
        // Grain of the birch top running across.
        for (int line = 0; line < 40; ++line) {
            // Each of the 40 streaks falls at a random height within its own fortieth of the
            // table, so they cover the top evenly without lining up.
            const double y = tableBack + (size.height() - tableBack) * (line + random.generateDouble()) / 40.0;
            QPainterPath streak(QPointF(-5, y));
            for (int step = 1; step <= 8; ++step)
                streak.lineTo(size.width() * step / 8.0 + 5, y + 0.01 * unit * std::sin(step * 1.3 + line));
            // Each streak gets a random opacity (22–51) and width (0.6–1.6 pixels), taking three
            // draws from the generator.
            painter.setPen(QPen(QColor(150, 118, 80, 22 + random.bounded(30)), 0.6 + random.generateDouble()));
            painter.drawPath(streak);
        }
        // The table's back edge catches the light.
        painter.fillRect(QRectF(0, tableBack - 0.004 * unit, size.width(), 0.008 * unit), QColor(226, 210, 182));
    }
    // A lighter blur than the wall's, so the table is sharper than the wall behind it but still
    // softer than the figure painted next.
    picture = Camera::blurred(picture, 0.003 * unit);

    const QPainterPath figure = Staging::figure(size, Scene::SunflowerOnTable);
    // Only the pot casts the long shadow on the table.
    QPainterPath pot = place.map(Shapes::potBody()).united(place.map(Shapes::rounded(Shapes::potRim(), 0.012)));
    // The shadow is thrown right (0.9), flattened to 0.22 of its height, softened by 0.03 figure
    // heights and darkens by at most 32%.
    shaded(picture, softCover(groundShadow(pot, footY, 0.9, 0.22), size, 0.03 * unit), 0.32);
    // A dark contact patch right under the pot's base, so the pot sits on the table rather than
    // floating.
    shaded(picture, softCover(place.map(Shapes::oval({0.0, 1.0}, 0.13, 0.018)), size, 0.01 * unit), 0.45);

    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // The stem and bud stalk are painted first, so the leaves, petals, disc and pot drawn
        // later cover their joins.
        paintAcross(painter, place.map(Shapes::stem()), QColor(84, 128, 52), Qt::Vertical);
        paintAcross(painter, place.map(Shapes::budStalk()), QColor(84, 128, 52), Qt::Vertical);
        paintRound(painter, place.map(Shapes::bud()), QColor(96, 140, 60));
        // Each leaf is paired with its stalk-to-tip line, so the midrib follows the line the leaf
        // was built on.
        const std::pair<QPainterPath, QLineF> leaves[] = {
            {Shapes::rightLeaf(), QLineF(Shapes::RightLeafStalk, Shapes::RightLeafTip)},
            {Shapes::leftLeaf(), QLineF(Shapes::LeftLeafStalk, Shapes::LeftLeafTip)}};
        for (const auto &[leaf, midrib] : leaves) {
            const QPainterPath placed = place.map(leaf);
            paintRound(painter, placed, QColor(70, 122, 48), 0.8);
            // The midrib, paler, fading out before the tip.
            QPainterPath rib(midrib.p1());
            // The rib stops at 90% of the way to the tip, and fillInside keeps it within the leaf.
            rib.lineTo(midrib.pointAt(0.9));
            fillInside(painter, placed, place.map(Shapes::band(rib, 0.007)), QColor(130, 168, 92));
        }
        for (int index = 0; index < Shapes::Petals; ++index) {
            // Each petal takes two draws for its shade of yellow, so the petals differ slightly
            // from one another.
            const QColor yellow(242, 186 + random.bounded(-14, 15), 28 + random.bounded(0, 20));
            paintRound(painter, place.map(Shapes::petal(index)), yellow, 0.7);
        }
        const QPainterPath disc = place.map(Shapes::flowerDisc());
        paintRound(painter, disc, QColor(96, 60, 30), 0.9);
        // Seeds in rings, the disc's texture.
        for (int seed = 0; seed < 90; ++seed) {
            // Radius grows with the square root of the seed's index while the angle steps by a
            // fixed amount, so the 90 seeds spread over the disc's area at an even density, all
            // within 0.9 of its radius.
            const double radius = Shapes::FlowerDisc * 0.9 * std::sqrt((seed + 0.5) / 90.0);
            const double angle = seed * 2.39996;
            const QPointF at = place.map(Shapes::FlowerHeart + QPointF(std::cos(angle), std::sin(angle)) * radius);
            painter.setBrush(QColor(60, 36, 18, 150));
            painter.drawEllipse(at, 0.006 * unit, 0.006 * unit);
        }
        // The pot is painted after the stem, so it hides the stem's base. The rim goes on top of
        // the body.
        paintRound(painter, place.map(Shapes::potBody()), QColor(184, 96, 58), 0.9);
        paintAcross(painter, place.map(Shapes::rounded(Shapes::potRim(), 0.012)), QColor(196, 106, 66),
                    Qt::Horizontal);
        // The rim shades the pot just under it.
        fillInside(painter, place.map(Shapes::potBody()),
                   place.map(Shapes::rounded({-0.2, 0.775, 0.4, 0.03}, 0.01)), QColor(90, 40, 20, 80));
    }
    // Fine blotches, 0.02 figure heights across, are applied only within the figure, varying its
    // brightness by up to 6%.
    mottled(picture, figure, 0.02 * unit, 0.06, random);
    return picture;
}

inline QImage parrotScene(QSize size, QRandomGenerator &random)
{
    const QTransform place = Staging::placement(size, Scene::ParrotOnStand);
    const double unit = place.m11();
    const double footY = place.map(QPointF(0, 1)).y();
    // The line where wall meets floor, 0.22 figure heights above the stand's base.
    const double floorLine = footY - 0.22 * unit;

    QImage room(size, QImage::Format_RGB32);
    {
        QPainter painter(&room);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient wall(0, 0, size.width(), 0);
        wall.setColorAt(0, QColor(226, 214, 190));
        wall.setColorAt(1, QColor(196, 180, 156));
        painter.fillRect(room.rect(), wall);
        // The window behind: daylight and the garden's leaves, far out of focus.
        const QRectF window(QPointF(-0.05 * size.width(), 0.06 * size.height()),
                            QPointF(0.62 * size.width(), floorLine - 0.08 * unit));
        // The window starts beyond the left edge, ends at 0.62 of the width, and stops 0.08 figure
        // heights above the floor line.
        QLinearGradient sky(window.topLeft(), window.bottomLeft());
        sky.setColorAt(0, QColor(222, 236, 240));
        sky.setColorAt(1, QColor(176, 204, 168));
        painter.fillRect(window, sky);
        // Clipping keeps the leaf blobs inside the window even where a blob reaches past it.
        painter.setClipRect(window);
        // Seventy green blobs in the lower three quarters of the window, each with a random place,
        // size and colour.
        for (int blob = 0; blob < 70; ++blob) {
            const QPointF at(window.left() + random.generateDouble() * window.width(),
                             window.top() + (0.25 + 0.75 * random.generateDouble()) * window.height());
            const int green = random.bounded(110, 190);
            glow(painter, at, (0.03 + 0.07 * random.generateDouble()) * unit,
                 QColor(random.bounded(50, 130), green, random.bounded(30, 80), 150));
        }
        // Ten pale sparks of daylight in the window's upper 60%.
        for (int spark = 0; spark < 10; ++spark)
            glow(painter,
                 {window.left() + random.generateDouble() * window.width(),
                  window.top() + random.generateDouble() * window.height() * 0.6},
                 0.03 * unit, QColor(250, 252, 240, 160));
        // Clipping is turned off so the frame's stroke, which sits half outside the window's edge,
        // is drawn in full.
        painter.setClipping(false);
        // Window frame and its middle bar.
        painter.setPen(QPen(QColor(240, 238, 232), 0.035 * unit));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(window);
        painter.drawLine(QPointF(window.center().x(), window.top()), QPointF(window.center().x(), window.bottom()));
    }
    // Blurring the whole room now puts the window, blobs and frame out of focus before the floor
    // is drawn.
    QImage picture = Camera::blurred(room, 0.022 * unit);

    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(below(size, floorLine), QColor(150, 152, 150));
        // Stone tiles: seams running away from the camera and across.
        const double tile = 0.3 * unit;
        // The seams are at least one pixel wide, so they do not vanish on small pictures.
        painter.setPen(QPen(QColor(110, 112, 112), std::max(1.0, 0.006 * unit)));
        const double vanishX = 0.5 * size.width();
        // Each seam runs from the floor line, where the seams are half a tile apart, to one tile
        // below the picture, where they are 1.6 tiles apart, so the lines fan out toward the
        // camera.
        for (int seam = -12; seam <= 12; ++seam)
            painter.drawLine(QPointF(vanishX + seam * tile * 0.5, floorLine),
                             QPointF(vanishX + seam * tile * 1.6, size.height() + tile));
        // Cross seams get farther apart toward the camera: the first is 0.05 figure heights below
        // the floor line, and each gap after the 0.07 one is 1.5 times the one before (0.07,
        // 0.105, 0.1575 …).
        for (double y = floorLine + 0.05 * unit, step = 0.07 * unit; y < size.height(); y += step, step *= 1.5)
            painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
        // A dark strip along the floor line marks where the wall ends.
        painter.fillRect(QRectF(0, floorLine - 0.012 * unit, size.width(), 0.02 * unit), QColor(120, 104, 86));
    }
    // Only the floor is mottled here; the wall was already blurred.
    mottled(picture, below(size, floorLine), 0.05 * unit, 0.07, random);
    picture = Camera::blurred(picture, 0.004 * unit);

    const QPainterPath figure = Staging::figure(size, Scene::ParrotOnStand);
    // The whole figure casts this shadow, thrown left (−0.5) and flattened to 0.12 of its height.
    shaded(picture, softCover(groundShadow(figure, footY, -0.5, 0.12), size, 0.03 * unit), 0.3);
    // A contact shadow under the stand's round base.
    shaded(picture, softCover(place.map(Shapes::oval({0.0, 0.99}, 0.2, 0.03)), size, 0.012 * unit), 0.4);

    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor wood(128, 88, 52);
        // The stand is painted before the bird, so the tail, body and feet cover it where they
        // overlap.
        paintRound(painter, place.map(Shapes::perchFoot()), wood, 0.8);
        QPainterPath pole;
        pole.addRect(Shapes::perchPole());
        paintAcross(painter, place.map(pole), wood, Qt::Vertical);
        paintAcross(painter, place.map(Shapes::rounded(Shapes::perchBar(), 0.017)), wood.lighter(108),
                    Qt::Horizontal);

        // The tail is painted before the body, so the body covers its root.
        const QPainterPath tail = place.map(Shapes::parrotTail());
        paintAcross(painter, tail, QColor(40, 86, 176), Qt::Vertical);
        // Its middle feathers red-tipped near the body.
        fillInside(painter, tail, place.map(Shapes::oval({-0.03, 0.5}, 0.06, 0.05)), QColor(186, 40, 34));
        // A dark shaft line runs down the tail. Setting the pen to none afterwards keeps the later
        // face and eye ellipses free of an outline.
        painter.setPen(QPen(QColor(24, 52, 120), std::max(1.0, 0.005 * unit)));
        painter.drawLine(place.map(QPointF(-0.03, 0.5)), place.map(QPointF(-0.135, 0.89)));
        painter.setPen(Qt::NoPen);

        const QColor scarlet(204, 34, 30);
        paintRound(painter, place.map(Shapes::parrotBody()), scarlet);
        paintRound(painter, place.map(Shapes::parrotNeck()), scarlet);
        paintRound(painter, place.map(Shapes::parrotHead()), scarlet.lighter(106));

        // The wing is painted after the body and head, so it sits over them.
        const QPainterPath wing = place.map(Shapes::parrotWing());
        paintRound(painter, wing, QColor(232, 190, 40));
        // Inside the wing, a green band from 0.36 to 0.46 and blue below it; the yellow from
        // paintRound shows above 0.36.
        fillInside(painter, wing, place.map(Shapes::rounded({-0.2, 0.36, 0.4, 0.1}, 0.0)), QColor(60, 150, 70));
        fillInside(painter, wing, place.map(Shapes::rounded({-0.2, 0.46, 0.4, 0.2}, 0.0)), QColor(36, 84, 172));
        // Rows of feathers: each a darker scallop along the wing.
        painter.save();
        // The clip and the pen are undone by the restore below. Each scallop is the lower half of
        // a circle 0.04 figure heights across (start angle 180°, span 180°, in sixteenths of a
        // degree), clipped to the wing.
        painter.setClipPath(wing);
        painter.setPen(QPen(QColor(0, 0, 0, 55), std::max(1.0, 0.005 * unit)));
        painter.setBrush(Qt::NoBrush);
        for (double y = 0.24; y < 0.6; y += 0.045)
            for (double x = -0.14; x < 0.08; x += 0.04)
                painter.drawArc(QRectF(place.map(QPointF(x, y)), QSizeF(0.04 * unit, 0.04 * unit)), 180 * 16,
                                180 * 16);
        painter.restore();

        // The white bare face, the dark eye and the grey beak.
        const QPainterPath face = place.map(Shapes::oval({0.06, 0.125}, 0.035, 0.03));
        // The face patch is white; on it go a pale ring with a dark pupil at the same centre, then
        // the beak and the feet.
        painter.fillPath(face, QColor(238, 232, 226));
        painter.setBrush(QColor(250, 236, 160));
        painter.drawEllipse(place.map(QPointF(0.052, 0.105)), 0.014 * unit, 0.014 * unit);
        painter.setBrush(QColor(20, 16, 14));
        painter.drawEllipse(place.map(QPointF(0.052, 0.105)), 0.008 * unit, 0.008 * unit);
        paintRound(painter, place.map(Shapes::parrotBeak()), QColor(70, 70, 72), 0.8);
        for (double x : {-0.02, 0.04})
            paintRound(painter, place.map(Shapes::parrotFoot(x)), QColor(104, 96, 92), 0.6);
    }
    mottled(picture, figure, 0.012 * unit, 0.07, random);
    return picture;
}

inline QImage backpackScene(QSize size, QRandomGenerator &random)
{
    const QTransform place = Staging::placement(size, Scene::BackpackByWall);
    const double unit = place.m11();
    const double footY = place.map(QPointF(0, 1)).y();
    // The floor line is 0.16 figure heights above the pack's base.
    const double floorLine = footY - 0.16 * unit;
    // The skirting board is 0.07 figure heights tall, above the floor line.
    const double skirting = 0.07 * unit;

    QImage wall(size, QImage::Format_RGB32);
    {
        QPainter painter(&wall);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient wash(0, 0, size.width(), size.height());
        wash.setColorAt(0, QColor(196, 190, 180));
        wash.setColorAt(1, QColor(160, 154, 146));
        painter.fillRect(wall.rect(), wash);
        glow(painter, {0.05 * size.width(), 0.05 * size.height()}, 0.7 * std::max(size.width(), size.height()),
             QColor(255, 246, 230, 60));
        // A door frame further right and a houseplant beside it, out of focus.
        const double doorX = place.map(QPointF(0.75, 0)).x();
        // The door frame is anchored to figure x 0.75, so it keeps its place beside the pack at
        // any size. A pale jamb 0.07 figure heights wide is followed by a darker doorway out to
        // the right edge, both stopping at the floor line.
        painter.fillRect(QRectF(doorX, -1, 0.07 * unit, floorLine + 1), QColor(232, 228, 220));
        painter.fillRect(QRectF(doorX + 0.07 * unit, -1, size.width(), floorLine + 1), QColor(120, 108, 96));
        // Two soft green glows stand for the plant.
        glow(painter, place.map(QPointF(0.62, 0.5)), 0.22 * unit, QColor(64, 96, 58, 200));
        glow(painter, place.map(QPointF(0.72, 0.38)), 0.16 * unit, QColor(80, 118, 66, 180));
    }
    mottled(wall, wholeOf(size), 0.04 * unit, 0.035, random);
    QImage picture = Camera::blurred(wall, 0.01 * unit);

    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(below(size, floorLine), QColor(138, 94, 60));
        // Floorboards running away from the wall, each its own shade.
        const double board = 0.16 * unit;
        const double middle = 0.5 * size.width();
        // Seam n meets the wall at middle + n·board and reaches one pixel below the picture at
        // middle + 2.2·n·board, so the boards widen toward the camera. With an 80-pixel board,
        // seam 3 runs from 240 to 528 pixels right of the middle.
        const auto seamAtWall = [&](int seam) { return QPointF(middle + seam * board, floorLine); };
        const auto seamAtCamera = [&](int seam) { return QPointF(middle + seam * board * 2.2, size.height() + 1.0); };
        // Forty planks, each filled with its own shade. A lighter() factor below 100 darkens, so
        // the shades range from 88% to 116%, one draw per plank.
        for (int seam = -20; seam < 20; ++seam) {
            const QPolygonF plank{seamAtWall(seam), seamAtWall(seam + 1), seamAtCamera(seam + 1), seamAtCamera(seam)};
            QPainterPath path;
            path.addPolygon(plank);
            painter.fillPath(path, QColor(138, 94, 60).lighter(random.bounded(88, 116)));
        }
        painter.setPen(QPen(QColor(80, 52, 30), std::max(1.0, 0.005 * unit)));
        // The 41 seam lines are drawn after all the plank fills, so no fill covers them.
        for (int seam = -20; seam <= 20; ++seam)
            painter.drawLine(seamAtWall(seam), seamAtCamera(seam));
        QLinearGradient skirtingLight(0, floorLine - skirting, 0, floorLine);
        skirtingLight.setColorAt(0, QColor(242, 240, 234));
        skirtingLight.setColorAt(1, QColor(214, 210, 202));
        painter.fillRect(QRectF(0, floorLine - skirting, size.width(), skirting), skirtingLight);
    }
    // Only the floor is mottled here, with blotches 0.03 figure heights across.
    mottled(picture, below(size, floorLine), 0.03 * unit, 0.06, random);
    picture = Camera::blurred(picture, 0.003 * unit);

    const QPainterPath figure = Staging::figure(size, Scene::BackpackByWall);
    // On the wall the shadow falls up and to the right; on the floor, away from the window.
    QPainterPath onWall = QTransform().translate(0.1 * unit, -0.05 * unit).map(figure);
    onWall = onWall.intersected(wholeOf(size).subtracted(below(size, floorLine)));
    shaded(picture, softCover(onWall, size, 0.045 * unit), 0.22);
    // The floor shadow is thrown right (0.7) and flattened to 0.16 of the figure's height.
    shaded(picture, softCover(groundShadow(figure, footY, 0.7, 0.16), size, 0.03 * unit), 0.35);
    // A contact band along the pack's base, darkening by up to 50%.
    shaded(picture, softCover(place.map(Shapes::rounded({-0.32, 0.97, 0.7, 0.04}, 0.02)), size, 0.01 * unit),
           0.5);

    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor navy(38, 56, 96);
        const QColor tan(176, 122, 70);
        const QPainterPath body = place.map(Shapes::packBody());
        // The strap, loop and side pocket are painted before the body, so the body covers their
        // roots.
        paintAcross(painter, place.map(Shapes::packStrap()), navy.darker(115), Qt::Vertical);
        paintAcross(painter, place.map(Shapes::packLoop()), tan.darker(110), Qt::Horizontal);
        paintRound(painter, place.map(Shapes::packSidePocket()), navy.darker(108), 0.8);
        paintRound(painter, body, navy, 0.9);
        // The lid over the top, its edge a shade darker where it overhangs.
        QPainterPath lidEdge(QPointF(-0.32, 0.33));
        // The lid region runs from a curve that dips to y 0.375 at the middle (a quadratic through
        // control 0.42) up to y 0, across wider than the body. fillInside keeps only the body
        // above that curve, which darkens the lid.
        lidEdge.quadTo(QPointF(0.0, 0.42), QPointF(0.32, 0.33));
        lidEdge.lineTo(0.32, 0.0);
        lidEdge.lineTo(-0.32, 0.0);
        lidEdge.closeSubpath();
        fillInside(painter, body, place.map(lidEdge), QColor(20, 30, 60, 90));
        // The seam follows the same curve, slightly narrower, drawn as a line.
        QPainterPath lidSeam(QPointF(-0.3, 0.33));
        lidSeam.quadTo(QPointF(0.0, 0.42), QPointF(0.3, 0.33));
        painter.setPen(QPen(QColor(16, 24, 48, 160), std::max(1.0, 0.007 * unit)));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(place.map(lidSeam));
        painter.setPen(Qt::NoPen);
        // Front pocket with its zip.
        const QPainterPath pocket = place.map(Shapes::rounded({-0.22, 0.56, 0.44, 0.32}, 0.05));
        // The front pocket, with its zip line at y 0.6 and a red pull on the right.
        paintRound(painter, pocket, navy.lighter(112), 0.7);
        painter.setPen(QPen(QColor(20, 22, 28), std::max(1.0, 0.008 * unit)));
        painter.drawLine(place.map(QPointF(-0.19, 0.6)), place.map(QPointF(0.19, 0.6)));
        painter.setPen(Qt::NoPen);
        paintRound(painter, place.map(Shapes::rounded({0.14, 0.59, 0.025, 0.06}, 0.008)), QColor(196, 40, 36), 0.5);
        // Leather bottom and the two straps down the front to their buckles.
        fillInside(painter, body, place.map(Shapes::rounded({-0.4, 0.915, 0.8, 0.2}, 0.0)), tan.darker(104));
        // The two front straps run from y 0.3 to 0.72; each buckle is drawn as an outline only.
        for (double x : {-0.12, 0.12}) {
            const QPainterPath strap = place.map(Shapes::rounded({x - 0.022, 0.3, 0.044, 0.42}, 0.01));
            paintAcross(painter, strap, tan, Qt::Vertical);
            const QRectF buckle(place.map(QPointF(x - 0.03, 0.62)), place.map(QPointF(x + 0.03, 0.67)));
            painter.setPen(QPen(QColor(200, 190, 160), std::max(1.0, 0.008 * unit)));
            painter.drawRect(buckle);
            painter.setPen(Qt::NoPen);
        }
    }
    // Fine mottling within the figure only, by up to 6%.
    mottled(picture, figure, 0.01 * unit, 0.06, random);
    return picture;
}

} // namespace Painting

namespace Hand {

// A click aimed at a point of the figure, landing pixels off it along outward.
inline PhotoSteps::Click aimed(QPointF unitPoint, QPointF outward, double pixels)
{
    // outward is made unit-length and scaled to pixels. The click keeps the figure point in figure
    // units and the offset in pixels, so the miss stays the same number of pixels at any picture
    // size.
    return {unitPoint, outward / std::hypot(outward.x(), outward.y()) * pixels};
}

inline QList<PhotoSteps::Click> clicks(Scene scene)
{
    // How far off each click landed, in pixels: a hand is never even.
    static constexpr double Off[] = {7, 4, 10, 6, 12, 5, 8, 3, 9, 6, 11, 4, 7, 10, 5, 8, 6, 9, 4, 12};
    // Each pair holds a point on the figure, in figure units, and the direction the click misses
    // it in. The pairs are listed in order round the figure.
    QList<std::pair<QPointF, QPointF>> aims;
    switch (scene) {
    case Scene::SunflowerOnTable: {
        // The clicks start at the top petal (268°) and go clockwise on screen through petals at
        // 305°, 349° and 26°, then down the right side, round the pot's base, and up the left
        // side.
        for (int petal : {13, 15, 17, 1})
            aims.append({Shapes::petalTip(petal), Shapes::petalDirection(petal)});
        aims << std::pair{Shapes::RightLeafTip, QPointF(1, -0.2)} << std::pair{QPointF(0.144, 0.562), QPointF(0.37, 0.93)}
             << std::pair{QPointF(0.17, 0.74), QPointF(1, 0)} << std::pair{QPointF(0.113, 1.0), QPointF(1, 0.6)}
             << std::pair{QPointF(-0.113, 1.0), QPointF(-1, 0.6)} << std::pair{QPointF(-0.17, 0.74), QPointF(-1, 0)}
             << std::pair{QPointF(-0.1, 0.452), QPointF(-0.33, 0.94)} << std::pair{Shapes::LeftLeafTip, QPointF(-1, 0)}
             << std::pair{QPointF(-0.18, 0.3), QPointF(-1, 0)};
        // The last clicks, petals at 167°, 215° and 251°, close the loop back toward the top.
        for (int petal : {8, 10, 12})
            aims.append({Shapes::petalTip(petal), Shapes::petalDirection(petal)});
        break;
    }
    case Scene::ParrotOnStand:
        // Eighteen aims, starting above the head and going clockwise: round the beak and chest,
        // out to the bar's end, round the stand's base, then up the tail, the back and the head.
        aims = {{QPointF(0.03, 0.03), QPointF(0, -1)},     {QPointF(0.085, 0.055), QPointF(0.7, -0.7)},
                {QPointF(0.13, 0.083), QPointF(0.5, -1)},    {QPointF(0.165, 0.12), QPointF(1, 0)},     {QPointF(0.13, 0.19), QPointF(0.6, 0.8)},
                {QPointF(0.118, 0.34), QPointF(1, 0)},     {QPointF(0.2, 0.6175), QPointF(1, 0)},
                {QPointF(0.17, 0.958), QPointF(1, -0.3)},  {QPointF(0.15, 0.988), QPointF(0.5, 1)},
                {QPointF(-0.15, 0.988), QPointF(-0.5, 1)},   {QPointF(-0.17, 0.958), QPointF(-1, -0.3)},
                {QPointF(-0.155, 0.9), QPointF(-1, -0.2)}, {QPointF(-0.12, 0.7), QPointF(-1, -0.15)},
                {QPointF(-0.2, 0.6175), QPointF(-1, 0)},   {QPointF(-0.137, 0.4), QPointF(-1, 0)},
                {QPointF(-0.075, 0.22), QPointF(-1, -0.4)}, {QPointF(-0.045, 0.1), QPointF(-1, -0.3)},
                {QPointF(-0.025, 0.045), QPointF(-0.7, -0.7)}};
        break;
    case Scene::BackpackByWall:
        // Sixteen aims, starting over the loop and going clockwise: down the right side past the
        // pocket, along the base, out round the loose strap, and back up the left of the top.
        aims = {{QPointF(0.0, 0.017), QPointF(0, -1)},     {QPointF(0.084, 0.06), QPointF(1, -0.3)},
                {QPointF(0.23, 0.16), QPointF(0.7, -0.7)}, {QPointF(0.29, 0.25), QPointF(0.9, -0.45)},
                {QPointF(0.31, 0.4), QPointF(1, 0)},
                {QPointF(0.365, 0.74), QPointF(1, 0)},     {QPointF(0.29, 1.0), QPointF(0.6, 0.8)},
                {QPointF(0.0, 1.0), QPointF(0, 1)},        {QPointF(-0.4, 1.0), QPointF(-0.5, 1)},      {QPointF(-0.425, 0.96), QPointF(-1, 0.3)},
                {QPointF(-0.44, 0.8), QPointF(-1, 0)},     {QPointF(-0.43, 0.54), QPointF(-1, 0)},
                {QPointF(-0.376, 0.333), QPointF(-0.85, -0.5)}, {QPointF(-0.285, 0.18), QPointF(-0.7, -0.7)},
                {QPointF(-0.23, 0.16), QPointF(-0.7, -0.7)},
                {QPointF(-0.084, 0.06), QPointF(-1, -0.3)}};
        break;
    }
    QList<PhotoSteps::Click> landed;
    // Each click takes the next Off value: the first misses by 7 pixels, the second by 4. Each
    // list has at most 18 aims, so the modulo never wraps for these scenes.
    for (qsizetype index = 0; index < aims.size(); ++index)
        landed << aimed(aims[index].first, aims[index].second, Off[index % std::size(Off)]);
    return landed;
}

} // namespace Hand

inline QImage photo(QSize size, Scene scene, Noise noise, quint32 seed)
{
    // One generator serves the whole picture: the painter takes its draws first and the camera
    // continues from where it stopped.
    QRandomGenerator random(seed);
    QImage picture;
    switch (scene) {
    case Scene::SunflowerOnTable:
        picture = Painting::sunflowerScene(size, random);
        break;
    case Scene::ParrotOnStand:
        picture = Painting::parrotScene(size, random);
        break;
    case Scene::BackpackByWall:
        picture = Painting::backpackScene(size, random);
        break;
    }
    // The camera is applied last, so noise, vignette and JPEG loss lie over the whole scene.
    return Camera::taken(picture, noise, random);
}

inline QImage figureMask(QSize size, Scene scene)
{
    // The same figure path the painters mottle and shade with, so the mask matches the painted
    // figure pixel for pixel in place.
    return PictureMask::maskOf(Staging::figure(size, scene), size);
}

inline QPolygon roughOutline(QSize size, Scene scene)
{
    // The clicks are in figure units plus pixel offsets, and this placement is the one the photo
    // uses, so the outline lands around the photo's figure at any size.
    return PhotoSteps::clickedOutline(Hand::clicks(scene), Staging::placement(size, scene), size);
}

} // namespace OutsiderPictures
