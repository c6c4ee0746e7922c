#include "hardoutlines.h"

#include <cmath>
#include <numbers>

namespace HardOutlines {

QPolygon zigZag(int points, QSize window, double widths)
{
    QPolygon polygon;
    polygon.reserve(points);
    for (int i = 0; i < points; ++i) {
        const auto x = qint64(std::floor(double(i) * window.width() * widths / points)) % window.width();
        polygon << QPoint(int(x), i % 2 == 0 ? 0 : window.height() - 1);
    }
    return polygon;
}

QPolygon smoothRing(int points, QSize window)
{
    QPolygon polygon;
    polygon.reserve(points);
    const double radius = std::min(window.width(), window.height()) * 0.42;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * std::numbers::pi * i / points;
        const double r = radius * (1 + 0.06 * std::sin(9 * angle));
        polygon << QPoint(int(std::lround(window.width() / 2 + r * std::cos(angle))),
                          int(std::lround(window.height() / 2 + r * std::sin(angle))));
    }
    return polygon;
}

} // namespace HardOutlines
