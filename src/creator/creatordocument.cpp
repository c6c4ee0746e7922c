#include "creatordocument.h"

#include <QPainter>

CreatorDocument::CreatorDocument(OutlineListLines::LastPoint &last, QObject *parent)
    : QObject(parent)
    , m_outline(last)
{
}

void CreatorDocument::setCanvasSize(QSize pixels)
{
    pixels = pixels.expandedTo(QSize(0, 0));
    if (pixels == m_canvasSize)
        return;
    m_canvasSize = pixels;
    emit canvasChanged();
}

void CreatorDocument::setBackground(const QColor &color)
{
    if (color == m_background)
        return;
    m_background = color;
    emit canvasChanged();
}

void CreatorDocument::setPicture(const QImage &picture)
{
    m_picture = picture;
    emit pictureChanged();
    m_outline.pictureReplaced();
}

QImage CreatorDocument::storedImage() const
{
    QImage image(m_canvasSize, QImage::Format_RGB32);
    image.fill(m_background);
    QPainter painter(&image);
    painter.drawImage(0, 0, m_picture);
    return image;
}

CreatorDocument::Figure CreatorDocument::figure() const
{
    return {storedImage(), m_outline.lines()};
}

OutlineDetection::Request CreatorDocument::detectionRequest() const
{
    // Only what "Guardar" would write: a picture larger than the canvas is
    // looked at as far as the canvas shows it.
    return {storedImage(), m_picture, OutlineListLines::tracedPoints(m_outline.lines()), {}};
}
