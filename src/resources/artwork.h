#pragma once

#include <QIcon>
#include <QImage>

// The built-in pictures, drawn by code so that no binary file needs to ship.
// Every picture is 24-bit (QImage::Format_RGB888) and is drawn once per run.
namespace Artwork {

// 312 x 177: the start-up card of the figure window, with the three steps.
QImage instructionCard();

// 96 x 96: the program's mascot, shown by the about box.
QImage aboutPicture();

// 32 x 32: aboutPicture() reduced, the icon of every window.
QImage programIconImage();
QIcon programIcon();

// Colours as the card and the dialogs' title band use them.
inline constexpr QRgb GradientStart = 0x002a69; // &H00692A00
inline constexpr QRgb GradientEnd = 0x9c78ff;   // &H00FF789C
inline constexpr QRgb StepDigit = 0xa30098;     // &H009800A3

} // namespace Artwork
