#pragma once

#include <QString>

// The large figure the benchmarks apply: a 3840 x 2160 24-bit BMP and an outline
// of 30,000 points, a wavy ring around the picture's middle.
namespace FigureFixture {

inline constexpr int Width = 3840;
inline constexpr int Height = 2160;
inline constexpr int Points = 30000;

// Writes "image.bmp" and "area.dat" into folder.
void write(const QString &folder);

} // namespace FigureFixture
