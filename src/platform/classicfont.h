#pragma once

#include <QFont>

// The dialogs' and the about box's font, "MS Sans Serif", which Linux desktops
// rarely have: Liberation Sans, which the set-up installs, stands in for it.
namespace ClassicFont {

QFont sansSerif(qreal points);

} // namespace ClassicFont
