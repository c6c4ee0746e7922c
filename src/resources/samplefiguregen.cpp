// Build step: draws the sample figure and saves it into the folder given as the
// creator saves a figure, "image.bmp" and "area.dat".
#include "artworkpainter.h"
#include "silhouettetracer.h"

#include "figure/figuresaver.h"
#include "runtime/failure.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);

    const QImage drawing = ArtworkPainter::sampleFigure();
    // Four pixels of margin, and corners wherever the boundary strays a pixel and
    // a half: a few dozen points that never cut into the mascot.
    const QPolygon outline = SilhouetteTracer::outline(drawing, 4, 1.5);
    // White under the margin, so the figure stands out like a sticker.
    QImage picture(drawing.size(), QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter(&picture).drawImage(0, 0, drawing);

    // The creator's list after tracing every point and one right click at the
    // end: the count line (two lines per point) first, then X and Y of each point.
    QStringList lines{QString::number(outline.size() * 2)};
    for (const QPoint &point : outline)
        lines << QString::number(point.x()) << QString::number(point.y());
    try {
        FigureSaver::save(folder, picture, lines);
    } catch (const Failure &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
