#pragma once

#include <QSize>

// Whether a dropped picture is offered to be reduced to fit the canvas, and to
// what size: the largest that fits the inner area whole, proportions kept.
namespace PictureFit {

bool isOffered(QSize picture, QSize inner);

// Each side at least one pixel, however thin the picture.
QSize fitted(QSize picture, QSize inner);

} // namespace PictureFit
