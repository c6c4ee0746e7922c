#pragma once

#include "region/shapedfigure.h"
#include "region/softedges.h"

#include <QImage>
#include <QMargins>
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

    // Shows the figure's picture in the picture control at its natural size,
    // sizes the window and places the picture in it as the figure's placement
    // says, and limits the window to the figure's outline. The window keeps its
    // outer top-left corner. An outline that leaves nothing of the window shows
    // the picture uncut (ShapedFigure::shape).
    void show(const ShapedFigure &figure);

    // The frame to place a figure by (FigurePlacement): the window system's frame
    // around the window while it shows the card; once a figure has taken the
    // frame away, the one the first figure was placed by, so that every later
    // figure shows where the first did.
    QMargins frame() const;

    // Shows the figure the way a desktop that does, or does not, composite needs.
    // Called when a compositor starts or stops.
    void followCompositor(bool compositing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FigureEdges(TranslucentWindow *window, QLabel *picture);

    void showFigure();
    void showCut(std::optional<QPoint> place);
    void showSoft(std::optional<QPoint> place);

    TranslucentWindow *m_window;
    QLabel *m_picture;
    std::optional<QMargins> m_frame; // set by the first figure shown
    CompositorWatch *m_compositor;
    bool m_compositing = false;
    QPolygon m_vertices; // in the window's pixels
    QPoint m_pictureOffset;
    QImage m_image; // the picture the control holds, for painting it with soft edges
    QRegion m_shape;
    std::optional<SoftEdges> m_softEdges; // made when first needed for these vertices
    bool m_soft = false;
};
