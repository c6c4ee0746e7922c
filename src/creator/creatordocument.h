#pragma once

#include "creator/outlinedetection.h"
#include "creator/outlinemodel.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>

// What the creator works on: the canvas (its size and background), the picture
// on it, the outline traced over it and the strokes painted over it to correct
// detection; the outline's steps and the strokes can be taken back, in the
// order they were taken, on the outline's undo stack. It makes what "Guardar"
// writes and what "Detectar" looks at. The canvas and the list show it; the
// window sets the canvas from its layout and turns the user's actions into its
// steps.
class CreatorDocument : public QObject
{
    Q_OBJECT

public:
    // What "Guardar" hands to FigureSaver::save() with the chosen folder.
    struct Figure
    {
        QImage picture; // written as "image.bmp"
        QStringList lines; // written as "area.dat"
    };

    // The last traced point is the creator's own: it outlives the document.
    explicit CreatorDocument(OutlineListLines::LastPoint &last, QObject *parent = nullptr);

    OutlineModel &outline() { return m_outline; }
    const OutlineModel &outline() const { return m_outline; }

    // The canvas's inner area in pixels: what is saved is cut to it.
    QSize canvasSize() const { return m_canvasSize; }
    void setCanvasSize(QSize pixels);
    // What the canvas shows where the picture does not reach.
    QColor background() const { return m_background; }
    void setBackground(const QColor &color);

    // Shown unscaled with its top-left at the canvas's; it may reach past it.
    const QImage &picture() const { return m_picture; }
    // A new picture wipes the segments from view (OutlineModel::pictureReplaced())
    // and the strokes for good: they were painted over the picture before.
    void setPicture(const QImage &picture);

    // In picture pixels, in the order they were painted.
    const QList<OutlineDetection::Stroke> &strokes() const { return m_strokes; }
    // Each stroke is one step.
    void addStroke(const OutlineDetection::Stroke &stroke);
    // "Borrar": the list emptied and the strokes wiped, one step.
    void clear();

    // An outline found for detectionRequest(), put in the list as one step.
    void putFoundOutline(const QPolygon &found);

    // The picture as it will be saved: the canvas at its size in its background,
    // the picture at the top-left, cut at the canvas's edge; never the segments
    // nor the strokes.
    QImage storedImage() const;
    Figure figure() const;
    // The stored image, the picture for its transparency, the points traced
    // (where the list holds a found outline, those it was found within) and
    // the strokes.
    OutlineDetection::Request detectionRequest() const;

signals:
    void pictureChanged();
    // Its size or its background.
    void canvasChanged();
    void strokesChanged();

private:
    // A step on the strokes: one added, or all wiped.
    class StrokesCommand;

    QPolygon roughPoints() const;
    // Only while the picture they were painted over is shown.
    void setStrokes(quint64 picture, const QList<OutlineDetection::Stroke> &strokes);

    OutlineModel m_outline;
    QSize m_canvasSize{0, 0};
    QColor m_background = Qt::white;
    QImage m_picture;
    // Counts the pictures set, so that a step can tell whether its picture is still shown.
    quint64 m_pictureNumber = 0;
    QList<OutlineDetection::Stroke> m_strokes;
};
