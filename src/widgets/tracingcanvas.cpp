#include "tracingcanvas.h"

#include "platform/errorbox.h"
#include "runtime/twips.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

TracingCanvas::TracingCanvas(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setCursor(Qt::CrossCursor);
    setAcceptDrops(true);
    setMouseTracking(true);
    setAutoFillBackground(true);
}

void TracingCanvas::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_segments.fill(Qt::transparent);
    update();
}

void TracingCanvas::drawSegment(const QLineF &twips)
{
    ensureSegmentLayer();
    const QLineF line(twips.p1() / Twips::PerPixel, twips.p2() / Twips::PerPixel);
    {
        QPainter painter(&m_segments);
        painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap));
        if (line.p1() == line.p2())
            painter.drawPoint(line.p1());
        else
            painter.drawLine(line);
    }
    const QRectF bounds = QRectF(line.p1(), line.p2()).normalized().adjusted(-1, -1, 2, 2);
    update(bounds.toAlignedRect().translated(contentsRect().topLeft()) & contentsRect());
}

void TracingCanvas::clearSegments()
{
    m_segments.fill(Qt::transparent);
    update();
}

QImage TracingCanvas::storedImage() const
{
    QImage image(contentsRect().size(), QImage::Format_RGB32);
    image.fill(palette().color(backgroundRole()));
    QPainter painter(&image);
    painter.drawImage(0, 0, m_picture);
    return image;
}

void TracingCanvas::ensureSegmentLayer()
{
    const QSize inner = contentsRect().size().expandedTo(QSize(1, 1));
    if (m_segments.size() == inner)
        return;
    // A resized canvas keeps the segments it showed; grown parts start clear.
    QImage grown(inner.expandedTo(m_segments.size()), QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!m_segments.isNull()) {
        QPainter painter(&grown);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, m_segments);
    }
    m_segments = grown;
}

void TracingCanvas::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    const QRect inner = contentsRect();
    const QRect target = event->rect() & inner;
    if (target.isEmpty())
        return;
    // Only the part being repainted is drawn, so a repaint after one more segment
    // costs the same however large the picture or the outline is.
    const QRect source = target.translated(-inner.topLeft());
    QPainter painter(this);
    for (const QImage *layer : {&m_picture, &m_segments}) {
        const QRect part = source & layer->rect();
        if (!part.isEmpty())
            painter.drawImage(part.topLeft() + inner.topLeft(), *layer, part);
    }
}

void TracingCanvas::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    ensureSegmentLayer();
}

void TracingCanvas::mousePressEvent(QMouseEvent *event)
{
    // Presses on the border are not on the canvas.
    const QPoint at = event->position().toPoint();
    if (!contentsRect().contains(at))
        return;
    const QPoint inner = at - contentsRect().topLeft();
    runHandler([&] { emit pressed(event->button(), Twips::fromPixels(inner.x()), Twips::fromPixels(inner.y())); });
}

void TracingCanvas::mouseMoveEvent(QMouseEvent *)
{
    emit pointerMoved();
}

void TracingCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void TracingCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void TracingCanvas::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    emit dropped(PictureDrop::fromMimeData(*event->mimeData()));
}
