#include "artwork.h"

namespace Artwork {

QImage instructionCard()
{
    static const QImage card =
        QImage(QStringLiteral(":/artwork/instructioncard.bmp")).convertToFormat(QImage::Format_RGB888);
    return card;
}

QImage aboutPicture()
{
    static const QImage picture =
        QImage(QStringLiteral(":/artwork/aboutpicture.bmp")).convertToFormat(QImage::Format_RGB888);
    return picture;
}

QImage programIconImage()
{
    static const QImage icon = aboutPicture()
                                   .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(QImage::Format_RGB888);
    return icon;
}

QIcon programIcon()
{
    return QIcon(QPixmap::fromImage(programIconImage()));
}

} // namespace Artwork
