#include "applyfigure.h"

#include "forms/character.h"
#include "forms/form.h"
#include "region/figureedges.h"
#include "region/platformwindow.h"
#include "region/shapedfigure.h"

void ApplyFigure(const QString &folder)
{
    const ShapedFigure figure = ShapedFigure::read(folder);

    // From here on nothing fails: the window changes as a whole.
    Character *window = form<Character>().load();
    window->setPicture(figure.picture, PlatformWindow::captionOffset());
    FigureEdges::of(window, window->image())->show(figure.picture, figure.vertices);
    form<Character>().show();
}
