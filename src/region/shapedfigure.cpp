#include "shapedfigure.h"

#include "figure/figurefolderreader.h"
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
    const FigureFolderReader reader(folder);
    reader.finishOrUndoCutOffSave();
    const QString outlinePath = reader.outlinePath();
    const Outline outline = reader.readOutline();
    ShapedFigure figure;
    figure.placement = placement;
    try {
        figure.vertices = PointTable::fromOutline(outline, placement.offset().x(), placement.offset().y());
    } catch (const Failure &failure) {
        throw inOutline(failure, outlinePath);
    }
    figure.picture = QPixmap::fromImage(reader.readPicture());
    if (figure.picture.isNull())
        throw Failure(Failure::Kind::OutOfMemory, reader.picturePath());
    try {
        figure.shape = PointTable::shape(figure.vertices, QRect(QPoint(0, 0), placement.windowSize(figure.picture.size())));
    } catch (const Failure &failure) {
        throw inOutline(failure, outlinePath);
    }
    return figure;
}
