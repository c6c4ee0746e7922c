#include "figurefixture.h"

#include "figure/figurefolder.h"
#include "figure/outlinefile.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <cmath>

namespace FigureFixture {

void write(const QString &folder)
{
    QImage picture(Width, Height, QImage::Format_RGB888);
    picture.fill(QColor(30, 60, 120));
    QPainter painter(&picture);
    painter.setBrush(QColor(250, 176, 40));
    painter.drawEllipse(QPoint(Width / 2, Height / 2), 900, 900);
    painter.end();
    picture.save(FigureFolder::picturePath(folder), "BMP");

    QStringList lines{QString::number(Points * 2)};
    for (int i = 0; i < Points; ++i) {
        const double angle = 2 * M_PI * i / Points;
        const double radius = 950 + 60 * std::sin(angle * 40);
        lines << QString::number(std::lround(Width / 2 + radius * std::cos(angle)))
              << QString::number(std::lround(Height / 2 + radius * std::sin(angle)));
    }
    OutlineFile::write(FigureFolder::outlinePath(folder), lines);
}

} // namespace FigureFixture
