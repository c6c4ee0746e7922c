#pragma once

#include "region/softedges.h"

#include <QImage>
#include <QObject>
#include <QPolygon>
#include <QRegion>

#include <optional>

class CompositorWatch;
class QLabel;
class TranslucentWindow;

// How a figure window shows its figure, following the desktop. Where a compositor
// blends windows, the window is translucent and its picture control paints the
// picture with soft, anti-aliased edges; where none does, transparency would show
// as a black box, so the window is cut exactly to the outline. Either way it takes
// pointer input exactly inside the outline, and it switches between the two as a
// compositor starts or stops.
class FigureEdges : public QObject
{
    Q_OBJECT

public:
    // The edges of window, whose picture control is picture: made on first use,
    // they live as long as the window.
    static FigureEdges *of(TranslucentWindow *window, QLabel *picture);

    // Shows picture in the picture control at its natural size, at the window's
    // top-left, sizes the window to it (with the platform's title height above)
    // and limits the window to the outline through vertices (window pixels,
    // even-odd rule). An outline that leaves nothing of the window would leave the
    // program running with nothing to click on: the picture shows uncut instead.
    // Returns false, having changed nothing, when there is no room for the picture.
    bool show(const QImage &picture, const QPolygon &vertices);

    // Shows the figure the way a desktop that does, or does not, composite needs.
    // Called when a compositor starts or stops.
    void followCompositor(bool compositing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FigureEdges(TranslucentWindow *window, QLabel *picture);

    void showFigure();
    void showCut();
    void showSoft();

    TranslucentWindow *m_window;
    QLabel *m_picture;
    CompositorWatch *m_compositor;
    bool m_compositing = false;
    QImage m_original;
    QPolygon m_vertices;
    QRegion m_shape;
    std::optional<SoftEdges> m_softEdges; // made when first needed for these vertices
    bool m_soft = false;
};
