#pragma once

#include <QObject>
#include <QPixmap>
#include <QPolygon>
#include <QRegion>

class CompositorWatch;
class QLabel;
class TranslucentWindow;

// How a figure window shows its figure, following the desktop. Where a compositor
// blends windows, the window is translucent and shows the picture with soft,
// anti-aliased edges; where none does, transparency would show as a black box, so
// the window is cut exactly to the outline. Either way it takes pointer input
// exactly inside the outline, and it switches between the two as a compositor
// starts or stops.
class FigureEdges : public QObject
{
    Q_OBJECT

public:
    // The edges of window, whose picture control is picture: made on first use,
    // they live as long as the window.
    static FigureEdges *of(TranslucentWindow *window, QLabel *picture);

    // Shows picture in the picture control, at the window's top-left, and limits
    // the window to the outline through vertices (window pixels, even-odd rule).
    // An outline that leaves nothing of the window would leave the program running
    // with nothing to click on: the picture shows uncut instead.
    void show(const QPixmap &picture, const QPolygon &vertices);

    // Shows the figure the way a desktop that does, or does not, composite needs.
    // Called when a compositor starts or stops.
    void followCompositor(bool compositing);

private:
    FigureEdges(TranslucentWindow *window, QLabel *picture);

    void showFigure();
    void showCut();
    void showSoft();

    TranslucentWindow *m_window;
    QLabel *m_picture;
    CompositorWatch *m_compositor;
    bool m_compositing = false;
    QPixmap m_original;
    QPolygon m_vertices;
    QRegion m_shape;
};
