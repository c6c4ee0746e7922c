#pragma once

#include <QFlags>

// The options word of a drawing surface's line operation, with the values the
// line operation's callers pass by number.
enum class LineOption : int {
    FirstCornerGiven = 2, // otherwise the line starts where the last one ended
    ColorGiven = 4,       // otherwise the surface's foreground colour
    Box = 32,             // a filled box with the two corners, not a line
};
Q_DECLARE_FLAGS(LineOptions, LineOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LineOptions)
