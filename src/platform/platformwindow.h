#pragma once

#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QRegion>

#include <optional>

class QDialog;
class QMouseEvent;
class QWidget;

// What differs between window systems when a window is shaped or moved by hand.
namespace PlatformWindow {

// Before the application exists: in a Wayland session, asks Qt for XWayland
// first and Wayland as the fallback, since a Wayland compositor lets a client
// neither cut nor place its window. A platform the user chose is kept.
void preferXWayland();

// The frame the window system draws around the window, as the window manager
// reports it (_NET_FRAME_EXTENTS on X11): none for a frameless window, one not
// shown yet, or without a window manager.
QMargins frameExtents(const QWidget *window);

// Where the window's outer top-left corner stands, once the window is shown or
// the program has placed it; none while the window system has yet to place it.
std::optional<QPoint> outerTopLeft(const QWidget *window);

// Makes the window frameless, keeping its task-bar button, and shows only the
// part inside shape (client coordinates); an empty shape shows the whole window.
// A window shown when this is called stays shown. Given a place, the window's
// outer top-left goes there, as a place of the program's own: the window manager
// does not place the window anew when it maps it again as it does a new window.
void cut(QWidget *window, const QRegion &shape, std::optional<QPoint> place);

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

// Shows the box as QDialog::exec() does, with an empty title in the window
// system too. Qt hands an untitled window the program's name as its title
// (_NET_WM_NAME on X11, which KWin, Mutter and openbox show); on X11, under
// XWayland too, both WM_NAME and _NET_WM_NAME are emptied before the box maps.
// Elsewhere the box shows as Qt shows it.
int execWithEmptyTitle(QDialog &box);

} // namespace PlatformWindow
