#pragma once

#include <QString>

// A figure lives in one folder as a picture and an outline.
namespace FigureFolder {

inline constexpr char PictureFileName[] = "image.bmp";
inline constexpr char OutlineFileName[] = "area.dat";

// The folder path with one separator appended unless it already ends in one,
// so the root "/" stays "/".
QString withSeparator(const QString &folder);

QString picturePath(const QString &folder);
QString outlinePath(const QString &folder);

} // namespace FigureFolder
