#pragma once

// The pixels a figure's path covers, as the test pictures know their figures.

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace PictureMask {

// The path in white on black.
inline QImage painted(const QPainterPath &path, QSize size, QPainter::RenderHints hints)
{
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setRenderHints(hints);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(path);
    return mask;
}

// A figure drawn in parts: each part placed on the picture first, so that the
// union flattens their curves at the picture's own scale.
inline QPainterPath unionInPlace(const QList<QPainterPath> &parts, const QTransform &placement)
{
    QPainterPath united;
    for (const QPainterPath &part : parts)
        united = united.united(placement.map(part));
    return united;
}

// 255 inside the path, 0 outside; no anti-aliasing, so that each pixel is
// wholly in or out.
inline QImage maskOf(const QPainterPath &path, QSize size)
{
    return painted(path, size, {});
}

// How much of each pixel the path covers, its edge anti-aliased as a lens blurs it.
inline QImage coverageOf(const QPainterPath &path, QSize size)
{
    return painted(path, size, QPainter::Antialiasing);
}

} // namespace PictureMask
