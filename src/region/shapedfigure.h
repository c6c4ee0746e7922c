#pragma once

#include <QImage>
#include <QPolygon>
#include <QString>

// A figure folder read in full and checked: all that applying it to a window
// needs, gathered before the window is touched.
struct ShapedFigure
{
    QImage picture; // as decoded: how the window shows it depends on the desktop
    QPolygon vertices; // in window pixels, the window system's offsets included

    // Reads the outline, then the picture. Throws Failure.
    static ShapedFigure read(const QString &folder);
};
