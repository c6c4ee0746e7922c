#include "figureplacement.h"

FigurePlacement FigurePlacement::inFrame(const QMargins &frame, QSize picture)
{
    return {frame, QPoint(frame.left(), frame.top()), QSize(picture.width(), picture.height() + frame.top())};
}
