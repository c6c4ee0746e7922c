#pragma once

#include "creator/outlinedetection.h"
#include "creator/outlinemodel.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>

// What the creator works on: the canvas (its size and background), the picture
// on it and the outline traced over it, whose steps can be taken back. It makes
// what "Guardar" writes and what "Detectar" looks at. The canvas and the list
// show it; the window sets the canvas from its layout and turns the user's
// actions into its steps.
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
    // A new picture wipes the segments from view (OutlineModel::pictureReplaced()).
    void setPicture(const QImage &picture);

    // The picture as it will be saved: the canvas at its size in its background,
    // the picture at the top-left, cut at the canvas's edge; never the segments.
    QImage storedImage() const;
    Figure figure() const;
    // The stored image, the picture for its transparency and the points traced.
    OutlineDetection::Request detectionRequest() const;

signals:
    void pictureChanged();
    // Its size or its background.
    void canvasChanged();

private:
    OutlineModel m_outline;
    QSize m_canvasSize{0, 0};
    QColor m_background = Qt::white;
    QImage m_picture;
};
