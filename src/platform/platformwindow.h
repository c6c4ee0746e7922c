#pragma once

#include <QPoint>
#include <QPointF>
#include <QRegion>

class QMouseEvent;
class QWidget;

// What differs between window systems when a window is shaped or moved by hand.
namespace PlatformWindow {

// Before the application exists: in a Wayland session, asks Qt for XWayland
// first and Wayland as the fallback, since a Wayland compositor lets a client
// neither cut nor place its window. A platform the user chose is kept.
void preferXWayland();

// Where an outline point lands in a shaped window, in pixels from the outer
// top-left corner. Qt shapes the client area of a frameless window, so both are 0.
int frameOffset();
int captionOffset();

// Makes the window frameless, keeping its position and task-bar button, and
// shows only the part inside shape (client coordinates). An empty shape shows
// the whole window.
void cut(QWidget *window, const QRegion &shape);

// Starts moving the window with the pointer. Where the window system has to do
// it (Wayland, where clients cannot place their windows) it takes over and this
// returns true; otherwise the caller follows the pointer with moveTo().
bool startSystemMove(QWidget *window);

// The pointer's position within control for a mouse event, measured against where
// the program last put the window. The event's own position is measured by the
// window system against where the window stood when the pointer moved; while a
// dragged window's moves are still on their way, the two differ, and a drag
// computed from the event's position would overshoot.
QPointF pointerWithin(const QWidget *control, const QMouseEvent &event);

// Places the window's outer top-left corner.
void moveTo(QWidget *window, QPoint topLeft);

} // namespace PlatformWindow
