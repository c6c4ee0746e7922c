#pragma once

#include <QImage>

// Draws the built-in pictures (24-bit). They are drawn when the program is built
// and embedded: the card's text needs the font database, whose first use costs
// more than the rest of start-up, and even the about picture (the source of every
// window's icon) takes longer to draw than to decode.
namespace ArtworkPainter {

QImage instructionCard();
QImage aboutPicture();

} // namespace ArtworkPainter
