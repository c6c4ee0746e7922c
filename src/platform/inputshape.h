#pragma once

#include <QRegion>

class QWidget;

// Where a top-level window takes pointer input, apart from what it shows: input
// elsewhere goes to whatever lies below. Qt's mask (QWidget::setMask) shapes what
// shows and input alike.
namespace InputShape {

// The shape is in the window's own pixels; an empty one takes input everywhere.
// X11 (the SHAPE extension's input kind) and Wayland (the input region); other
// platforms take no pointer input of their own.
void set(QWidget *window, const QRegion &shape);

} // namespace InputShape
