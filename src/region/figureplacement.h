#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>

// Where a figure goes on the window that showed the card. The window keeps its
// outer top-left corner and loses its frame; the picture and its outline are set
// in by the frame's left edge and its top (the title bar with the edge above
// it), so the picture shows where the card's picture showed inside the frame.
class FigurePlacement
{
public:
    // No frame to place by: the picture at the window's corner.
    FigurePlacement() = default;
    // The frame is the one the window system drew around the card (none without
    // a window manager).
    explicit FigurePlacement(const QMargins &frame);

    QMargins frame() const { return m_frame; }

    // The picture's top-left in the window: outline points move by it too.
    QPoint offset() const;

    // The window for a picture of this size: the picture's width, and its height
    // with the top above it. Picture columns pushed past the window's right edge
    // by the left edge are cut off: the window is no wider than the picture.
    QSize windowSize(QSize picture) const;

    friend bool operator==(const FigurePlacement &, const FigurePlacement &) = default;

private:
    QMargins m_frame;
};
