#include "picturefit.h"

#include <algorithm>
#include <cmath>

namespace PictureFit {

bool isOffered(QSize picture, QSize inner)
{
    return picture.width() > inner.width() || picture.height() > inner.height();
}

QSize fitted(QSize picture, QSize inner)
{
    const qint64 w = picture.width(), h = picture.height();
    // Wider than the inner area in proportion: the width fills it.
    if (w * inner.height() >= h * inner.width()) {
        const auto height = qint64(std::llround(double(h) * inner.width() / w));
        return {inner.width(), int(std::clamp<qint64>(height, 1, inner.height()))};
    }
    const auto width = qint64(std::llround(double(w) * inner.height() / h));
    return {int(std::clamp<qint64>(width, 1, inner.width())), inner.height()};
}

} // namespace PictureFit
