#pragma once

// The program's unit of length: 15 twips to the pixel, fixed, never asked of the
// system. Window positions and sizes, control layouts and pointer positions are
// in twips; Qt is given whole pixels derived from them.
namespace Twips {

inline constexpr int PerPixel = 15;

// A pixel position or length in twips, in single precision, as pointer
// positions reach the handlers. Overflow Failure outside the float range.
float fromPixels(double pixels);

// A whole number of pixels in twips, exactly.
constexpr double fromWholePixels(int pixels)
{
    return double(pixels) * PerPixel;
}

// Twips as the nearest whole pixel, halves to the even one: the geometry handed
// to Qt for a window or a control. Overflow Failure outside 32 bits.
int toWholePixels(double twips);

// Twips as pixels in single precision, for values the design keeps in pixels
// (an outline coordinate, the grip's press position).
float toSinglePixels(double twips);

// toWholePixels() without its checks, for drawing, where a gradient converts two
// corners for each of hundreds of boxes: adding and taking away 1.5 * 2^52 rounds
// to the nearest whole number, halves to even (the default rounding mode, which
// the program never changes), without a call into the maths library. A far-off
// coordinate only needs to stay off the surface: it is held to ±2^20 pixels,
// and so is one that is not a number.
inline int toDrawingPixel(double twips)
{
    constexpr double Far = 1 << 20;
    constexpr double Shift = 6755399441055744.0;
    const double pixels = twips / PerPixel;
    const double held = !(pixels >= -Far) ? -Far : pixels > Far ? Far : pixels;
    return int((held + Shift) - Shift);
}

} // namespace Twips
