#include "shapedfigure.h"

#include "figure/figurefolder.h"
#include "figure/outlinefile.h"
#include "figure/picturefile.h"
#include "region/platformwindow.h"
#include "region/pointtable.h"
#include "runtime/failure.h"

ShapedFigure ShapedFigure::read(const QString &folder)
{
    const QString outlinePath = FigureFolder::outlinePath(folder);
    const Outline outline = OutlineFile::read(outlinePath);
    ShapedFigure figure;
    try {
        figure.vertices =
            PointTable::fromOutline(outline, PlatformWindow::frameOffset(), PlatformWindow::captionOffset());
    } catch (const Failure &failure) {
        throw Failure(failure.kind(), outlinePath, failure.subject());
    }
    figure.picture = PictureFile::load(FigureFolder::picturePath(folder));
    return figure;
}
