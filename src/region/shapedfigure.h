#pragma once

#include <QPixmap>
#include <QPolygon>
#include <QRegion>
#include <QSize>
#include <QString>

// A figure folder read in full and checked: all that applying it to a window
// needs, gathered before the window is touched.
struct ShapedFigure
{
    QPixmap picture;
    QPolygon vertices; // in window pixels, the window system's offsets included

    // Reads the outline, then the picture. frameX and captionY place the outline
    // in the window (the window system's frame and title offsets). Throws Failure.
    static ShapedFigure read(const QString &folder, int frameX, int captionY);

    // The part of a window of this size inside the outline. An outline that leaves
    // nothing of the window (fewer than three points, or all of it off the picture)
    // would leave the program running with nothing to click on: the shape is then
    // empty, which leaves the window uncut.
    QRegion shape(QSize window) const;
};
