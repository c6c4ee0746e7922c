#pragma once

#include <QPixmap>
#include <QPolygon>
#include <QString>

// A figure folder read in full and checked: all that applying it to a window
// needs, gathered before the window is touched.
struct ShapedFigure
{
    QPixmap picture;
    QPolygon vertices; // in window pixels, the window system's offsets included

    // Reads the outline, then the picture. Throws Failure.
    static ShapedFigure read(const QString &folder);
};
