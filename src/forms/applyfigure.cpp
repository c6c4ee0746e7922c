#include "applyfigure.h"

#include "forms/character.h"
#include "region/shapedfigure.h"
#include "widgets/figureedges.h"

void ApplyFigure(Form<Character> &figureWindow, const QString &folder)
{
    // A figure window closed before is built again and shown first with the
    // figure: it has no frame to place the figure by.
    const Character *shown = figureWindow.window();
    const ShapedFigure figure = ShapedFigure::read(folder, shown ? shown->figurePlacement() : FigurePlacement());

    // From here on nothing fails: the window changes as a whole.
    figureWindow.load()->edges()->show(figure);
    figureWindow.show();
}
