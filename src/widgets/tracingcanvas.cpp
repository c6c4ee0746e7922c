#include "tracingcanvas.h"

#include "creator/creatordocument.h"
#include "runtime/twips.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

using Side = OutlineDetection::Stroke::Side;

namespace {

// Screen pixels a wheel notch and an arrow key move the zoomed view.
constexpr int WheelStep = 40;
constexpr int ArrowStep = 20;

QLine toPixels(const QLineF &twips)
{
    return {Twips::toDrawingPixel(twips.x1()), Twips::toDrawingPixel(twips.y1()), Twips::toDrawingPixel(twips.x2()),
            Twips::toDrawingPixel(twips.y2())};
}

// Whether a segment whose bounding box meets the area passes through it: the
// area's corners do not all lie on one side of the segment's line. Zoomed in, a
// long segment's bounding box covers much of the view while the segment itself
// crosses little of it, and each one drawn costs its setting up.
bool crosses(const QLine &line, const QRect &area)
{
    const qint64 dx = line.dx(), dy = line.dy();
    const auto side = [&](QPoint corner) {
        const qint64 cross = dx * (corner.y() - line.y1()) - dy * (corner.x() - line.x1());
        return (cross > 0) - (cross < 0);
    };
    const int first = side(area.topLeft());
    if (first == 0)
        return true;
    for (const QPoint &corner : {area.topRight(), area.bottomLeft(), area.bottomRight()}) {
        if (side(corner) != first)
            return true;
    }
    return false;
}

// Translucent, so that the picture shows through.
QColor strokeColor(Side side)
{
    return side == Side::Figure ? QColor(0, 230, 0, 140) : QColor(255, 0, 0, 140);
}

} // namespace

TracingCanvas::TracingCanvas(CreatorDocument &document, QWidget *parent)
    : QFrame(parent)
    , m_document(document)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(BorderWidth);
    setCursor(Qt::CrossCursor);
    setAcceptDrops(true);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setToolTip(QStringLiteral("Mayús+arrastrar: marcar figura · Ctrl+arrastrar: marcar fondo\n"
                              "Ctrl+rueda o Ctrl++ / Ctrl+-: zoom · Ctrl+Z: deshacer · Ctrl+Mayús+Z o Ctrl+Y: rehacer"));
    addZoomKeys();
    const OutlineModel &outline = m_document.outline();
    connect(&outline, &OutlineModel::segmentAdded, this, &TracingCanvas::updateSegment);
    connect(&outline, &OutlineModel::segmentRemoved, this, &TracingCanvas::updateSegment);
    connect(&outline, &OutlineModel::segmentsReset, this, qOverload<>(&TracingCanvas::update));
    connect(&m_document, &CreatorDocument::pictureChanged, this, &TracingCanvas::showNewPicture);
    connect(&m_document, &CreatorDocument::canvasChanged, this, qOverload<>(&TracingCanvas::update));
    connect(&m_document, &CreatorDocument::strokesChanged, this, qOverload<>(&TracingCanvas::update));
}

