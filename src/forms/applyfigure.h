#pragma once

#include "forms/form.h"

#include <QString>

class Character;

// Puts the figure saved in folder on the figure window: its picture, the window
// sized to the picture, and the window cut to its outline. Reads and checks both
// files completely before the window is touched, so a Failure (thrown) leaves the
// window exactly as it was. A closed figure window is opened again to show the
// figure.
void ApplyFigure(Form<Character> &figureWindow, const QString &folder);
