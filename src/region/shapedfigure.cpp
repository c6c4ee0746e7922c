#include "shapedfigure.h"

#include "figure/figurefolder.h"
#include "figure/folderrecovery.h"
#include "figure/outlinefile.h"
#include "figure/picturefile.h"
#include "region/pointtable.h"
#include "runtime/failure.h"

namespace {

// A failure of the outline's numbers or of its shape, told against the file
// they come from.
Failure inOutline(const Failure &failure, const QString &path)
{
    return Failure(failure.kind(), path, failure.detail().isEmpty() ? failure.subject() : failure.detail());
}

} // namespace

ShapedFigure ShapedFigure::read(const QString &folder, const FigurePlacement &placement)
{
    // Held while reading, so that another instance saving here waits for a whole pair to be read.
    const FolderRecovery recovered(folder, FolderRecovery::Use::Reading);
    const QString outlinePath = FigureFolder::outlinePath(folder);
    const Outline outline = OutlineFile::read(outlinePath);
    ShapedFigure figure;
    figure.placement = placement;
    try {
        figure.vertices = PointTable::fromOutline(outline, placement.offset().x(), placement.offset().y());
    } catch (const Failure &failure) {
        throw inOutline(failure, outlinePath);
    }
    const QString picturePath = FigureFolder::picturePath(folder);
    figure.picture = QPixmap::fromImage(PictureFile::load(picturePath));
    if (figure.picture.isNull())
        throw Failure(Failure::Kind::OutOfMemory, picturePath);
    try {
        figure.shape = PointTable::shape(figure.vertices, QRect(QPoint(0, 0), placement.windowSize(figure.picture.size())));
    } catch (const Failure &failure) {
        throw inOutline(failure, outlinePath);
    }
    return figure;
}