void TracingCanvas::addZoomKeys()
{
    // Window-wide keys, taken only while the pointer is over the canvas: the
    // zoom goes about the pointer, wherever the keyboard focus is.
    const auto key = [this](const QList<QKeySequence> &keys, auto act) {
        auto *action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, act);
        addAction(action);
    };
    key({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        [this] { zoomAtPointer(true); });
    key({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { zoomAtPointer(false); });
    key({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] {
        if (m_pointer)
            resetZoom();
    });
}

void TracingCanvas::showNewPicture()
{
    // A new picture is seen whole first.
    m_view.reset();
    update();
}

CanvasView &TracingCanvas::sizedView()
{
    if (m_view.size() != m_document.canvasSize())
        m_view.setSize(m_document.canvasSize());
    return m_view;
}

void TracingCanvas::zoomIn(QPoint pointer)
{
    if (sizedView().zoomIn(pointer))
        update();
}

void TracingCanvas::zoomOut(QPoint pointer)
{
    if (sizedView().zoomOut(pointer))
        update();
}

void TracingCanvas::resetZoom()
{
    m_view.reset();
    update();
}

void TracingCanvas::zoomAtPointer(bool in)
{
    if (!m_pointer)
        return;
    in ? zoomIn(*m_pointer) : zoomOut(*m_pointer);
}

void TracingCanvas::scrollBy(QPoint pixels)
{
    const QPoint before = m_view.offset();
    sizedView().scrollBy(pixels);
    if (m_view.offset() != before)
        update();
}

void TracingCanvas::updateSegment(const QLineF &twips)
{
    const QLine pixels = toPixels(twips);
    const QRect screen = QRect(m_view.blockCentre(pixels.p1()), m_view.blockCentre(pixels.p2())).normalized();
    update(screen.adjusted(-1, -1, 1, 1).translated(contentsRect().topLeft()) & contentsRect());
}

QPoint TracingCanvas::innerPoint(QPointF widgetPoint) const
{
    return widgetPoint.toPoint() - contentsRect().topLeft();
}

void TracingCanvas::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    const QRect inner = contentsRect();
    const QRect target = event->rect() & inner;
    if (target.isEmpty())
        return;
    // Only the part being repainted is drawn, and only the segments that cross
    // it, so a repaint costs the same however large the picture or the outline.
    const QRect shown = sizedView().canvasPixelsIn(target.translated(-inner.topLeft()));
    QPainter painter(this);
    painter.fillRect(target, m_document.background());
    painter.setClipRect(target);
    painter.translate(inner.topLeft());
    const QImage &picture = m_document.picture();
    const QRect part = shown & picture.rect();
    if (!part.isEmpty()) {
        // No smoothing: a zoomed pixel is a sharp block, so an edge can be clicked exactly.
        const int zoom = m_view.zoom();
        painter.drawImage(QRect(m_view.blockOrigin(part.topLeft()), part.size() * zoom), picture, part);
    }
    paintStrokes(painter);

    // A one-pixel line touches the pixels around its path; the areas are widened
    // by them. The first test, on the segment's twips, is the one every segment
    // takes: it stays a handful of comparisons. A coordinate shows at its nearest
    // pixel, so the area it is compared with is half a pixel wider still.
    const QRect area = target.translated(-inner.topLeft()).adjusted(-1, -1, 1, 1);
    constexpr double Margin = 1.5;
    const double left = (shown.left() - Margin) * Twips::PerPixel, right = (shown.right() + Margin) * Twips::PerPixel;
    const double top = (shown.top() - Margin) * Twips::PerPixel, bottom = (shown.bottom() + Margin) * Twips::PerPixel;
    QList<QLine> visible;
    for (const QLineF &line : m_document.outline().segments()) {
        const double x1 = line.x1(), x2 = line.x2(), y1 = line.y1(), y2 = line.y2();
        if (std::max(x1, x2) < left || std::min(x1, x2) > right || std::max(y1, y2) < top
            || std::min(y1, y2) > bottom)
            continue;
        const QLine pixels = toPixels(line);
        const QLine screen(m_view.blockCentre(pixels.p1()), m_view.blockCentre(pixels.p2()));
        if (crosses(screen, area))
            visible.append(screen);
    }
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap));
    for (const QLine &line : std::as_const(visible)) {
        if (line.p1() == line.p2())
            painter.drawPoint(line.p1());
    }
    painter.drawLines(visible);
}

