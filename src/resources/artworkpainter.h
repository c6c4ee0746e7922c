#pragma once

#include <QImage>

// Draws the built-in pictures (24-bit). They are drawn when the program is built
// and embedded: the card's text needs the font database, whose first use costs
// more than the rest of start-up, and even the about picture (the source of every
// window's icon) takes longer to draw than to decode.
namespace ArtworkPainter {

QImage instructionCard();
QImage aboutPicture(); // programIcon(96)

// size x size: the mascot in a soft glow on the gradient, the art of the about
// picture and of the icon in the desktop's menus and launchers.
QImage programIcon(int size);

// The mascot standing large, without the card's shadow, on a transparent
// background SampleFigureMargin pixels clear of every edge: the picture of the
// sample figure that ships with the program, before its outline is traced.
inline constexpr QSize SampleFigureSize(226, 310);
inline constexpr int SampleFigureMargin = 8;
QImage sampleFigure();

} // namespace ArtworkPainter
