#include "persistentdrawing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

enum LineOption {
    FirstCornerGiven = 2,
    ColorGiven = 4,
    Box = 32,
};

QRgb fromBgr(int color)
{
    return qRgb(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
}

} // namespace

PersistentDrawing::PersistentDrawing(QSize pixels, double unitsPerPixel, QColor background)
    : m_unitsPerPixel(unitsPerPixel)
    , m_kept(pixels, QImage::Format_RGB32)
    , m_keptRowColor(std::size_t(std::max(pixels.height(), 0)), background.rgb())
{
    m_kept.fill(background);
}

QPoint PersistentDrawing::toPixel(double x, double y) const
{
    // Far-off coordinates only need to stay off the surface, not exact.
    constexpr double Far = 1 << 20;
    // nearbyint rounds halves to even in the default rounding mode, as
    // Checked::roundHalfEven does, at a fraction of the cost: a gradient
    // converts two corners for each of hundreds of boxes.
    const auto pixel = [&](double units) { return int(std::nearbyint(std::clamp(units / m_unitsPerPixel, -Far, Far))); };
    return QPoint(pixel(x), pixel(y));
}

void PersistentDrawing::line(int options, double x1, double y1, double x2, double y2, int color)
{
    const QPoint from = (options & FirstCornerGiven) ? toPixel(x1, y1) : m_last;
    const QPoint to = toPixel(x2, y2);
    const QRgb ink = (options & ColorGiven) ? fromBgr(color) : m_foreground;

    if (!m_autoRedraw && m_screen.isNull()) {
        m_screen = QImage(m_kept.size(), QImage::Format_ARGB32_Premultiplied);
        m_screen.fill(Qt::transparent);
    }
    QImage &target = m_autoRedraw ? m_kept : m_screen;
    if (options & Box) {
        const int left = std::max(std::min(from.x(), to.x()), 0);
        const int right = std::min(std::max(from.x(), to.x()), target.width() - 1);
        const int top = std::max(std::min(from.y(), to.y()), 0);
        const int bottom = std::min(std::max(from.y(), to.y()), target.height() - 1);
        if (left > right || top > bottom)
            return finishLine(to);
        // Copied row by row from a row of the ink: a painter per box would cost
        // far more than the box itself, a gradient is hundreds of boxes, and
        // neighbouring bands mostly share their colour, so a kept row already
        // filled across in the ink is left as it is. Both images hold one
        // opaque 32-bit value per pixel.
        if (m_row.empty() || m_row.front() != ink)
            fillRow(ink, target.width());
        const bool across = left == 0 && right == target.width() - 1 && &target == &m_kept;
        const qsizetype stride = target.bytesPerLine();
        uchar *row = target.scanLine(top) + left * qsizetype(sizeof(QRgb));
        for (int y = top; y <= bottom; ++y, row += stride) {
            if (across && m_keptRowColor[y] == ink)
                continue;
            std::memcpy(row, m_row.data(), std::size_t(right - left + 1) * sizeof(QRgb));
            if (&target == &m_kept)
                m_keptRowColor[y] = across ? ink : NotOneColor;
        }
    } else {
        QPainter painter(&target);
        painter.setPen(QPen(QColor(ink), 0));
        painter.drawLine(from, to);
        if (&target == &m_kept) {
            const int first = std::max(std::min(from.y(), to.y()), 0);
            const int last = std::min(std::max(from.y(), to.y()), target.height() - 1);
            for (int y = first; y <= last; ++y)
                m_keptRowColor[y] = NotOneColor;
        }
    }
    finishLine(to);
}

void PersistentDrawing::fillRow(QRgb ink, int width)
{
    // Doubling copies: a handful of block moves instead of a store per pixel.
    m_row.resize(std::size_t(width));
    if (width <= 0)
        return;
    m_row[0] = ink;
    for (std::size_t done = 1; done < m_row.size(); done *= 2)
        std::memcpy(m_row.data() + done, m_row.data(), std::min(done, m_row.size() - done) * sizeof(QRgb));
}

void PersistentDrawing::finishLine(QPoint end)
{
    m_last = end;
    if (!m_autoRedraw)
        m_screenDirty = true;
}

void PersistentDrawing::paint(QPainter &painter)
{
    painter.drawImage(0, 0, m_kept);
    if (m_screenDirty && !m_screen.isNull()) {
        painter.drawImage(0, 0, m_screen);
        m_screen.fill(Qt::transparent);
        m_screenDirty = false;
    }
}
