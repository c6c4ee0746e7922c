#pragma once

#include "region/figureplacement.h"

#include <QPixmap>
#include <QPolygon>
#include <QRegion>
#include <QString>

// A figure folder read in full and checked: all that applying it to a window
// needs, gathered before the window is touched.
struct ShapedFigure
{
    QPixmap picture;
    FigurePlacement placement;
    QPolygon vertices; // in window pixels, moved by the placement's offset
    // The part of the window inside the outline, for a window of the placement's
    // size. An outline that leaves nothing of the window (fewer than three points,
    // or all of it off the picture) would leave the program running with nothing
    // to click on: the shape is then empty, which leaves the window uncut.
    QRegion shape;

    // Has a save cut off in the folder finished or undone first, then reads the
    // folder through FigureFolderReader, the outline first, then the picture,
    // and builds the shape, placed in the window as the placement sets it
    // (FigurePlacement). Every input is bounded
    // (OutlineFile, PictureFile, EvenOddRegion), so this needs the decoded
    // picture plus at most 48 MiB: the file's text and points (under 6 MiB), the
    // builder's bits (1/32 of the picture) and the shape's rectangles, counted
    // before they are made and copied once into Qt's region (under 32 MiB). While
    // a progressive JPEG is decoded, the decoder holds its coefficients besides:
    // at most twice the decoded picture, given back before the shape is built.
    // Throws Failure.
    static ShapedFigure read(const QString &folder, const FigurePlacement &placement);
};
