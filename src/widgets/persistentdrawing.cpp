#include "persistentdrawing.h"

#include "runtime/twips.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

QRgb fromBgr(int color)
{
    return qRgb(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
}

// Fills a rectangle of a 32-bit image in place: an image over the same pixels,
// filled by Qt's vectorised fill, many times faster than a painter or a store
// per pixel.
void fillRect(QImage &image, const QRect &rect, QRgb ink)
{
    uchar *first = image.scanLine(rect.top()) + rect.left() * qsizetype(sizeof(QRgb));
    QImage(first, rect.width(), rect.height(), image.bytesPerLine(), image.format()).fill(ink);
}

} // namespace

PersistentDrawing::PersistentDrawing(QSize pixels, QColor background)
    : m_kept(pixels, QImage::Format_RGB32)
    , m_pendingRowColor(std::size_t(std::max(pixels.height(), 0)), background.rgb())
    , m_lastPending(int(m_pendingRowColor.size()) - 1)
{
    // The background is pending too: rows a gradient covers are written once.
}

QPoint PersistentDrawing::toPixel(double x, double y) const
{
    return QPoint(Twips::toDrawingPixel(x), Twips::toDrawingPixel(y));
}

void PersistentDrawing::line(LineOptions options, double x1, double y1, double x2, double y2, int color)
{
    const QPoint from = options.testFlag(LineOption::FirstCornerGiven) ? toPixel(x1, y1) : m_last;
    const QPoint to = toPixel(x2, y2);
    const QRgb ink = options.testFlag(LineOption::ColorGiven) ? fromBgr(color) : m_foreground;

    if (!m_autoRedraw && m_screen.isNull()) {
        m_screen = QImage(m_kept.size(), QImage::Format_ARGB32_Premultiplied);
        m_screen.fill(Qt::transparent);
    }
    QImage &target = m_autoRedraw ? m_kept : m_screen;
    if (options.testFlag(LineOption::Box)) {
        const int width = target.width();
        const int left = std::max(std::min(from.x(), to.x()), 0);
        const int right = std::min(std::max(from.x(), to.x()), width - 1);
        const int top = std::max(std::min(from.y(), to.y()), 0);
        const int bottom = std::min(std::max(from.y(), to.y()), target.height() - 1);
        if (left > right || top > bottom)
            return finishLine(to);
        if (&target == &m_kept && left == 0 && right == width - 1) {
            std::fill(m_pendingRowColor.begin() + top, m_pendingRowColor.begin() + bottom + 1, ink);
            if (m_firstPending > m_lastPending) {
                m_firstPending = top;
                m_lastPending = bottom;
            } else {
                m_firstPending = std::min(m_firstPending, top);
                m_lastPending = std::max(m_lastPending, bottom);
            }
            return finishLine(to);
        }
        // Written at once: the rows still pending under it first, so that they
        // do not later cover this box.
        if (&target == &m_kept)
            composeRows();
        fillRect(target, QRect(QPoint(left, top), QPoint(right, bottom)), ink);
    } else {
        if (&target == &m_kept)
            composeRows();
        QPainter painter(&target);
        painter.setPen(QPen(QColor(ink), 0));
        painter.drawLine(from, to);
    }
    finishLine(to);
}

void PersistentDrawing::composeRows() const
{
    if (m_firstPending > m_lastPending || m_kept.isNull())
        return;
    // One row of the kept image's width, filled with each colour and copied in:
    // an image over each row of the kept one would cost more than the row.
    QImage row(m_kept.width(), 1, m_kept.format());
    for (int y = m_firstPending; y <= m_lastPending; ++y) {
        if (m_pendingRowColor[y] == NotPending)
            continue;
        row.fill(m_pendingRowColor[y]);
        std::memcpy(m_kept.scanLine(y), row.constBits(), std::size_t(row.bytesPerLine()));
        m_pendingRowColor[y] = NotPending;
    }
    m_firstPending = 0;
    m_lastPending = -1;
}

const QImage &PersistentDrawing::image() const
{
    composeRows();
    return m_kept;
}

void PersistentDrawing::finishLine(QPoint end)
{
    m_last = end;
    if (!m_autoRedraw)
        m_screenDirty = true;
}

void PersistentDrawing::paint(QPainter &painter)
{
    painter.drawImage(0, 0, image());
    if (m_screenDirty && !m_screen.isNull()) {
        painter.drawImage(0, 0, m_screen);
        m_screen.fill(Qt::transparent);
        m_screenDirty = false;
    }
}
