#include "outlinegenerator.h"

#include "runtime/numbertext.h"

#include <cmath>
#include <numbers>

QStringList generatedOutlineLines(int points)
{
    QStringList lines;
    lines.reserve(1 + 2 * points);
    lines.append(QString::number(2 * points));
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * std::numbers::pi * i / points;
        const double radius = 300 + 40 * std::sin(17 * angle);
        // Creator coordinates are pointer positions in twips / 15, so whole pixels.
        lines.append(singleToText(float(std::round(400 + radius * std::cos(angle))), QLatin1Char('.')));
        lines.append(singleToText(float(std::round(400 + radius * std::sin(angle))), QLatin1Char('.')));
    }
    return lines;
}
