#pragma once

// The pixels a figure's path covers, as the test pictures know their figures.

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace PictureMask {

// 255 inside the path, 0 outside; no anti-aliasing, so that each pixel is
// wholly in or out.
inline QImage maskOf(const QPainterPath &path, QSize size)
{
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(path);
    return mask;
}

} // namespace PictureMask
