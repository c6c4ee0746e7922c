#pragma once

#include <QPoint>
#include <QSize>

// Where the tests press the program's controls, in pixels from the top-left of
// the window that holds them, worked out from the twips the program places
// them by, so a control that moves in the program moves here too. The tests
// press controls only where these say.
namespace X11::Controls {

// The open dialog: "Abrir", a point on the title label, a point of the title
// band between the label and the close image, and the close image.
QPoint abrir();
QPoint openCharTitle();
QPoint openCharBand();
QPoint openCharClose();

// The creator: its size at load, the top-left of the canvas's inner area, a
// point on the first entry of the folder list, "Guardar", "Detectar" and the
// close image.
QSize creatorSize();
QPoint creatorCanvas();
QPoint creatorFirstFolder();
QPoint guardar();
QPoint detectar();
QPoint creatorClose();

// The about box's "Aceptar".
QPoint aceptar();

// The "Aceptar" of the creator's box that says the figure was saved, for a box
// of this size. Qt lays that box out, not the program's twips: its one button
// stands at its bottom right, whatever its width.
QPoint savedBoxAceptar(QSize box);

} // namespace X11::Controls
