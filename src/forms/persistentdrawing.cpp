#include "persistentdrawing.h"

#include "runtime/checked.h"

#include <QPainter>

#include <algorithm>

namespace {

enum LineOption {
    FirstCornerGiven = 2,
    ColorGiven = 4,
    Box = 32,
};

QColor fromBgr(int color)
{
    return QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
}

} // namespace

PersistentDrawing::PersistentDrawing(QSize pixels, double unitsPerPixel, QColor background)
    : m_unitsPerPixel(unitsPerPixel)
    , m_kept(pixels, QImage::Format_RGB32)
    , m_screen(pixels, QImage::Format_ARGB32_Premultiplied)
{
    m_kept.fill(background);
    m_screen.fill(Qt::transparent);
}

QPoint PersistentDrawing::toPixel(double x, double y) const
{
    // Far-off coordinates only need to stay off the surface, not exact.
    constexpr double Far = 1 << 20;
    const auto pixel = [&](double units) {
        return int(Checked::roundHalfEven(std::clamp(units / m_unitsPerPixel, -Far, Far)));
    };
    return QPoint(pixel(x), pixel(y));
}

void PersistentDrawing::line(int options, double x1, double y1, double x2, double y2, int color)
{
    const QPoint from = (options & FirstCornerGiven) ? toPixel(x1, y1) : m_last;
    const QPoint to = toPixel(x2, y2);
    const QColor ink = (options & ColorGiven) ? fromBgr(color) : m_foreground;

    QImage &target = m_autoRedraw ? m_kept : m_screen;
    QPainter painter(&target);
    if (options & Box) {
        painter.fillRect(QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                               QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y()))),
                         ink);
    } else {
        painter.setPen(QPen(ink, 0));
        painter.drawLine(from, to);
    }
    m_last = to;
    if (!m_autoRedraw)
        m_screenDirty = true;
}

void PersistentDrawing::paint(QPainter &painter)
{
    painter.drawImage(0, 0, m_kept);
    if (m_screenDirty) {
        painter.drawImage(0, 0, m_screen);
        m_screen.fill(Qt::transparent);
        m_screenDirty = false;
    }
}
