#include "applyfigure.h"

#include "figure/figurefolder.h"
#include "figure/outlinefile.h"
#include "figure/picturefile.h"
#include "runtime/failure.h"
#include "forms/character.h"
#include "forms/form.h"
#include "region/platformwindow.h"
#include "region/pointtable.h"

#include <QPixmap>

void ApplyFigure(const QString &folder)
{
    const QString outlinePath = FigureFolder::outlinePath(folder);
    const Outline outline = OutlineFile::read(outlinePath);
    const int frameX = PlatformWindow::frameOffset();
    const int captionY = PlatformWindow::captionOffset();
    QPolygon vertices;
    try {
        vertices = PointTable::fromOutline(outline, frameX, captionY);
    } catch (const Failure &failure) {
        throw Failure(failure.kind(), outlinePath, failure.subject());
    }
    const QPixmap picture = QPixmap::fromImage(PictureFile::load(FigureFolder::picturePath(folder)));
    if (picture.isNull())
        throw Failure(Failure::Kind::OutOfMemory, FigureFolder::picturePath(folder));

    // From here on nothing fails: the window changes as a whole.
    Character *window = form<Character>().load();
    window->setPicture(picture, captionY);
    const QRegion shape = PointTable::shape(vertices, QRect(QPoint(0, 0), window->size()));
    // An outline that leaves nothing of the window (fewer than three points, or
    // all of it off the picture) would leave the program running with nothing to
    // click on: the picture is shown uncut instead.
    PlatformWindow::cut(window, shape);
    form<Character>().show();
}
