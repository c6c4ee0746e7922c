#pragma once

#include "runtime/lineoptions.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <vector>

class QPainter;

// What a form or picture box draws with its line operation. With AutoRedraw on,
// drawing goes into a kept image that every repaint shows again; with it off it
// reaches the screen once, on the next repaint, and is gone after that.
//
// Coordinates are in twips. Each coordinate becomes the nearest pixel, halves
// to the even one (Twips::toDrawingPixel), and a box fills every pixel from one corner's pixel to the other's, both
// included. A box from twips y1 to y2 therefore covers the pixel rows
// round(y1 / 15) to round(y2 / 15), and where boxes share a row the later one wins.
class PersistentDrawing
{
public:
    PersistentDrawing(QSize pixels, QColor background);

    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }

    // Color is &H00BBGGRR.
    void line(LineOptions options, double x1, double y1, double x2, double y2, int color);

    // Paints the kept image, then anything drawn since with AutoRedraw off.
    void paint(QPainter &painter);

    const QImage &image() const;

private:
    QPoint toPixel(double x, double y) const;
    void composeRows() const;
    void finishLine(QPoint end);

    QRgb m_foreground = qRgb(0, 0, 0);
    // Rows filled across by a box (or by the background) are only noted, with
    // their colour, and their pixels written once, when the kept image is next
    // needed: a gradient covers each row with several boxes and only the last
    // one shows.
    mutable QImage m_kept;
    QImage m_screen;
    bool m_screenDirty = false;
    bool m_autoRedraw = false;
    QPoint m_last;
    static constexpr QRgb NotPending = 0; // opaque colours never are 0
    mutable std::vector<QRgb> m_pendingRowColor;
    mutable int m_firstPending = 0; // pending rows lie in [m_firstPending, m_lastPending]
    mutable int m_lastPending = -1;
};
