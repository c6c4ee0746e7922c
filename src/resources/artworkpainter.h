#pragma once

#include <QImage>

// Draws the built-in pictures (24-bit). The card's text needs the font database,
// whose first use costs more than the rest of start-up, so the card is drawn when
// the program is built and embedded; the about picture has no text and is drawn
// at run time.
namespace ArtworkPainter {

QImage instructionCard();
QImage aboutPicture();

} // namespace ArtworkPainter
