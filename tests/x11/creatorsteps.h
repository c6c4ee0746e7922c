#pragma once

#include "x11support.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <memory>

// What a person does with the creator on the real program, step by step, as the
// creator's tests go through it.
namespace X11::CreatorSteps {

// Drags the figure window out of the way of the drag source, which opens at
// (0, 0) too, and opens the creator from its menu: the creator's window, or 0
// if it did not come.
unsigned long open();

// Drags file from another program (the drag source dragSource, started in
// folder) onto the canvas, whose inner area starts at canvas, and drops it
// there. The source is handed back to be kept alive: the canvas fetches the
// file's name after the drop. Null if the drag did not begin or was not accepted.
std::unique_ptr<Program> dropOnto(const QString &dragSource, const QString &folder, const QString &file,
                                  QPoint canvas);

// Paints a stroke through these screen points: a left drag with key ("shift"
// or "ctrl") held.
void paintStroke(const QString &key, const QList<QPoint> &points);

// Chooses the last folder of the creator's folder list and presses "Guardar".
// False if the list took no focus.
bool pressGuardarInLastFolder(unsigned long creator);

// Confirms the box that says the figure was saved, kept first as a screenshot
// under shot. False if the box did not close.
bool confirmSaved(unsigned long box, const QString &shot);

// Saves into the last folder, as above, and confirms the box that says so.
// False if the list took no focus, no box came or it did not close.
bool saveIntoLastFolder(unsigned long creator, const QString &shot);

} // namespace X11::CreatorSteps
