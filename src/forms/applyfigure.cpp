#include "applyfigure.h"

#include "forms/character.h"
#include "platform/platformwindow.h"
#include "region/shapedfigure.h"
#include "widgets/figureedges.h"

void ApplyFigure(Form<Character> &figureWindow, const QString &folder)
{
    const ShapedFigure figure =
        ShapedFigure::read(folder, PlatformWindow::frameOffset(), PlatformWindow::captionOffset());

    // From here on nothing fails: the window changes as a whole.
    Character *window = figureWindow.load();
    FigureEdges::of(window, window->image())->show(figure);
    figureWindow.show();
}
