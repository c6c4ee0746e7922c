#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTransform>

// The tracing canvas's view, zoomed in steps that double or halve: 100 % (each
// canvas pixel one screen pixel), 200 %, 400 % and 800 %. Screen positions are
// pixels of the canvas's inner area; canvas pixels are those of its stored
// image, which is exactly as large as the inner area, so the view can only ever
// show a part of it and never anything beyond.
class CanvasView
{
public:
    static constexpr int MaxZoom = 8;

    int zoom() const { return m_zoom; }
    // The screen pixel of the whole zoomed image shown at the top-left corner.
    QPoint offset() const { return m_offset; }
    QSize size() const { return m_size; }

    // The inner area, and with it the stored image, took this size.
    void setSize(QSize pixels);

    // One step in or out, keeping the canvas pixel under the pointer where it is
    // (as far as the view can stay within the image). Return whether the zoom changed.
    bool zoomIn(QPoint pointer);
    bool zoomOut(QPoint pointer);
    // Back to 100 %.
    void reset();

    // Moves the view by screen pixels, held within the image.
    void scrollBy(QPoint pixels);

    // The canvas pixel shown at this screen pixel.
    QPoint canvasPixelAt(QPoint screen) const;
    // Where the canvas pixel's block begins on the screen, and the screen pixel
    // a segment through it passes: the block's centre, so that segments drawn one
    // screen pixel wide run through the middle of the pixels they join.
    QPoint blockOrigin(QPoint canvasPixel) const;
    QPoint blockCentre(QPoint canvasPixel) const;
    // The canvas pixels a screen rectangle shows, whole or in part.
    QRect canvasPixelsIn(const QRect &screen) const;

    // Positions between pixels, where strokes are painted: a canvas pixel's
    // centre lies at its whole position, as a traced point does. The canvas
    // position under the centre of this screen pixel.
    QPointF canvasPointAt(QPoint screen) const;
    // From canvas positions to the screen's, where a screen pixel spans a unit square.
    QTransform canvasToScreen() const;

private:
    void zoomTo(int zoom, QPoint pointer);
    QPoint clamped(QPoint offset) const;

    int m_zoom = 1;
    QPoint m_offset;
    QSize m_size;
};
