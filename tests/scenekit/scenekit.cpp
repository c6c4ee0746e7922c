/*
 * Builds test pictures of one figure over a background, together with the figure's exact mask, a
 * rough outline of clicks around it, and scores for comparing a found shape against that mask.
 * fromSeed draws every setting of a Recipe from one seed. make turns a Recipe into a Scene in this
 * order: shape path placed in its box, hard mask, rough clicks, coverage weights, then either an
 * alpha cut-out or a composite over background, shadow and box followed by camera effects. The
 * recipe's seed starts both a QRandomGenerator and a cv::RNG, so the same recipe gives the same
 * picture, but reordering any random draw changes every later value. intersectionOverUnion treats
 * pixel values of 128 or more as inside.
 */
#include "scenekit.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTransform>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>

namespace SceneKit {

namespace {

// Closes the outline so the last point joins the first even when the caller lists only the
// corners.
QPainterPath polygon(const QPolygonF &points)
{
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

// A line drawn with a pen this wide, as a filled shape.
QPainterPath stroke(const QPainterPath &line, double width)
{
    // Round caps extend each end by half the width, so a stroked limb overlaps the part it starts
    // from and the union joins them.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line);
}

QPainterPath line(QPointF from, QPointF to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

// The parts as one shape, joined where they overlap. Each figure is drawn in the
// unit square and placed in its box by figurePath().
QPainterPath united(const QList<QPainterPath> &parts)
{
    // Joining the parts one union at a time merges overlaps into one outline, where adding them as
    // subpaths would let the odd-even fill cancel the overlapping areas.
    QPainterPath whole;
    for (const QPainterPath &part : parts)
        whole = whole.united(part);
    return whole;
}

QPainterPath person()
{
    // Drawn where it stands in a picture of unit size, then fitted to the box.
    QPainterPath head, neck, body;
    // The arms reach x 0.25 and 0.75, and the figure runs from the head's top at y 0.10 down to
    // the feet at 0.88; the fit below maps that span onto the unit square.
    head.addEllipse(QPointF(0.5, 0.19), 0.07, 0.09);
    neck.addRect(QRectF(0.46, 0.25, 0.08, 0.08));
    body.addRoundedRect(QRectF(0.38, 0.3, 0.24, 0.36), 0.04, 0.04);
    const QPainterPath whole = united({head, neck, body,
                                       polygon({{0.39, 0.31}, {0.25, 0.58}, {0.29, 0.6}, {0.41, 0.42}}),
                                       polygon({{0.61, 0.31}, {0.75, 0.58}, {0.71, 0.6}, {0.59, 0.42}}),
                                       polygon({{0.4, 0.6}, {0.33, 0.88}, {0.41, 0.88}, {0.49, 0.6}}),
                                       polygon({{0.51, 0.6}, {0.59, 0.88}, {0.67, 0.88}, {0.6, 0.6}})});
    QTransform fit;
    fit.scale(1 / 0.5, 1 / 0.78);
    // Qt applies the later translate to a point first, so x maps to (x - 0.25) * 2; for example, x
    // 0.75 becomes 1.0 and foot y 0.88 becomes (0.88 - 0.1) / 0.78 = 1.0.
    fit.translate(-0.25, -0.1);
    return fit.map(whole);
}

// Drawn straight into the unit square: tail tip at x 0, muzzle end at x 1.0, ear tip at y 0 and
// feet at y 1.0, so no fitting is needed.
QPainterPath dog()
{
    QPainterPath body, head, muzzle;
    body.addEllipse(QPointF(0.45, 0.45), 0.33, 0.17);
    head.addEllipse(QPointF(0.86, 0.16), 0.1, 0.1);
    muzzle.addRect(QRectF(0.88, 0.13, 0.12, 0.1));
    return united({body, head, muzzle,
                   polygon({{0.68, 0.36}, {0.8, 0.12}, {0.92, 0.2}, {0.8, 0.47}}),   // neck
                   polygon({{0.79, 0.1}, {0.82, 0.0}, {0.88, 0.08}}),                // ear
                   polygon({{0.15, 0.38}, {0.0, 0.12}, {0.04, 0.09}, {0.19, 0.32}}), // tail
                   polygon({{0.17, 0.5}, {0.24, 0.5}, {0.23, 1.0}, {0.17, 1.0}}),    // legs
                   polygon({{0.31, 0.55}, {0.37, 0.55}, {0.38, 1.0}, {0.32, 1.0}}),
                   polygon({{0.58, 0.55}, {0.64, 0.55}, {0.63, 1.0}, {0.57, 1.0}}),
                   polygon({{0.71, 0.5}, {0.77, 0.5}, {0.78, 1.0}, {0.72, 1.0}})});
}

QPainterPath robot()
{
    QPainterPath body, head, leftLeg, rightLeg, knobs;
    body.addRoundedRect(QRectF(0.3, 0.3, 0.4, 0.36), 0.03, 0.03);
    head.addRect(QRectF(0.38, 0.1, 0.24, 0.17));
    leftLeg.addRect(QRectF(0.35, 0.64, 0.1, 0.36));
    rightLeg.addRect(QRectF(0.55, 0.64, 0.1, 0.36));
    knobs.addEllipse(QPointF(0.4, 0.02), 0.025, 0.02);
    knobs.addEllipse(QPointF(0.6, 0.02), 0.025, 0.02);
    // The neck runs from y 0.25 to 0.32, crossing the head's bottom at 0.27 and the body's top at
    // 0.3, so head and body become one piece.
    const QPainterPath neck = stroke(line({0.5, 0.25}, {0.5, 0.32}), 0.06);
    // Each antenna starts inside the head at y 0.12 and ends at a knob's centre.
    const QPainterPath antennae = stroke(line({0.45, 0.12}, {0.4, 0.02}), 0.015).united(
        stroke(line({0.55, 0.12}, {0.6, 0.02}), 0.015));
    QPainterPath arms = stroke(line({0.31, 0.34}, {0.12, 0.6}), 0.03).united(
        stroke(line({0.69, 0.34}, {0.88, 0.6}), 0.03));
    // Each arm ends at x 0.12 or 0.88, y 0.6, where two short strokes splay 0.05 to either side as
    // a hand.
    for (const double x : {0.12, 0.88})
        arms = arms.united(stroke(line({x, 0.6}, {x - 0.05, 0.7}), 0.02))
                   .united(stroke(line({x, 0.6}, {x + 0.05, 0.7}), 0.02));
    return united({body, head, leftLeg, rightLeg, knobs, neck, antennae, arms});
}

QPainterPath ring()
{
    QPainterPath outer, inner;
    outer.addEllipse(QRectF(0, 0.1, 1, 0.9));
    inner.addEllipse(QRectF(0.25, 0.33, 0.5, 0.44));
    QPainterPath stone;
    stone.addEllipse(QRectF(0.4, 0, 0.2, 0.16));
    // The hole left by subtracting the inner ellipse means this figure's mask is not filled in its
    // middle; the stone spans y 0 to 0.16 and overlaps the band, which begins at y 0.1.
    return outer.subtracted(inner).united(stone);
}

QPainterPath jug()
{
    QPainterPath body;
    body.moveTo(0.3, 0.18);
    body.lineTo(0.56, 0.18);
    body.cubicTo(0.56, 0.35, 0.8, 0.45, 0.76, 0.75);
    body.cubicTo(0.74, 0.92, 0.66, 1.0, 0.6, 1.0);
    body.lineTo(0.26, 1.0);
    body.cubicTo(0.2, 1.0, 0.12, 0.92, 0.1, 0.75);
    // Closing with the mirror of the right side's curves makes the body symmetric about x 0.43.
    body.cubicTo(0.06, 0.45, 0.3, 0.35, 0.3, 0.18);
    body.closeSubpath();
    QPainterPath lip;
    lip.addRoundedRect(QRectF(0.26, 0.1, 0.34, 0.1), 0.03, 0.03);
    QPainterPath handle;
    handle.addEllipse(QRectF(0.6, 0.22, 0.34, 0.45));
    // Stroking the closed ellipse gives a loop 0.08 wide with an open middle, which serves as the
    // handle; the polygon is a spout leaning out to x 0.
    return united({body, lip, stroke(handle, 0.08), polygon({{0.28, 0.12}, {0.0, 0.02}, {0.05, 0.14}, {0.3, 0.24}})});
}

QPainterPath wheel()
{
    QPainterPath rim, opening, hub;
    rim.addEllipse(QPointF(0.5, 0.5), 0.5, 0.5);
    opening.addEllipse(QPointF(0.5, 0.5), 0.42, 0.42);
    hub.addEllipse(QPointF(0.5, 0.5), 0.09, 0.09);
    QList<QPainterPath> parts{rim.subtracted(opening), hub};
    // Each spoke is 0.45 long from the centre and so ends inside the rim band (radius 0.42 to
    // 0.5), joining hub and rim into one shape.
    constexpr int Spokes = 6;
    for (int spoke = 0; spoke < Spokes; ++spoke) {
        // Angle 90 points up in Qt's polar convention, so the first spoke runs from the centre to
        // (0.5, 0.05), and each further one turns by 60 degrees.
        const QLineF along = QLineF::fromPolar(0.45, 90.0 + 360.0 * spoke / Spokes).translated(0.5, 0.5);
        parts << stroke(line(along.p1(), along.p2()), 0.04);
    }
    return united(parts);
}

QPainterPath dogAndBall()
{
    QTransform smaller;
    // Squeezing the dog to 80% width leaves it between x 0 and 0.8, while the ball spans 0.81 to
    // 0.99, so the figure is two separate pieces.
    smaller.scale(0.8, 1);
    QPainterPath ball;
    ball.addEllipse(QPointF(0.9, 0.89), 0.09, 0.1);
    return smaller.map(dog()).united(ball);
}

QColor mixed(const QColor &a, const QColor &b, double t)
{
    // Linear mix per channel: t 0 gives a, t 1 gives b, t 0.5 the midpoint; alpha is not carried
    // over.
    return QColor::fromRgbF(float(a.redF() + t * (b.redF() - a.redF())), float(a.greenF() + t * (b.greenF() - a.greenF())),
                            float(a.blueF() + t * (b.blueF() - a.blueF())));
}

QColor anyColour(QRandomGenerator &random)
{
    // Hue can be anything, but saturation is kept within 0.25 to 0.9 and value within 0.3 to 0.9,
    // ruling out greys and the extremes; each call draws three numbers in a fixed order.
    return QColor::fromHsvF(float(random.generateDouble()), float(0.25 + 0.65 * random.generateDouble()),
                            float(0.3 + 0.6 * random.generateDouble()));
}

// A picture's pixels as OpenCV sees them, without copying.
cv::Mat pixelsOf(QImage &image)
{
    // The Mat shares the image's buffer and row stride, so writes through it change the image;
    // bits() detaches a shared image first, and the image must be a 4-byte-per-pixel format.
    return cv::Mat(image.height(), image.width(), CV_8UC4, image.bits(), std::size_t(image.bytesPerLine()));
}

// Soft blotches of two colours: smoothed noise, its scale a fortieth of the picture's.
void paintTexture(QImage &picture, const QColor &far, const QColor &near, cv::RNG &random)
{
    // For 480x360, cell is 12; the coarse grid is 32 rows by 42 columns, which resizes to 384x504,
    // and the extra two cells make the field at least as large as the picture after integer
    // division.
    const int cell = std::max(4, std::max(picture.width(), picture.height()) / 40);
    cv::Mat coarse(picture.height() / cell + 2, picture.width() / cell + 2, CV_32F);
    // Mean 0.5 with spread 0.3 puts most values inside the 0 to 1 range used as the mix weight
    // below; the rest are clamped.
    random.fill(coarse, cv::RNG::NORMAL, 0.5, 0.3);
    cv::Mat field;
    cv::resize(coarse, field, cv::Size(coarse.cols * cell, coarse.rows * cell), 0, 0, cv::INTER_CUBIC);
    for (int y = 0; y < picture.height(); ++y) {
        // Format_RGB32 stores one QRgb per pixel, so a scanline can be written as QRgb values.
        auto *out = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            out[x] = mixed(far, near, std::clamp(double(field.at<float>(y, x)), 0.0, 1.0)).rgb();
    }
}

// The scene behind the figure, filling the picture.
QImage background(const Recipe &recipe, QRandomGenerator &random, cv::RNG &noise)
{
    QImage picture(recipe.size, QImage::Format_RGB32);
    const QRectF all(QPointF(0, 0), QSizeF(recipe.size));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const auto gradient = [&] {
        const double angle = random.bounded(360.0);
        // A length of width plus height is at least the diagonal, so at any angle the whole
        // picture lies between the ramp's ends.
        QLineF direction = QLineF::fromPolar(all.width() + all.height(), angle);
        direction.translate(all.center() - direction.center());
        QLinearGradient fill(direction.p1(), direction.p2());
        fill.setColorAt(0, recipe.far);
        fill.setColorAt(1, recipe.near);
        painter.fillRect(all, fill);
    };
    switch (recipe.background) {
    case Background::Flat:
        painter.fillRect(all, recipe.far);
        break;
    case Background::Gradient:
        gradient();
        break;
    case Background::Textured:
        // The painter must be ended before paintTexture writes the pixels directly.
        painter.end();
        paintTexture(picture, recipe.far, recipe.near, noise);
        break;
    case Background::Cluttered:
    case Background::SharedColours: {
        // Shared colours reuse the figure's own upper and lower colours in the clutter; only the
        // cluttered case calls anyColour, and those extra draws shift all later numbers from
        // random.
        const std::array<QColor, 4> colours = recipe.background == Background::SharedColours
                                                  ? std::array{recipe.far, recipe.near, recipe.upper, recipe.lower}
                                                  : std::array{recipe.far, recipe.near, anyColour(random),
                                                               anyColour(random)};
        gradient();
        // The floor starts between 70% and 85% down the picture.
        const double floor = (0.7 + random.bounded(0.15)) * all.height();
        painter.fillRect(QRectF(0, floor, all.width(), all.height() - floor), colours[1].darker(115));
        for (int i = 0; i < 10; ++i) {
            // Left edges range from -10% to 90% of the width, so some things run off the left
            // side; tops lie in the upper 60%.
            const QRectF thing(random.bounded(1.0) * all.width() - 0.1 * all.width(), random.bounded(0.6) * all.height(),
                               (0.08 + random.bounded(0.22)) * all.width(), (0.08 + random.bounded(0.3)) * all.height());
            // A factor below 100 makes lighter() darken, so the shade ranges from 80 to 129
            // percent.
            painter.setBrush(colours[std::size_t(random.bounded(4))].lighter(80 + random.bounded(50)));
            if (i % 3 == 2)
                painter.drawEllipse(thing);
            else
                painter.drawRect(thing);
        }
        break;
    }
    }
    return picture;
}

// The figure's colours over the whole picture, lit from the left; the
// composition takes only its part under the figure.
QImage figureLayer(const Recipe &recipe, const QRectF &box)
{
    QImage layer(recipe.size, QImage::Format_RGB32);
    QPainter painter(&layer);
    // The colour changes from upper to lower 60% of the way down the box; the layer still covers
    // the whole picture.
    const double split = box.top() + 0.6 * box.height();
    const auto paint = [&](const QRectF &part, const QColor &colour) {
        QLinearGradient light(box.topLeft(), box.topRight());
        // sideLight 0.4 makes the left side lighter(140) and the right side darker(140); outside
        // the box, the gradient keeps its end colours.
        light.setColorAt(0, colour.lighter(100 + int(100 * recipe.sideLight)));
        light.setColorAt(1, colour.darker(100 + int(100 * recipe.sideLight)));
        painter.fillRect(part, light);
    };
    paint(QRectF(0, 0, recipe.size.width(), split), recipe.upper);
    paint(QRectF(0, split, recipe.size.width(), recipe.size.height() - split), recipe.lower);
    return layer;
}

// A shadow on the ground beside the figure's foot, darkest nearest it.
void castShadow(QImage &picture, const QRectF &box)
{
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    // The ellipse starts 30% into the box and reaches 1.2 box widths right, around the bottom
    // tenth of the box.
    const QRectF ground(box.left() + 0.3 * box.width(), box.bottom() - 0.1 * box.height(), 1.2 * box.width(),
                        0.18 * box.height());
    // The radius is 0.6 of the width, beyond the ellipse's half-width, so the shade is still
    // faintly visible at the ellipse's left and right ends.
    QRadialGradient shade(ground.center(), 0.6 * ground.width());
    shade.setColorAt(0, QColor(0, 0, 0, 130));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setBrush(shade);
    painter.drawEllipse(ground);
}

// A box standing against the figure's side, a little behind it, at three
// quarters of its height: to its right where there is room, else to its left.
// It is in a dark shade of the figure's lower colour, unlike most scenes.
void boxBeside(QImage &picture, const QImage &figure, const QColor &lower, const QRectF &box)
{
    // Samples the row three quarters down the box, kept inside the mask, and finds the leftmost
    // and rightmost figure pixels on it; on an empty row nothing is drawn.
    const int y = std::clamp(int(box.top() + 0.75 * box.height()), 0, figure.height() - 1);
    const uchar *line = figure.constScanLine(y);
    int left = figure.width();
    int right = -1;
    for (int x = 0; x < figure.width(); ++x) {
        if (line[x] >= 128) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (right < 0)
        return;
    const QSizeF size(0.3 * box.width(), 0.3 * box.height());
    // The box overlaps the figure by 3 pixels; for example, with right 400, box width 60 and
    // picture width 600, 460 is below 600, so x is 397. make draws this before blending, so the
    // figure covers the overlap.
    const double x = right + size.width() < figure.width() ? right - 3 : left + 3 - size.width();
    QPainter painter(&picture);
    painter.fillRect(QRectF(QPointF(x, y - size.height() / 2), size), lower.darker(200));
}

// What the camera does to the scene: lens blur, sensor grain, then its JPEG.
void photograph(QImage &picture, const Camera &camera, cv::RNG &random)
{
    cv::Mat colours;
    // Drops alpha so blur and grain work on three channels.
    cv::cvtColor(pixelsOf(picture), colours, cv::COLOR_BGRA2BGR);
    if (camera.blur > 0)
        cv::GaussianBlur(colours, colours, cv::Size(), camera.blur);
    if (camera.grain > 0) {
        // Signed 16-bit noise can be negative; adding with an 8-bit result saturates each channel
        // to the range 0 to 255.
        cv::Mat grain(colours.size(), CV_16SC3);
        random.fill(grain, cv::RNG::NORMAL, 0, camera.grain);
        cv::add(colours, grain, colours, cv::noArray(), CV_8UC3);
    }
    // The destination already has the matching size and type, so the converted pixels land in the
    // picture's own buffer.
    cv::cvtColor(colours, pixelsOf(picture), cv::COLOR_BGR2BGRA);
    // A quality of 0 means no JPEG; otherwise the picture is encoded and decoded in memory, and
    // converted back because the decoded format may differ.
    if (camera.jpegQuality > 0) {
        QBuffer stored;
        stored.open(QIODevice::WriteOnly);
        picture.save(&stored, "JPG", camera.jpegQuality);
        picture.loadFromData(stored.data(), "JPG");
        picture = picture.convertToFormat(QImage::Format_RGB32);
    }
}

// A cut-out's opacity fading across its edge over about softness pixels, half
// way exactly between the figure's pixels and the rest, so that thin parts stay
// at least half opaque as an artist's soft brush leaves them.
cv::Mat fadedEdge(const QImage &figure, double softness)
{
    // Expects a hard 0/255 Grayscale8 mask like maskOf's.
    const cv::Mat inside(figure.height(), figure.width(), CV_8UC1, const_cast<uchar *>(figure.constBits()),
                         std::size_t(figure.bytesPerLine()));
    cv::Mat toOutside, toInside;
    // toOutside gives each figure pixel its distance to the nearest outside pixel, and toInside
    // gives each outside pixel its distance to the figure.
    cv::distanceTransform(inside, toOutside, cv::DIST_L2, cv::DIST_MASK_PRECISE);
    cv::distanceTransform(255 - inside, toInside, cv::DIST_L2, cv::DIST_MASK_PRECISE);
    // With softness 2, a figure pixel on the edge (distance 1) gets 0.75, one two pixels in gets
    // 1.0, and an outside neighbour gets 0.25; figure pixels never fall to 0.5 or below.
    cv::Mat opacity = 0.5 + (toOutside - toInside) / (2 * softness);
    return cv::min(cv::max(opacity, 0.0), 1.0);
}

// Clicks around the figure: across the gaps between its parts, some pixels
// off its edge, each a pixel or two off where it was aimed.
QPolygon roughClicks(const QImage &figure, QRandomGenerator &random)
{
    // The copy lets bits() be used without touching the caller's const image.
    QImage mask = figure;
    const cv::Mat pixels(mask.height(), mask.width(), CV_8UC1, mask.bits(), std::size_t(mask.bytesPerLine()));
    cv::Rect bounds = cv::boundingRect(pixels);
    // For bounds of 200x300, reach is 33 and margin is 8, so the polygon tolerance is 4.8.
    const int reach = std::max(3, std::min(bounds.width, bounds.height) / 6);
    const int margin = std::max(3, std::min(bounds.width, bounds.height) / 25);
    cv::Mat covered;
    const auto disc = [](int radius) {
        return cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * radius + 1, 2 * radius + 1));
    };
    // Padding by reach keeps the closing from being cut off at the image border.
    cv::copyMakeBorder(pixels, covered, reach, reach, reach, reach, cv::BORDER_CONSTANT, 0);
    // Closing with a disc of radius reach bridges gaps between parts up to about that size, so the
    // outline runs across them instead of into them.
    cv::morphologyEx(covered, covered, cv::MORPH_CLOSE, disc(reach));
    cv::dilate(covered, covered, disc(margin));
    std::vector<std::vector<cv::Point>> edges;
    cv::findContours(covered, edges, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
    // An empty mask has no contour, and the result is an empty polygon.
    if (edges.empty())
        return {};
    const auto largest = std::max_element(edges.begin(), edges.end(), [](const auto &a, const auto &b) {
        return cv::contourArea(a) < cv::contourArea(b);
    });
    std::vector<cv::Point> clicks;
    cv::approxPolyDP(*largest, clicks, 0.6 * margin, true);
    QPolygon outline;
    for (const cv::Point &click : clicks)
        outline << QPoint(std::clamp(click.x - reach + random.bounded(-2, 3), 0, figure.width() - 1),
                          std::clamp(click.y - reach + random.bounded(-2, 3), 0, figure.height() - 1));
    return outline;
}

} // namespace

QPainterPath figurePath(Figure figure, const QRectF &box)
{
    QPainterPath unit;
    switch (figure) {
    case Figure::Person:
        unit = person();
        break;
    case Figure::Dog:
        unit = dog();
        break;
    case Figure::Robot:
        unit = robot();
        break;
    case Figure::Ring:
        unit = ring();
        break;
    case Figure::Jug:
        unit = jug();
        break;
    case Figure::Wheel:
        unit = wheel();
        break;
    case Figure::DogAndBall:
        unit = dogAndBall();
        break;
    }
    // Qt applies the scale first: a unit point p lands at box.topLeft() + p * box.size(), so (1,
    // 1) becomes the box's bottom-right.
    QTransform place;
    place.translate(box.left(), box.top());
    place.scale(box.width(), box.height());
    return place.map(unit);
}

// Without antialiasing every pixel is exactly 0 or 255, which fadedEdge and the 128 thresholds
// rely on.
QImage maskOf(const QPainterPath &path, QSize size)
{
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(path);
    return mask;
}

Recipe fromSeed(quint32 seed)
{
    // Every field is drawn from this one generator in a fixed order, so adding or moving a draw
    // changes the scenes of all existing seeds.
    QRandomGenerator random(seed);
    const auto between = [&random](double low, double high) { return low + (high - low) * random.generateDouble(); };
    static constexpr std::array sizes{QSize(245, 328), QSize(480, 360), QSize(580, 400), QSize(245, 948)};
    Recipe recipe;
    recipe.seed = seed;
    recipe.size = sizes[std::size_t(random.bounded(int(sizes.size())))];
    recipe.figure = Figure(random.bounded(SeededFigures));
    recipe.background = Background(random.bounded(5));
    const double width = between(0.35, 0.6);
    const double height = between(0.45, 0.8);
    // A width of 0.5 gives a left edge between 0.06 and 0.44, keeping the box at least 6% inside
    // every side.
    recipe.place = QRectF(between(0.06, 0.94 - width), between(0.06, 0.94 - height), width, height);
    recipe.upper = anyColour(random);
    // Half the recipes have a single colour for the whole figure.
    recipe.lower = random.bounded(2) ? anyColour(random) : recipe.upper;
    recipe.far = anyColour(random);
    recipe.near = anyColour(random);
    recipe.sideLight = between(0, 0.4);
    recipe.shadow = random.bounded(3) == 0;
    // One recipe in six is a cut-out, and make ignores background, shadow and camera for those.
    recipe.cutOut = random.bounded(6) == 0;
    recipe.softness = between(0, 4);
    recipe.camera.blur = between(0, 1.5);
    recipe.camera.grain = between(0, 16);
    // Half the recipes skip JPEG; the others get a quality of 50 to 94.
    recipe.camera.jpegQuality = random.bounded(2) ? random.bounded(50, 95) : 0;
    return recipe;
}

Recipe fromSeed(quint32 seed, Figure figure)
{
    // All draws match the seed's own recipe; only the figure is replaced.
    Recipe recipe = fromSeed(seed);
    recipe.figure = figure;
    return recipe;
}

Recipe cutOutPerson(QSize size, double softness)
{
    // Fields not set here keep Recipe's defaults.
    Recipe recipe;
    recipe.size = size;
    recipe.upper = QColor(200, 70, 40);
    recipe.lower = QColor(100, 140, 40);
    recipe.cutOut = true;
    recipe.softness = softness;
    return recipe;
}

Recipe personOnLeaves(QSize size, quint32 seed, double grain)
{
    Recipe recipe;
    recipe.size = size;
    recipe.upper = QColor(180, 50, 70);
    recipe.lower = QColor(60, 50, 180);
    recipe.far = QColor(60, 85, 40);
    recipe.near = QColor(120, 175, 80);
    recipe.camera.grain = grain;
    recipe.seed = seed;
    return recipe;
}

Scene make(const Recipe &recipe)
{
    // Both generators start from the same seed; random serves the clicks and background, while
    // noise serves the texture and camera grain.
    QRandomGenerator random(recipe.seed);
    cv::RNG noise(recipe.seed);
    const QRectF box(recipe.place.x() * recipe.size.width(), recipe.place.y() * recipe.size.height(),
                     recipe.place.width() * recipe.size.width(), recipe.place.height() * recipe.size.height());
    const QPainterPath path = figurePath(recipe.figure, box);
    Scene scene;
    scene.figure = maskOf(path, recipe.size);
    // Drawn before the background, so the clicks do not depend on which background the recipe
    // uses.
    scene.rough = roughClicks(scene.figure, random);

    // How much of each pixel the figure covers: its edge anti-aliased, or for
    // a cut-out faded as the recipe says.
    QImage coverage(recipe.size, QImage::Format_Grayscale8);
    coverage.fill(0);
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(path);
    painter.end();
    cv::Mat weight;
    const cv::Mat covered(coverage.height(), coverage.width(), CV_8UC1, coverage.bits(),
                          std::size_t(coverage.bytesPerLine()));
    covered.convertTo(weight, CV_32F, 1.0 / 255);
    // A cut-out with softness 0 keeps the antialiased edge.
    if (recipe.cutOut && recipe.softness > 0)
        weight = fadedEdge(scene.figure, recipe.softness);

    QImage layer = figureLayer(recipe, box);
    if (recipe.cutOut) {
        scene.picture = layer.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < scene.picture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(scene.picture.scanLine(y));
            for (int x = 0; x < scene.picture.width(); ++x)
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qRound(255 * weight.at<float>(y, x)));
        }
        return scene;
    }
    QImage picture = background(recipe, random, noise);
    // Shadow and box are painted into the background before blending, so the figure is drawn over
    // them.
    if (recipe.shadow)
        castShadow(picture, box);
    if (recipe.boxBeside)
        boxBeside(picture, scene.figure, recipe.lower, box);
    const cv::Mat rest = 1.0 - weight;
    // Each pixel becomes layer * weight + background * (1 - weight).
    cv::blendLinear(pixelsOf(layer), pixelsOf(picture), weight, rest, pixelsOf(picture));
    // The camera acts after compositing, so blur and JPEG also soften the figure's edge into the
    // background.
    photograph(picture, recipe.camera, noise);
    scene.picture = picture;
    return scene;
}

QString figureName(Figure figure)
{
    // The order must match Figure's enumerators, since the enum value is used as the index.
    static constexpr std::array figures{"person", "dog", "robot", "ring", "jug", "wheel", "dog and ball"};
    return QLatin1String(figures[std::size_t(figure)]);
}

QString describe(const Recipe &recipe)
{
    static constexpr std::array backgrounds{"flat", "gradient", "textured", "cluttered", "shared colours"};
    QString text = QStringLiteral("%1 %2x%3").arg(figureName(recipe.figure))
                       .arg(recipe.size.width())
                       .arg(recipe.size.height());
    // Cut-outs return early because make never uses their background, shadow or camera.
    if (recipe.cutOut)
        return text + QStringLiteral(", cut-out, edge %1 px").arg(recipe.softness, 0, 'f', 1);
    text += QStringLiteral(", %1").arg(QLatin1String(backgrounds[std::size_t(recipe.background)]));
    if (recipe.shadow)
        text += QStringLiteral(", shadow");
    if (recipe.boxBeside)
        text += QStringLiteral(", box beside");
    text += QStringLiteral(", blur %1, grain %2").arg(recipe.camera.blur, 0, 'f', 1).arg(recipe.camera.grain, 0, 'f', 0);
    if (recipe.camera.jpegQuality > 0)
        text += QStringLiteral(", JPEG %1").arg(recipe.camera.jpegQuality);
    return text;
}

double intersectionOverUnion(const QImage &figure, const QImage &found)
{
    qint64 both = 0;
    qint64 either = 0;
    for (int y = 0; y < figure.height(); ++y) {
        for (int x = 0; x < figure.width(); ++x) {
            // Both images must be at least the figure's size, since found is read with the
            // figure's dimensions.
            const bool inFigure = figure.constScanLine(y)[x] >= 128;
            const bool inFound = found.constScanLine(y)[x] >= 128;
            both += inFigure && inFound;
            either += inFigure || inFound;
        }
    }
    // Two empty masks score 0 instead of dividing by zero; for example, 30 shared pixels out of 50
    // covered in either gives 0.6.
    return either == 0 ? 0 : double(both) / double(either);
}

double intersectionOverUnion(const QImage &figure, const QRegion &covered)
{
    QImage drawn(figure.size(), QImage::Format_Grayscale8);
    drawn.fill(0);
    QPainter painter(&drawn);
    // Rectangles outside the figure's size are clipped away by the painter.
    for (const QRect &rect : covered)
        painter.fillRect(rect, Qt::white);
    painter.end();
    return intersectionOverUnion(figure, drawn);
}

} // namespace SceneKit
