#pragma once

#include <QImage>

// The close image of the frameless dialogs: a 32 x 32 icon whose only opaque
// pixels form a small raised button with an X in its top-left 17 x 17 corner.
namespace CloseIcon {

inline constexpr int Size = 32;
inline constexpr int ButtonSize = 17;

// With an alpha channel; everything but the button's lines is transparent.
const QImage &image();

} // namespace CloseIcon
