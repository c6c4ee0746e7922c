#pragma once

#include <QStringList>

// The lines the creator's list holds after tracing `points` points around a
// wavy closed outline and one right click: the count line, then X and Y lines
// of whole pixels, as "area.dat" stores them. Deterministic for a given size.
QStringList generatedOutlineLines(int points);
