#pragma once

#include <QPolygon>
#include <QRegion>
#include <QSize>

#include <vector>

class QImage;
class QPainter;

// An outline made ready to paint a picture through it with anti-aliased edges,
// for a window that a compositor blends onto the desktop. Painting draws only
// the rows asked for, so the soft picture is never held whole.
class SoftEdges
{
public:
    // The outline is in the picture's pixels, a vertex (x, y) at the top-left
    // corner of pixel (x, y); vertices may lie anywhere in the 32-bit range.
    SoftEdges(const QPolygon &outline, QSize pictureSize);

    // Paints picture (of the size given above, at the painter's origin) inside the
    // outline under the even-odd rule, each pixel on the outline covered in
    // proportion to the part of it that lies inside, and nothing outside: onto a
    // transparent surface, the picture cut out with soft edges. Paints at least
    // the rows of area. Fewer than three vertices paint nothing.
    void paint(QPainter &painter, const QImage &picture, const QRect &area) const;

    // The pixels the soft edges can touch, from the hard cut of the same outline
    // (the region of pixels whose centre lies inside): the cut grown by a pixel
    // on every side. Only where the outline is narrower than a pixel (the tip of a
    // sharp spike) can a faint pixel beyond it be touched.
    static QRegion grown(const QRegion &cut);

private:
    struct Segment
    {
        QPointF from;
        QPointF to;
    };

    void addToStrip(std::vector<Segment> &strip, const Segment &piece) const;

    double m_left = 0;
    double m_right = 0;
    std::vector<std::vector<Segment>> m_strips; // the edges that cross each strip of rows
};
