#pragma once

#include <QImage>

// The band across the top of the frameless dialogs: a blue-to-violet gradient
// that ends in a diagonal cut to light grey.
namespace TitleBand {

inline constexpr int Width = 476;
inline constexpr int Height = 29;

// The picture at its natural size, 24-bit colour (no transparency).
const QImage &image();

} // namespace TitleBand
