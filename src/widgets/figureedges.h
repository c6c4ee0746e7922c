#pragma once

#include "region/figureplacement.h"
#include "region/shapedfigure.h"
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
    // The edges of window, whose picture control is picture. The window shows its
    // card until the first figure: only then is the compositor watched.
    FigureEdges(TranslucentWindow *window, QLabel *picture);

    // Shows the figure's picture in the picture control at its natural size,
    // sizes the window and places the picture in it as the figure's placement
    // says, and limits the window to the figure's outline. The window keeps its
    // outer top-left corner. An outline that leaves nothing of the window shows
    // the picture uncut (ShapedFigure::shape).
    void show(const ShapedFigure &figure);

    // Where the figure shown was placed; none while the window shows its card.
    std::optional<FigurePlacement> placement() const;

    // Shows the figure the way a desktop that does, or does not, composite needs.
    // Called when a compositor starts or stops.
    void followCompositor(bool compositing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchCompositor();
    void showFigure();
    void showCut(std::optional<QPoint> place);
    void showSoft(std::optional<QPoint> place);

    TranslucentWindow *m_window;
    QLabel *m_picture;
    CompositorWatch *m_compositor = nullptr;
    bool m_compositing = false;
    FigurePlacement m_placement;
    QPolygon m_vertices; // in the window's pixels
    QImage m_image; // the picture the control holds, for painting it with soft edges
    QRegion m_shape;
    std::optional<SoftEdges> m_softEdges; // made when first needed for these vertices
    bool m_soft = false;
};
