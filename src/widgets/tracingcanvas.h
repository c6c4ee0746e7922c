#pragma once

#include "creator/canvasview.h"
#include "creator/outlinedetection.h"
#include "widgets/picturedrop.h"

#include <QFrame>
#include <QLine>

#include <optional>

class CreatorDocument;
class QPainter;

// The canvas a figure is traced on: shows a CreatorDocument in a sunken box, its
// picture at the top-left of the inner area on the document's background, its
// strokes over the picture, translucent, and the segments of its outline drawn
// over them in white; strokes and segments are screen feedback only.
//
// Over a picture, a left drag with Shift paints a stroke that says "this is
// figure" (green), with Ctrl one that says "this is background" (red), with a
// round brush BrushWidth screen pixels wide at any zoom. Such a press that
// ends without the pointer moving away is a press like any other, reported
// when the button goes up.
//
// The view zooms about the pointer (Ctrl + wheel, Ctrl++ / Ctrl+- / Ctrl+0 with
// the pointer over the canvas) and scrolls while zoomed (wheel, Shift + wheel,
// arrow keys); the picture's pixels then show as sharp blocks, segments stay one
// screen pixel wide, and a press still reports the whole canvas pixel under the
// pointer. Presses, moves and drops are reported; deciding what they mean is the
// owner's job.
class TracingCanvas : public QFrame
{
    Q_OBJECT

public:
    explicit TracingCanvas(CreatorDocument &document, QWidget *parent = nullptr);

    CreatorDocument &document() const { return m_document; }

    // The sunken border's width in pixels; the inner area begins inside it.
    static constexpr int BorderWidth = 2;
    // The brush's diameter in screen pixels.
    static constexpr int BrushWidth = 10;

    const CanvasView &view() const { return m_view; }
    // Positions in pixels of the inner area.
    void zoomIn(QPoint pointer);
    void zoomOut(QPoint pointer);
    void resetZoom();

signals:
    // Position of a press on the inner area, in twips of the canvas's own pixels
    // (at 100 %, the screen's).
    void pressed(Qt::MouseButton button, float x, float y);
    void pointerMoved();
    // A stroke painted, in picture pixels.
    void stroked(const OutlineDetection::Stroke &stroke);
    void dropped(const PictureDrop &drop);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // A left press with Shift or Ctrl: a press until the pointer moves away, a
    // stroke from then on.
    struct StrokePress
    {
        QPoint start; // screen pixels of the inner area
        QPoint pixel; // the canvas pixel pressed
        OutlineDetection::Stroke stroke;
        bool painting = false;
    };

    CanvasView &sizedView();
    void reportPress(Qt::MouseButton button, QPoint pixel);
    std::optional<OutlineDetection::Stroke::Side> strokeSide(const QMouseEvent &press) const;
    void paintStrokeTo(QPoint screen);
    void paintStrokes(QPainter &painter) const;
    void addZoomKeys();
    void zoomAtPointer(bool in);
    void scrollBy(QPoint pixels);
    void updateSegment(const QLineF &twips);
    void showNewPicture();
    QPoint innerPoint(QPointF widgetPoint) const;

    CreatorDocument &m_document;
    CanvasView m_view;
    // Where the pointer is over the inner area, if it is.
    std::optional<QPoint> m_pointer;
    std::optional<StrokePress> m_strokePress;
};
