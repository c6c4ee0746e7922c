#pragma once

#include <QPixmap>
#include <QPolygon>
#include <QRegion>
#include <QString>

class QWidget;

// A figure folder read in full and checked: all that applying it to a window
// needs, gathered before the window is touched.
struct ShapedFigure
{
    QPixmap picture;
    QPolygon vertices; // in window pixels, the window system's offsets included
    QRegion shape;     // the part of the window inside the outline

    // Reads the outline, then the picture, and builds the window's shape for a
    // window the picture's size. Every input is bounded (OutlineFile,
    // PictureFile, EvenOddRegion), so this needs the decoded picture plus at
    // most 48 MiB: the file's text and points (under 6 MiB), the builder's bits
    // (1/32 of the picture) and the shape's rectangles, counted before they are
    // made and copied once into Qt's region (under 32 MiB). Throws Failure.
    static ShapedFigure read(const QString &folder);

    // Cuts window to the outline. An outline that leaves nothing of the window
    // (fewer than three points, or all of it off the picture) would leave the
    // program running with nothing to click on: the window stays uncut instead.
    void cut(QWidget *window) const;
};
