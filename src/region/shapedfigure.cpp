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

ShapedFigure ShapedFigure::read(const QString &folder, const QMargins &frame)
{
    // Held while reading, so that another instance saving here waits for a whole pair to be read.
    const FolderRecovery recovered(folder, FolderRecovery::Use::Reading);
    const QString outlinePath = FigureFolder::outlinePath(folder);
    const Outline outline = OutlineFile::read(outlinePath);
    ShapedFigure figure;
    try {
        figure.vertices = PointTable::fromOutline(outline, frame.left(), frame.top());
    } catch (const Failure &failure) {
        throw inOutline(failure, outlinePath);
    }
    const QString picturePath = FigureFolder::picturePath(folder);
    figure.picture = QPixmap::fromImage(PictureFile::load(picturePath));
    if (figure.picture.isNull())
        throw Failure(Failure::Kind::OutOfMemory, picturePath);
    figure.placement = FigurePlacement::inFrame(frame, figure.picture.size());
    try {
        figure.shape = PointTable::shape(figure.vertices, QRect(QPoint(0, 0), figure.placement.windowSize));
    } catch (const Failure &failure) {
        throw inOutline(failure, outlinePath);
    }
    return figure;
}
