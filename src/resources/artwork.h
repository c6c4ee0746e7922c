#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

// The built-in pictures, drawn by code so that no binary file needs to ship.
// Every picture is 24-bit (QImage::Format_RGB888) and is drawn once per run.
namespace Artwork {

// The start-up card of the figure window, with the three steps.
inline constexpr QSize InstructionCardSize(312, 177);
QImage instructionCard();

// The program's mascot, shown by the about box.
inline constexpr QSize AboutPictureSize(96, 96);
QImage aboutPicture();

// 32 x 32: aboutPicture() reduced, the icon of every window.
QImage programIconImage();
QIcon programIcon();

// Colours as the card and the dialogs' title band use them.
inline constexpr QRgb GradientStart = 0x002a69; // &H00692A00
inline constexpr QRgb GradientEnd = 0x9c78ff;   // &H00FF789C
inline constexpr QRgb StepDigit = 0xa30098;     // &H009800A3

} // namespace Artwork
