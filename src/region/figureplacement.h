#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>

// Where a figure goes on the window that showed the card. The window keeps its
// outer top-left corner and loses its frame; the picture and its outline are set
// in by the frame's left edge and its top (the title bar with the edge above
// it), so the picture shows where the card's picture showed inside the frame.
struct FigurePlacement
{
    QMargins frame;   // the card's frame, the figure is placed by
    QPoint offset;    // the picture's top-left in the window: outline points move by it too
    QSize windowSize; // the picture's width, and its height with the top above it

    // The frame is the one the window system drew around the card (none without
    // a window manager). Picture columns pushed past the window's right edge by
    // the left edge are cut off: the window is no wider than the picture.
    static FigurePlacement inFrame(const QMargins &frame, QSize picture);

    friend bool operator==(const FigurePlacement &, const FigurePlacement &) = default;
};
