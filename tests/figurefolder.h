#pragma once

// A figure's folder written as the program saves one, for the tests that open,
// apply or save over a figure: the picture as "image.bmp" and the outline as
// "area.dat", its count of numbers and then each point's x and y, a line each.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPolygon>
#include <QString>

namespace FigureFolder {

// Makes folder if it is missing. False if either file could not be written whole.
inline bool write(const QString &folder, const QImage &picture, const QPolygon &outline)
{
    if (!QDir().mkpath(folder) || !picture.save(folder + QStringLiteral("/image.bmp"), "BMP"))
        return false;
    QByteArray lines = QByteArray::number(outline.size() * 2) + "\r\n";
    for (const QPoint &point : outline)
        lines += QByteArray::number(point.x()) + "\r\n" + QByteArray::number(point.y()) + "\r\n";
    QFile area(folder + QStringLiteral("/area.dat"));
    return area.open(QIODevice::WriteOnly) && area.write(lines) == lines.size();
}

} // namespace FigureFolder
