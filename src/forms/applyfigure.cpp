#include "applyfigure.h"

#include "forms/character.h"
#include "widgets/figureedges.h"
#include "forms/form.h"
#include "platform/platformwindow.h"
#include "region/shapedfigure.h"

void ApplyFigure(const QString &folder)
{
    const ShapedFigure figure =
        ShapedFigure::read(folder, PlatformWindow::frameOffset(), PlatformWindow::captionOffset());

    // From here on nothing fails: the window changes as a whole.
    Character *window = form<Character>().load();
    FigureEdges::of(window, window->image())->show(figure);
    form<Character>().show();
}
