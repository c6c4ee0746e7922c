#include "figureplacement.h"

FigurePlacement::FigurePlacement(const QMargins &frame)
    : m_frame(frame)
{
}

QPoint FigurePlacement::offset() const
{
    return QPoint(m_frame.left(), m_frame.top());
}

QSize FigurePlacement::windowSize(QSize picture) const
{
    return QSize(picture.width(), picture.height() + m_frame.top());
}
