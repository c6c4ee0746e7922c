#include "figureedges.h"

#include "region/compositorwatch.h"
#include "region/inputshape.h"
#include "region/platformwindow.h"
#include "region/pointtable.h"
#include "region/softedges.h"
#include "region/translucentwindow.h"

#include <QLabel>

FigureEdges *FigureEdges::of(TranslucentWindow *window, QLabel *picture)
{
    if (auto *edges = window->findChild<FigureEdges *>(QString(), Qt::FindDirectChildrenOnly))
        return edges;
    return new FigureEdges(window, picture);
}

FigureEdges::FigureEdges(TranslucentWindow *window, QLabel *picture)
    : QObject(window)
    , m_window(window)
    , m_picture(picture)
    , m_compositor(new CompositorWatch(window))
    , m_compositing(m_compositor->isRunning())
{
    connect(m_compositor, &CompositorWatch::runningChanged, this, &FigureEdges::followCompositor);
}

void FigureEdges::show(const QPixmap &picture, const QPolygon &vertices)
{
    m_original = picture;
    m_vertices = vertices;
    m_shape = PointTable::shape(vertices, QRect(QPoint(0, 0), m_window->size()));
    showFigure();
}

void FigureEdges::followCompositor(bool compositing)
{
    if (compositing == m_compositing)
        return;
    m_compositing = compositing;
    if (!m_original.isNull())
        showFigure();
}

void FigureEdges::showFigure()
{
    if (m_compositing && !m_shape.isEmpty())
        showSoft();
    else
        showCut();
}

// The cut comes first: a translucent window whose compositor has stopped shows
// its transparent pixels black until then.
void FigureEdges::showCut()
{
    PlatformWindow::cut(m_window, m_shape);
    InputShape::set(m_window, m_shape);
    m_picture->setPixmap(m_original);
}

// The window still shows no more than the outline grown by a pixel, which holds
// the soft edges: should the compositor stop, only that rim, not a box, shows
// black until the window is cut exactly again.
void FigureEdges::showSoft()
{
    const QImage soft = SoftEdges::cutOut(m_original.toImage(), m_vertices);
    const bool wasVisible = m_window->isVisible();
    m_window->makeTranslucent();
    PlatformWindow::cut(m_window, SoftEdges::grown(m_shape) & QRect(QPoint(0, 0), m_window->size()));
    InputShape::set(m_window, m_shape);
    m_picture->setPixmap(QPixmap::fromImage(soft));
    if (wasVisible && !m_window->isVisible())
        m_window->show();
}
