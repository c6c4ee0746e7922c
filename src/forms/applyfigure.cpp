#include "applyfigure.h"

#include "forms/character.h"
#include "region/shapedfigure.h"
#include "widgets/figureedges.h"

void ApplyFigure(Form<Character> &figureWindow, const QString &folder)
{
    // A figure window closed before is built again and shown first with the
    // figure: it has no frame to place the figure by.
    Character *shown = figureWindow.window();
    const QMargins frame = shown ? FigureEdges::of(shown, shown->image())->frame() : QMargins();
    const ShapedFigure figure = ShapedFigure::read(folder, frame);

    // From here on nothing fails: the window changes as a whole.
    Character *window = figureWindow.load();
    FigureEdges::of(window, window->image())->show(figure);
    figureWindow.show();
}
