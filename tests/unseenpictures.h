#pragma once

// Photo-like pictures of known figure for a last check of the creator's outline
// detection, made apart from figurepictures.h and heldoutpictures.h and kept
// out of sight while the detector is tuned on those. Other figures: a teapot
// seen from the side, spout up and its handle's hole open to the wall behind,
// and a cactus in a pot with two arms raised. Other places: high on the right,
// or a few pixels from the left side. Other scenes: a brick wall with the
// teapot's shadow on it, or the soft discs of lights out of focus over a dusky
// gradient. Another noise: grain in blocks of two by two pixels, then a round
// trip through JPEG. The figures' colours are not the scenes' own.

#include "figurepictures.h"
#include "photosteps.h"
#include "picturemask.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygon>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTransform>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace UnseenPictures {

enum class Scene { TeapotOnBricks, CactusInLights };
enum class Noise { Mild, Strong };

// The union of a figure's parts, drawn in units of about the figure's width.
// United at a thousand times that size: a union flattens curves into lines
// short enough to look round at the size it meets them, which at the unit's
// size makes a circle a polygon of a few sides.
inline QPainterPath unitedParts(const QList<QPainterPath> &parts)
{
    const QTransform enlarge = QTransform::fromScale(1000, 1000);
    QPainterPath whole;
    for (const QPainterPath &part : parts)
        whole = whole.united(enlarge.map(part));
    return enlarge.inverted().map(whole.simplified());
}

// The cactus's pot with its rim, painted apart from the plant.
inline QPainterPath unitPot()
{
    QPainterPath pot;
    pot.addPolygon(QPolygonF({{-0.26, 0.95}, {0.26, 0.95}, {0.2, 1.3}, {-0.2, 1.3}}));
    pot.closeSubpath();
    QPainterPath rim;
    rim.addRoundedRect(QRectF(-0.29, 0.9, 0.58, 0.09), 0.02, 0.02);
    return unitedParts({pot, rim});
}

// The figure in its own units, before it is placed on a picture.
inline QPainterPath unitFigure(Scene scene)
{
    const auto ellipse = [](QPointF centre, double rx, double ry) {
        QPainterPath part;
        part.addEllipse(centre, rx, ry);
        return part;
    };
    const auto rounded = [](QRectF rect, double radius) {
        QPainterPath part;
        part.addRoundedRect(rect, radius, radius);
        return part;
    };
    if (scene == Scene::CactusInLights) {
        return unitedParts({
            rounded({-0.11, 0, 0.22, 1.0}, 0.11),      // trunk
            rounded({-0.36, 0.52, 0.38, 0.09}, 0.045), // left arm, out
            rounded({-0.36, 0.25, 0.09, 0.36}, 0.045), // and up
            rounded({-0.02, 0.38, 0.36, 0.09}, 0.045), // right arm, out
            rounded({0.25, 0.12, 0.09, 0.35}, 0.045),  // and up
            unitPot(),
        });
    }
    QPainterPath spout;
    spout.addPolygon({{0.74, 0.72}, {0.88, 0.62}, {0.97, 0.45}, {1.05, 0.29}, {1.02, 0.2}, {0.95, 0.22},
                      {0.88, 0.38}, {0.82, 0.46}, {0.74, 0.46}});
    spout.closeSubpath();
    // The handle a ring, stroked at the size where its curve comes out round.
    // Its hole is kept to some three parts in a hundred of the teapot: an
    // outline is one polygon around the figure's outer edge, so a detector
    // fills such holes, and a larger one alone would keep it from the mark.
    QPainterPathStroker ring;
    ring.setWidth(100);
    const QPainterPath handle =
        QTransform::fromScale(0.001, 0.001).map(ring.createStroke(ellipse({140, 540}, 100, 125)));
    return unitedParts({
        ellipse({0.5, 0.55}, 0.3, 0.25),        // body
        rounded({0.36, 0.7, 0.28, 0.14}, 0.04), // foot
        ellipse({0.5, 0.31}, 0.17, 0.06),       // lid
        rounded({0.48, 0.19, 0.04, 0.1}, 0.01), // knob's stem
        ellipse({0.5, 0.2}, 0.05, 0.04),        // knob
        spout,
        handle,
    });
}

