#pragma once

#include <QEvent>

#include <functional>

class QWidget;

// A control's mouse events as the forms' handlers take them: a press (a double
// click counts as one), a move and a release, with the pointer's position in
// twips from the control's top-left corner, measured against where the program
// last put the window (see PlatformWindow::pointerWithin). Each handler runs as
// an event handler: a Failure it throws is shown in the error box.
namespace ControlPointer {

using Press = std::function<void(Qt::MouseButton button, float x, float y)>;
using Move = std::function<void(float x, float y)>;
using Release = std::function<void()>;

// Hands event to its handler if it is one of the three; returns whether it was.
bool forward(QWidget *control, QEvent *event, const Press &press, const Move &move, const Release &release);

} // namespace ControlPointer
