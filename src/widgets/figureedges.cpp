#include "figureedges.h"

#include "platform/compositorwatch.h"
#include "platform/inputshape.h"
#include "platform/platformwindow.h"
#include "platform/translucentwindow.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

FigureEdges::FigureEdges(TranslucentWindow *window, QLabel *picture)
    : QObject(window)
    , m_window(window)
    , m_picture(picture)
{
    m_picture->installEventFilter(this);
}

void FigureEdges::show(const ShapedFigure &figure)
{
    watchCompositor();
    m_placement = figure.placement;
    m_vertices = figure.vertices;
    m_image = figure.picture.toImage();
    m_softEdges.reset();
    m_picture->setPixmap(figure.picture);
    m_picture->setGeometry(QRect(m_placement.offset(), figure.picture.size()));
    m_window->setFixedSize(m_placement.windowSize(figure.picture.size()));
    m_shape = figure.shape;
    showFigure();
}

std::optional<FigurePlacement> FigureEdges::placement() const
{
    if (m_image.isNull())
        return std::nullopt;
    return m_placement;
}

void FigureEdges::followCompositor(bool compositing)
{
    watchCompositor();
    if (compositing == m_compositing)
        return;
    m_compositing = compositing;
    if (!m_image.isNull())
        showFigure();
}

// The card's edges never change: the compositor matters from the first figure
// on, or from the first word of one, whichever comes first.
void FigureEdges::watchCompositor()
{
    if (m_compositor)
        return;
    m_compositor = new CompositorWatch(m_window);
    m_compositing = m_compositor->isRunning();
    connect(m_compositor, &CompositorWatch::runningChanged, this, &FigureEdges::followCompositor);
}

// Either way the window may be hidden and mapped again, or get a new native
// window: where it stands is taken first, to show it there again.
void FigureEdges::showFigure()
{
    const std::optional<QPoint> place = PlatformWindow::outerTopLeft(m_window);
    if (m_compositing && !m_shape.isEmpty())
        showSoft(place);
    else
        showCut(place);
}

// The cut comes before the picture is painted opaque again: a translucent window
// whose compositor has stopped shows its transparent pixels black until it is cut.
void FigureEdges::showCut(std::optional<QPoint> place)
{
    m_soft = false;
    PlatformWindow::cut(m_window, m_shape, place);
    InputShape::set(m_window, m_shape);
    m_picture->update();
}

// The window still shows no more than the outline grown by a pixel, which holds
// the soft edges: should the compositor stop, only that rim, never a box, shows
// black for a moment.
void FigureEdges::showSoft(std::optional<QPoint> place)
{
    if (!m_softEdges)
        m_softEdges.emplace(m_vertices.translated(-m_placement.offset()), m_image.size());
    m_soft = true;
    const bool wasVisible = m_window->isVisible();
    m_window->makeTranslucent();
    PlatformWindow::cut(m_window, SoftEdges::grown(m_shape) & m_window->rect(), place);
    InputShape::set(m_window, m_shape);
    if (wasVisible && !m_window->isVisible())
        m_window->show();
    m_picture->update();
}

bool FigureEdges::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_picture || event->type() != QEvent::Paint || !m_soft)
        return false;
    QPainter painter(m_picture);
    m_softEdges->paint(painter, m_image, static_cast<QPaintEvent *>(event)->rect());
    return true;
}
