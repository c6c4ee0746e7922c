#include "artwork.h"

#include <QResource>

namespace Artwork {

namespace {

// A picture embedded at build time: its rows of 24-bit pixels, uncompressed.
QImage embedded(const QString &name, QSize size)
{
    const QResource resource(QStringLiteral(":/artwork/") + name);
    const QByteArray rows = resource.uncompressedData();
    const qsizetype rowBytes = qsizetype(size.width()) * 3;
    if (rows.size() != rowBytes * size.height())
        return {};
    // A copy: the resource's bytes carry no promise of alignment.
    return QImage(reinterpret_cast<const uchar *>(rows.constData()), size.width(), size.height(), rowBytes,
                  QImage::Format_RGB888)
        .copy();
}

} // namespace

QImage instructionCard()
{
    static const QImage card = embedded(QStringLiteral("instructioncard.rgb"), InstructionCardSize);
    return card;
}

QImage aboutPicture()
{
    static const QImage picture = embedded(QStringLiteral("aboutpicture.rgb"), AboutPictureSize);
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
