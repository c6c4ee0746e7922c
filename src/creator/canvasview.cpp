#include "canvasview.h"

#include <algorithm>

namespace {

// Division rounding down, also for the negative screen positions left of the image.
int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

void CanvasView::setSize(QSize pixels)
{
    m_size = pixels;
    m_offset = clamped(m_offset);
}

bool CanvasView::zoomIn(QPoint pointer)
{
    if (m_zoom == MaxZoom)
        return false;
    zoomTo(m_zoom * 2, pointer);
    return true;
}

bool CanvasView::zoomOut(QPoint pointer)
{
    if (m_zoom == 1)
        return false;
    zoomTo(m_zoom / 2, pointer);
    return true;
}

void CanvasView::reset()
{
    m_zoom = 1;
    m_offset = {};
}

void CanvasView::zoomTo(int zoom, QPoint pointer)
{
    // The pointer keeps its canvas pixel and its place within that pixel's block,
    // scaled to the new block size.
    const QPoint zoomed = pointer + m_offset;
    const QPoint pixel(floorDiv(zoomed.x(), m_zoom), floorDiv(zoomed.y(), m_zoom));
    const QPoint within = zoomed - pixel * m_zoom;
    const QPoint withinNow(within.x() * zoom / m_zoom, within.y() * zoom / m_zoom);
    m_zoom = zoom;
    m_offset = clamped(pixel * zoom + withinNow - pointer);
}

void CanvasView::scrollBy(QPoint pixels)
{
    m_offset = clamped(m_offset + pixels);
}

QPoint CanvasView::clamped(QPoint offset) const
{
    const int right = std::max(0, m_size.width() * (m_zoom - 1));
    const int bottom = std::max(0, m_size.height() * (m_zoom - 1));
    return {std::clamp(offset.x(), 0, right), std::clamp(offset.y(), 0, bottom)};
}

QPoint CanvasView::canvasPixelAt(QPoint screen) const
{
    const QPoint zoomed = screen + m_offset;
    return {floorDiv(zoomed.x(), m_zoom), floorDiv(zoomed.y(), m_zoom)};
}

QPoint CanvasView::blockOrigin(QPoint canvasPixel) const
{
    return canvasPixel * m_zoom - m_offset;
}

QPoint CanvasView::blockCentre(QPoint canvasPixel) const
{
    return blockOrigin(canvasPixel) + QPoint(m_zoom / 2, m_zoom / 2);
}

QRect CanvasView::canvasPixelsIn(const QRect &screen) const
{
    return QRect(canvasPixelAt(screen.topLeft()), canvasPixelAt(screen.bottomRight()));
}

QPointF CanvasView::canvasPointAt(QPoint screen) const
{
    return (QPointF(screen + m_offset) + QPointF(0.5, 0.5)) / m_zoom - QPointF(0.5, 0.5);
}

QTransform CanvasView::canvasToScreen() const
{
    const qreal half = 0.5 * m_zoom;
    return QTransform(m_zoom, 0, 0, m_zoom, half - m_offset.x(), half - m_offset.y());
}
