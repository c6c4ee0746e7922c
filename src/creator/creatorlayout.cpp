#include "creatorlayout.h"

#include "runtime/checked.h"

#include <cmath>

namespace {

// The most a widget takes (QWIDGETSIZE_MAX), so a rounded value always fits an int.
constexpr double Largest = 16777215;

bool assignSize(double &target, double value)
{
    if (!CreatorLayout::acceptsSize(value))
        return false;
    target = value;
    return true;
}

bool assignPosition(double &target, double value)
{
    if (!CreatorLayout::acceptsPosition(value))
        return false;
    target = value;
    return true;
}

} // namespace

bool CreatorLayout::acceptsSize(double value)
{
    return std::isfinite(value) && value >= 0 && value <= Largest * Twips::PerPixel;
}

bool CreatorLayout::acceptsPosition(double value)
{
    return std::isfinite(value) && std::fabs(value) <= Largest;
}

void CreatorLayout::relayout()
{
    // The status line's own height and width, in pixels, are subtracted from a
    // window size in twips: the result depends on the width before the statement,
    // and repeated runs at one width settle towards (W - 400) / 16.
    assignPosition(estadoTop, (windowHeight - estadoHeight - 400) / Twips::PerPixel);
    assignSize(estadoWidth, (windowWidth - estadoWidth - 400) / Twips::PerPixel);
    assignSize(frame1Height, (windowHeight - 1400) / Twips::PerPixel);
    assignSize(picture1Height, std::floor(frame1Height) * Twips::PerPixel - 500);
}

void CreatorLayout::windowResized(double widthTwips, double heightTwips)
{
    assignSize(windowWidth, widthTwips);
    assignSize(windowHeight, heightTwips);
    relayout();
}

bool CreatorLayout::setWindowWidth(double twips)
{
    if (!acceptsSize(twips) || twips == windowWidth)
        return false;
    windowWidth = twips;
    relayout();
    return true;
}

bool CreatorLayout::setWindowHeight(double twips)
{
    if (!acceptsSize(twips) || twips == windowHeight)
        return false;
    windowHeight = twips;
    relayout();
    return true;
}

void CreatorLayout::gripMove(double x, double y, double startX, double startY)
{
    const double left = (x / Twips::PerPixel + gripLeft) - startX;
    const double top = (y / Twips::PerPixel + gripTop) - startY;
    if (acceptsPosition(left) && acceptsPosition(top)) {
        gripLeft = left;
        gripTop = top;
    }
    setWindowWidth(gripLeft * Twips::PerPixel + gripWidth * Twips::PerPixel);
    setWindowHeight(gripTop * Twips::PerPixel + gripHeight * Twips::PerPixel);
}

int CreatorLayout::toPixels(double pixels)
{
    return int(Checked::roundHalfEven(pixels));
}

QSize CreatorLayout::windowPixels() const
{
    return {Twips::toWholePixels(windowWidth), Twips::toWholePixels(windowHeight)};
}

QRect CreatorLayout::estadoPixels(double left) const
{
    return {toPixels(left), toPixels(estadoTop), toPixels(estadoWidth), toPixels(estadoHeight)};
}

QRect CreatorLayout::gripPixels() const
{
    return {toPixels(gripLeft), toPixels(gripTop), toPixels(gripWidth), toPixels(gripHeight)};
}

int CreatorLayout::frame1HeightPixels() const
{
    return toPixels(frame1Height);
}

int CreatorLayout::picture1HeightPixels() const
{
    return Twips::toWholePixels(picture1Height);
}

QSize CreatorLayout::picture1Pixels() const
{
    return {Twips::toWholePixels(Picture1Twips.width()), picture1HeightPixels()};
}
