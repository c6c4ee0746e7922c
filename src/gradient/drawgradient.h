#pragma once

#include "runtime/checked.h"

#include <functional>
#include <optional>

class QObject;

// An optional argument passed by reference: left out, the painter uses its default
// and nothing is written back. Only an Int16 variable binds, never a literal.
using OptionalInt16Ref = std::optional<std::reference_wrapper<Checked::Int16>>;

// Paints a vertical gradient of horizontal bands across TheObj (see GradientTarget
// for the members it must offer). Each band is a box from one unit above the
// counter I down to I + ColorBandSize \ ModLine, across the whole width, in a
// colour whose channels move in equal steps from their start values toward
// ColorStop; a channel value v gives the component v \ MoreX.
//
// Every step fails on its own: a missing member, an overflow or a bad value
// abandons that step and the painter goes on with the next, so nothing ever
// reaches the caller. MoreR, MoreG and MoreB are clamped to 1..20 and the clamped
// values are stored back. AutoReDrawObj: -1 turns persistent drawing on, 0 off,
// anything else leaves it alone.
//
// Where the band loop cannot run as written the painter paints nothing instead:
// a ColorBandSize of 0 (the counter would never advance), and a band whose colour
// has a negative component (a start value or ColorStop below zero) is not drawn.
void DrawGradient(QObject *&TheObj, Checked::Int16 &ColorRed, Checked::Int16 &ColorGreen,
                  Checked::Int16 &ColorBlue, Checked::Int16 &ColorStop, Checked::Int16 &ColorBandSize,
                  Checked::Int16 &StartLine, Checked::Int16 &StopLine, Checked::Int16 &ModLine,
                  OptionalInt16Ref AutoReDrawObj = {}, OptionalInt16Ref MoreR = {},
                  OptionalInt16Ref MoreG = {}, OptionalInt16Ref MoreB = {});