void TracingCanvas::paintStrokes(QPainter &painter) const
{
    const auto paint = [&painter](const OutlineDetection::Stroke &stroke) {
        painter.setPen(QPen(strokeColor(stroke.side), stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(stroke.path);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(m_view.canvasToScreen(), true);
    for (const OutlineDetection::Stroke &stroke : m_document.strokes())
        paint(stroke);
    if (m_strokePress && m_strokePress->painting)
        paint(m_strokePress->stroke);
    painter.restore();
}

void TracingCanvas::mousePressEvent(QMouseEvent *event)
{
    // Presses on the border are not on the canvas.
    if (!contentsRect().contains(event->position().toPoint()))
        return;
    const QPoint screen = innerPoint(event->position());
    const QPoint pixel = sizedView().canvasPixelAt(screen);
    if (const std::optional<Side> side = strokeSide(*event)) {
        const qreal width = qreal(BrushWidth) / m_view.zoom();
        m_strokePress = StrokePress{screen, pixel, {*side, {m_view.canvasPointAt(screen)}, width}};
        return;
    }
    reportPress(event->button(), pixel);
}

std::optional<Side> TracingCanvas::strokeSide(const QMouseEvent &press) const
{
    if (press.button() != Qt::LeftButton || m_document.picture().isNull())
        return std::nullopt;
    if (press.modifiers() == Qt::ShiftModifier)
        return Side::Figure;
    if (press.modifiers() == Qt::ControlModifier)
        return Side::Background;
    return std::nullopt;
}

void TracingCanvas::reportPress(Qt::MouseButton button, QPoint pixel)
{
    emit pressed(button, Twips::fromPixels(pixel.x()), Twips::fromPixels(pixel.y()));
}

void TracingCanvas::mouseMoveEvent(QMouseEvent *event)
{
    m_pointer = innerPoint(event->position());
    if (m_strokePress)
        paintStrokeTo(*m_pointer);
    emit pointerMoved();
}

void TracingCanvas::paintStrokeTo(QPoint screen)
{
    StrokePress &press = *m_strokePress;
    if (!press.painting && (screen - press.start).manhattanLength() < QApplication::startDragDistance())
        return;
    press.painting = true;
    QPolygonF &path = press.stroke.path;
    const QPointF from = path.last();
    const QPointF to = sizedView().canvasPointAt(screen);
    if (to == from)
        return;
    path.append(to);
    // Repainted where the brush went.
    const QTransform toScreen = m_view.canvasToScreen();
    const qreal reach = press.stroke.width * m_view.zoom() / 2 + 2;
    const QRectF swept = QRectF(toScreen.map(from), toScreen.map(to)).normalized().adjusted(-reach, -reach, reach, reach);
    update(swept.toAlignedRect().translated(contentsRect().topLeft()) & contentsRect());
}

void TracingCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_strokePress)
        return;
    const StrokePress press = *std::exchange(m_strokePress, std::nullopt);
    if (press.painting) {
        // From now on the stroke shows where the owner keeps it.
        update();
        emit stroked(press.stroke);
    } else {
        reportPress(Qt::LeftButton, press.pixel);
    }
}

void TracingCanvas::leaveEvent(QEvent *event)
{
    m_pointer.reset();
    QFrame::leaveEvent(event);
}

void TracingCanvas::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    const int notches = (delta.y() != 0 ? delta.y() : delta.x()) / 120;
    if (notches == 0)
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ControlModifier) {
        const QPoint pointer = innerPoint(event->position());
        notches > 0 ? zoomIn(pointer) : zoomOut(pointer);
    } else if ((modifiers & Qt::ShiftModifier) || delta.y() == 0) {
        scrollBy(QPoint(-notches * WheelStep, 0));
    } else {
        scrollBy(QPoint(0, -notches * WheelStep));
    }
    event->accept();
}

void TracingCanvas::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        return scrollBy({-ArrowStep, 0});
    case Qt::Key_Right:
        return scrollBy({ArrowStep, 0});
    case Qt::Key_Up:
        return scrollBy({0, -ArrowStep});
    case Qt::Key_Down:
        return scrollBy({0, ArrowStep});
    default:
        QFrame::keyPressEvent(event);
    }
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