// From the figure's units to the picture's pixels: the teapot high on the
// right, the cactus low with its left arm four pixels from the picture's side.
inline QTransform placement(QSize size, Scene scene)
{
    const double w = size.width();
    const double h = size.height();
    const QRectF bounds = unitFigure(scene).boundingRect();
    QTransform place;
    if (scene == Scene::TeapotOnBricks) {
        const double scale = std::min(0.55 * w / bounds.width(), 0.5 * h / bounds.height());
        place.translate(0.95 * w - scale * bounds.right(), 0.08 * h - scale * bounds.top());
        place.scale(scale, scale);
    } else {
        const double scale = std::min(0.75 * w / bounds.width(), 0.88 * h / bounds.height());
        place.translate(4 - scale * bounds.left(), 0.94 * h - scale * bounds.bottom());
        place.scale(scale, scale);
    }
    return place;
}

inline QPainterPath figure(QSize size, Scene scene)
{
    return placement(size, scene).map(unitFigure(scene));
}

// The figure's pixels: 255 inside, 0 outside.
inline QImage figureMask(QSize size, Scene scene)
{
    return PictureMask::maskOf(figure(size, scene), size);
}

// Bricks of a course a tenth of the figure's unit high, each of its own tone,
// their top edges catching the light, in pale mortar, the wall lit from the
// upper left.
inline QImage brickWall(QSize size, double unit, QRandomGenerator &random)
{
    const int course = std::max(8, qRound(0.1 * unit));
    const int length = qRound(2.7 * course);
    const double mortar = std::max(1.5, 0.16 * course);
    const int rows = size.height() / course + 2;
    const int columns = size.width() / length + 2;
    struct Tone
    {
        double r, g, b;
    };
    std::vector<Tone> tones;
    for (int i = 0; i < rows * columns; ++i) {
        const double r = 140 + random.bounded(45.0) - (random.bounded(8) == 0 ? 45 : 0);
        tones.push_back({r, r * (0.4 + random.bounded(0.1)), r * (0.3 + random.bounded(0.06))});
    }
    QImage wall(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(wall.scanLine(y));
        const int row = y / course;
        const double down = y % course;
        for (int x = 0; x < size.width(); ++x) {
            const int shifted = x + (row % 2) * length / 2;
            const double along = shifted % length;
            const double light = 1.08 - 0.2 * (0.6 * x / size.width() + 0.4 * y / size.height());
            double r, g, b;
            if (down < mortar || along < mortar) {
                const double sand = 6 * std::sin(1.7 * x + 2.3 * y);
                r = 176 + sand;
                g = 170 + sand;
                b = 158 + sand;
            } else {
                const Tone &tone = tones[std::size_t(row * columns + shifted / length)];
                const double mottle = 1 + 0.07 * std::sin(0.9 * x + 2 * std::sin(0.5 * y)) * std::cos(0.7 * y);
                const double edge = down < mortar + 2 ? 1.12 : (down > course - 2 ? 0.85 : 1.0);
                r = tone.r * mottle * edge;
                g = tone.g * mottle * edge;
                b = tone.b * mottle * edge;
            }
            line[x] = qRgb(std::clamp(int(r * light), 0, 255), std::clamp(int(g * light), 0, 255),
                           std::clamp(int(b * light), 0, 255));
        }
    }
    return wall;
}

// Lights out of focus: soft discs with brighter rims, warm and cold, over a
// gradient from night blue at the top to dusky purple below.
inline QImage lightsOutOfFocus(QSize size, QRandomGenerator &random)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient dusk(0, 0, 0, size.height());
    dusk.setColorAt(0, QColor(24, 40, 78));
    dusk.setColorAt(1, QColor(88, 50, 104));
    painter.fillRect(picture.rect(), dusk);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    const QColor lights[] = {{235, 195, 110}, {140, 180, 235}, {215, 130, 180}, {200, 210, 235}};
    const int count = 18 + size.width() * size.height() / 4000;
    const double side = std::min(size.width(), size.height());
    for (int i = 0; i < count; ++i) {
        const QPointF centre(random.bounded(double(size.width())), random.bounded(double(size.height())));
        const double radius = side * (0.03 + random.bounded(0.08));
        QColor colour = lights[random.bounded(4)];
        const int strength = 70 + random.bounded(110);
        QRadialGradient disc(centre, radius);
        colour.setAlpha(strength * 2 / 3);
        disc.setColorAt(0, colour);
        colour.setAlpha(strength);
        disc.setColorAt(0.85, colour);
        colour.setAlpha(0);
        disc.setColorAt(1, colour);
        painter.setBrush(disc);
        painter.drawEllipse(centre, radius, radius);
    }
    return picture;
}

