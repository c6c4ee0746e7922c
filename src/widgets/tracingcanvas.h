#pragma once

#include "widgets/picturedrop.h"

#include <QFrame>
#include <QImage>

// The canvas a figure is traced on: a picture shown unscaled at the top-left of a
// sunken box, and white one-pixel segments drawn over it as screen feedback only.
// The segments are never part of storedImage() and go when a new picture is set.
// Presses, moves and drops are reported; deciding what they mean is the owner's job.
class TracingCanvas : public QFrame
{
    Q_OBJECT

public:
    explicit TracingCanvas(QWidget *parent = nullptr);

    // Replaces the picture and wipes the segments.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

    // A segment in canvas twips, relative to the inner area.
    void drawSegment(const QLineF &twips);
    void clearSegments();

    // The inner area at its current size: background, then the picture.
    QImage storedImage() const;

    // What the screen shows over the stored image; transparent where no segment is.
    const QImage &segments() const { return m_segments; }

signals:
    // Position of a press on the inner area, in twips.
    void pressed(Qt::MouseButton button, float x, float y);
    void pointerMoved();
    void dropped(const PictureDrop &drop);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void ensureSegmentLayer();

    QImage m_picture;
    QImage m_segments;
};
