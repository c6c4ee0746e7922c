#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Saves a figure into its folder as a pair: the picture as "image.bmp" and the
// outline list as "area.dat". Both are written to temporary files in the folder
// first; only when both are complete do they replace the previous pair, which is
// moved aside meanwhile and comes back if anything fails. A failed save leaves
// the folder as it was (no temporaries, the previous figure untouched) and throws
// a Failure naming the error and the path.
namespace FigureSaver {

void save(const QString &folder, const QImage &picture, const QStringList &lines);

} // namespace FigureSaver
