#include "closeicon.h"

namespace CloseIcon {

namespace {

constexpr QRgb Light = qRgb(255, 255, 255);
constexpr QRgb Dark = qRgb(128, 128, 128);

// The X spans rows and columns 4 to 13.
constexpr int CrossFirst = 4;
constexpr int CrossLast = 13;

QImage draw()
{
    QImage icon(Size, Size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    const int last = ButtonSize - 1;
    // The square, raised: light on top and left, dark below and right; its
    // corner pixels stay clear so the button looks rounded.
    for (int i = 1; i < last; ++i) {
        icon.setPixel(i, 0, Light);
        icon.setPixel(0, i, Light);
        icon.setPixel(i, last, Dark);
        icon.setPixel(last, i, Dark);
    }
    // Each stroke of the X is two pixels wide, lit on its upper side and
    // shaded on its lower one, so it looks embossed like the square.
    const int span = CrossLast - CrossFirst;
    for (int i = 0; i < span; ++i) {
        icon.setPixel(CrossFirst + i, CrossFirst + i, Light);
        icon.setPixel(CrossFirst + i, CrossFirst + i + 1, Dark);
        icon.setPixel(CrossLast - i, CrossFirst + i, Light);
        icon.setPixel(CrossLast - i, CrossFirst + i + 1, Dark);
    }
    return icon;
}

} // namespace

const QImage &image()
{
    static const QImage icon = draw();
    return icon;
}

} // namespace CloseIcon
