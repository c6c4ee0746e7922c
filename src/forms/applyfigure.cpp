#include "applyfigure.h"

#include "figure/figurefolder.h"
#include "forms/character.h"
#include "forms/form.h"
#include "region/figureedges.h"
#include "region/shapedfigure.h"
#include "runtime/failure.h"

void ApplyFigure(const QString &folder)
{
    const ShapedFigure figure = ShapedFigure::read(folder);

    // The window changes as a whole, or not at all where there is no room for the
    // picture on the screen.
    Character *window = form<Character>().load();
    if (!FigureEdges::of(window, window->image())->show(figure.picture, figure.vertices))
        throw Failure(Failure::Kind::OutOfMemory, FigureFolder::picturePath(folder));
    form<Character>().show();
}