// Grain shared by each block of two by two pixels, as a sensor's demosaicing
// leaves it, mostly in brightness, a little in colour; then the picture saved
// and read again as a JPEG of the given quality.
inline QImage grainAndJpeg(const QImage &picture, double spread, int quality, QRandomGenerator &random)
{
    const auto gaussian = [&random] {
        return random.generateDouble() + random.generateDouble() + random.generateDouble() - 1.5;
    };
    QImage grainy = picture;
    for (int top = 0; top < grainy.height(); top += 2) {
        for (int left = 0; left < grainy.width(); left += 2) {
            const double brightness = 2 * spread * gaussian();
            const double red = 0.5 * spread * gaussian();
            const double blue = 0.5 * spread * gaussian();
            for (int y = top; y < std::min(top + 2, grainy.height()); ++y) {
                auto *line = reinterpret_cast<QRgb *>(grainy.scanLine(y));
                for (int x = left; x < std::min(left + 2, grainy.width()); ++x)
                    line[x] = qRgb(std::clamp(int(qRed(line[x]) + brightness + red), 0, 255),
                                   std::clamp(int(qGreen(line[x]) + brightness), 0, 255),
                                   std::clamp(int(qBlue(line[x]) + brightness + blue), 0, 255));
            }
        }
    }
    return PhotoSteps::storedAsJpeg(grainy, quality);
}

// The figure in front of its scene, rounded by a light from the upper left
// with a glint where it faces it.
inline QImage photo(QSize size, Scene scene, Noise noise = Noise::Mild, quint32 seed = 1887)
{
    QRandomGenerator random(seed);
    const QTransform place = placement(size, scene);
    const double unit = place.m11();
    const QImage covered = PictureMask::coverageOf(figure(size, scene), size);
    QImage picture = scene == Scene::TeapotOnBricks ? brickWall(size, unit, random) : lightsOutOfFocus(size, random);

    if (scene == Scene::TeapotOnBricks) {
        // The teapot's shadow falls on the wall below and to the right.
        const QPainterPath cast = figure(size, scene).translated(0.09 * unit, 0.07 * unit);
        const QImage shadow =
            FigurePictures::blurred(PictureMask::coverageOf(cast, size), std::max(2, qRound(0.04 * unit)));
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                const double dark = 1 - 0.5 * shadow.constScanLine(y)[x] / 255.0;
                line[x] = qRgb(int(qRed(line[x]) * dark), int(qGreen(line[x]) * dark), int(qBlue(line[x]) * dark));
            }
        }
    }

    // How far the figure bulges towards the viewer: its coverage blurred twice.
    const int bulge = std::max(3, qRound(0.1 * unit));
    const QImage height = FigurePictures::blurred(FigurePictures::blurred(covered, bulge), bulge);
    const QImage pot = scene == Scene::CactusInLights ? PictureMask::coverageOf(place.map(unitPot()), size) : QImage();
    QImage spines(size, QImage::Format_Grayscale8);
    spines.fill(0);
    if (scene == Scene::CactusInLights) {
        const QRectF box = place.mapRect(unitFigure(scene).boundingRect());
        for (int i = 0; i < int(box.width() * box.height() / 60); ++i)
            spines.setPixel(int(box.left() + random.bounded(box.width())) % size.width(),
                            int(box.top() + random.bounded(box.height())) % size.height(), 255);
    }
    const QTransform toUnit = place.inverted();
    const double lx = -0.45, ly = -0.55, lz = 0.7;
    const double lightLength = std::hypot(lx, ly, lz);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int amount = covered.constScanLine(y)[x];
            if (amount == 0)
                continue;
            const auto heightAt = [&](int hx, int hy) {
                return height.constScanLine(std::clamp(hy, 0, size.height() - 1))[std::clamp(hx, 0, size.width() - 1)] *
                       bulge / 255.0;
            };
            const double nx = -2 * (heightAt(x + 1, y) - heightAt(x - 1, y));
            const double ny = -2 * (heightAt(x, y + 1) - heightAt(x, y - 1));
            const double normalLength = std::hypot(nx, ny, 1.0);
            const double facing = (nx * lx + ny * ly + lz) / (normalLength * lightLength);
            const double diffuse = 0.3 + 0.85 * std::max(0.0, facing);
            const double glint = std::pow(std::max(0.0, facing), 40);
            const QPointF at = toUnit.map(QPointF(x + 0.5, y + 0.5));
            double r, g, b;
            if (scene == Scene::TeapotOnBricks) {
                const bool band = at.y() > 0.6 && at.y() < 0.64 && at.x() > 0.21 && at.x() < 0.76;
                const bool seam = std::abs(at.y() - 0.345) < 0.008 && std::abs(at.x() - 0.5) < 0.16;
                r = band ? 215 : (seam ? 15 : 35);
                g = band ? 170 : (seam ? 25 : 70);
                b = band ? 60 : (seam ? 70 : 165);
            } else if (pot.constScanLine(y)[x] > 127) {
                const double rim = at.y() < 0.99 ? 1.12 : 1.0;
                r = 178 * rim;
                g = 92 * rim;
                b = 54 * rim;
            } else if (spines.constScanLine(y)[x]) {
                r = 228;
                g = 222;
                b = 170;
            } else {
                const double rib = 0.85 + 0.15 * std::cos(2 * std::numbers::pi * at.x() / 0.035);
                r = 62 * rib;
                g = 128 * rib;
                b = 58 * rib;
            }
            const double shine = 200 * glint;
            const double mix = amount / 255.0;
            const auto blend = [mix](double front, int back) {
                return std::clamp(int(mix * front + (1 - mix) * back), 0, 255);
            };
            line[x] = qRgb(blend(r * diffuse + shine, qRed(line[x])), blend(g * diffuse + shine, qGreen(line[x])),
                           blend(b * diffuse + shine, qBlue(line[x])));
        }
    }
    return noise == Noise::Mild ? grainAndJpeg(picture, 5, 85, random) : grainAndJpeg(picture, 14, 72, random);
}

