#include "shapedfigure.h"

#include "figure/figurefolder.h"
#include "figure/outlinefile.h"
#include "figure/picturefile.h"
#include "region/pointtable.h"
#include "runtime/failure.h"

ShapedFigure ShapedFigure::read(const QString &folder, int frameX, int captionY)
{
    const QString outlinePath = FigureFolder::outlinePath(folder);
    const Outline outline = OutlineFile::read(outlinePath);
    ShapedFigure figure;
    try {
        figure.vertices = PointTable::fromOutline(outline, frameX, captionY);
    } catch (const Failure &failure) {
        throw Failure(failure.kind(), outlinePath, failure.subject());
    }
    const QString picturePath = FigureFolder::picturePath(folder);
    figure.picture = QPixmap::fromImage(PictureFile::load(picturePath));
    if (figure.picture.isNull())
        throw Failure(Failure::Kind::OutOfMemory, picturePath);
    return figure;
}

QRegion ShapedFigure::shape(QSize window) const
{
    return PointTable::shape(vertices, QRect(QPoint(0, 0), window));
}
