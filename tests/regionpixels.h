#pragma once

#include <QRect>
#include <QRegion>

#include <cstddef>
#include <vector>

// The pixels of a region, one flag per pixel of the window, painted from the
// region's own rectangles: a comparison that holds for any valid region.
inline std::vector<bool> pixelsOf(const QRegion &region, const QRect &window)
{
    std::vector<bool> pixels(std::size_t(window.width()) * std::size_t(window.height()));
    for (const QRect &rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (window.contains(x, y))
                    pixels[std::size_t(y - window.top()) * std::size_t(window.width())
                           + std::size_t(x - window.left())] = true;
            }
        }
    }
    return pixels;
}