// Clicks around the figure as a hurried user makes them: a few pixels off its
// edge, by more or less, across the handle's hole, under the spout and between
// the cactus's arms and its trunk, and no further out than the picture.
inline QPolygon roughOutline(QSize size, Scene scene)
{
    // Where the hand aims, on or just off the edge, going round the figure.
    const QPolygonF teapot({{0.45, 0.155}, {0.55, 0.155}, {0.67, 0.27}, {0.95, 0.21}, {1.02, 0.195}, {1.055, 0.29},
                            {0.88, 0.63}, {0.74, 0.72}, {0.65, 0.845}, {0.35, 0.845}, {0.14, 0.715}, {0.034, 0.664},
                            {-0.01, 0.54}, {0.034, 0.416}, {0.14, 0.365}, {0.33, 0.29}});
    const QPolygonF cactus({{-0.08, -0.005}, {0.0, -0.01}, {0.08, -0.005}, {0.115, 0.1}, {0.25, 0.115}, {0.345, 0.12},
                            {0.345, 0.47}, {0.295, 0.9}, {0.295, 0.99}, {0.205, 1.305}, {-0.205, 1.305},
                            {-0.295, 0.99}, {-0.295, 0.9}, {-0.365, 0.61}, {-0.365, 0.25}, {-0.27, 0.245},
                            {-0.115, 0.1}});
    const QPolygonF edge = placement(size, scene).map(scene == Scene::TeapotOnBricks ? teapot : cactus);
    // Each aim a little further out, away from its neighbours, so that none lies on the figure.
    QPolygonF aims;
    for (qsizetype i = 0; i < edge.size(); ++i) {
        const QPointF before = edge[(i + edge.size() - 1) % edge.size()];
        const QPointF after = edge[(i + 1) % edge.size()];
        const QPointF across = after - before;
        aims << edge[i] + 6 * QPointF(across.y(), -across.x()) / std::hypot(across.x(), across.y());
    }
    const QImage mask = figureMask(size, scene);
    // Where each click falls: that far from the figure's nearest pixel, on the aim's side of it.
    const double slack[] = {4, 6, 3, 5, 8, 4, 7};
    QPolygon clicks;
    for (qsizetype i = 0; i < aims.size(); ++i) {
        const QPointF aim = aims[i];
        QPointF nearest;
        double distance = std::numeric_limits<double>::max();
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (mask.constScanLine(y)[x] && std::hypot(x + 0.5 - aim.x(), y + 0.5 - aim.y()) < distance) {
                    nearest = QPointF(x + 0.5, y + 0.5);
                    distance = std::hypot(x + 0.5 - aim.x(), y + 0.5 - aim.y());
                }
        const QPointF click = nearest + (aim - nearest) * (slack[i % std::size(slack)] / std::max(distance, 0.5));
        clicks << QPoint(std::clamp(qRound(click.x()), 0, size.width() - 1),
                         std::clamp(qRound(click.y()), 0, size.height() - 1));
    }
    return clicks;
}

} // namespace UnseenPictures
