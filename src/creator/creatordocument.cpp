#include "creatordocument.h"

#include <QPainter>

// The strokes as they were before the step and after it. A step on the strokes
// painted over an earlier picture has nothing left to change.
class CreatorDocument::StrokesCommand : public QUndoCommand
{
public:
    StrokesCommand(CreatorDocument &document, const QList<OutlineDetection::Stroke> &after)
        : m_document(document)
        , m_picture(document.m_pictureNumber)
        , m_before(document.strokes())
        , m_after(after)
    {
    }

    void redo() override { m_document.setStrokes(m_picture, m_after); }
    void undo() override { m_document.setStrokes(m_picture, m_before); }

private:
    CreatorDocument &m_document;
    const quint64 m_picture;
    const QList<OutlineDetection::Stroke> m_before;
    const QList<OutlineDetection::Stroke> m_after;
};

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
    ++m_pictureNumber;
    if (!m_strokes.isEmpty()) {
        m_strokes.clear();
        emit strokesChanged();
    }
    emit pictureChanged();
    m_outline.pictureReplaced();
}

void CreatorDocument::addStroke(const OutlineDetection::Stroke &stroke)
{
    m_outline.undoStack().push(new StrokesCommand(*this, m_strokes + QList{stroke}));
}

void CreatorDocument::clear()
{
    QUndoStack &steps = m_outline.undoStack();
    steps.beginMacro(QStringLiteral("Borrar"));
    m_outline.clearList();
    if (!m_strokes.isEmpty())
        steps.push(new StrokesCommand(*this, {}));
    steps.endMacro();
}

void CreatorDocument::setStrokes(quint64 picture, const QList<OutlineDetection::Stroke> &strokes)
{
    if (picture != m_pictureNumber)
        return;
    m_strokes = strokes;
    emit strokesChanged();
}

void CreatorDocument::putFoundOutline(const QPolygon &found)
{
    m_outline.replaceOutline(found, roughPoints());
}

QPolygon CreatorDocument::roughPoints() const
{
    return m_outline.foundWithin().value_or(OutlineListLines::tracedPoints(m_outline.lines()));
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
    return {storedImage(), m_picture, roughPoints(), m_strokes};
}
