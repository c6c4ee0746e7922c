#include "picturefile.h"

#include "runtime/failure.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>

namespace PictureFile {

namespace {

quint32 little(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// Qt's BMP decoder stops quietly at the end of a truncated file and hands back
// the picture with its missing rows never written. An uncompressed BMP states
// exactly how many bytes its pixels take, so a short file is caught here.
void checkBmpComplete(const QString &path, qint64 fileSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure::fromErrno(errno, path, Failure::Kind::ReadFailed);
    const QByteArray header = file.read(34);
    if (header.size() < 26)
        throw Failure(Failure::Kind::BadPicture, path, QStringLiteral("El archivo está incompleto."));
    const quint32 pixelOffset = little(header, 10, 4);
    const quint32 infoSize = little(header, 14, 4);
    qint64 width = 0, height = 0, bitsPerPixel = 0, compression = 0;
    if (infoSize == 12) {
        width = little(header, 18, 2);
        height = little(header, 20, 2);
        bitsPerPixel = little(header, 24, 2);
    } else if (header.size() >= 34) {
        width = qint32(little(header, 18, 4));
        height = qint32(little(header, 22, 4));
        bitsPerPixel = little(header, 28, 2);
        compression = little(header, 30, 4);
    }
    constexpr qint64 Uncompressed = 0, BitFields = 3;
    if (compression != Uncompressed && compression != BitFields)
        return;
    const qint64 rowBytes = (qAbs(width) * bitsPerPixel + 31) / 32 * 4;
    if (fileSize < qint64(pixelOffset) + rowBytes * qAbs(height))
        throw Failure(Failure::Kind::BadPicture, path, QStringLiteral("El archivo está incompleto."));
}

// Qt's reasons are English; ours say the same in Spanish, or nothing where the
// failure's own text already does.
QString reasonFor(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("No es un formato de imagen conocido.");
    case QImageReader::InvalidDataError:
        return QStringLiteral("Los datos de la imagen están dañados.");
    case QImageReader::DeviceError:
        return QStringLiteral("No se pudo leer el archivo.");
    case QImageReader::FileNotFoundError:
    case QImageReader::UnknownError:
        break;
    }
    return {};
}

} // namespace

QImage load(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw Failure(Failure::Kind::FileNotFound, path);
    if (!info.isFile())
        throw Failure(Failure::Kind::BadPicture, path, QStringLiteral("No es un archivo normal."));
    if (info.size() > MaxFileBytes)
        throw Failure(Failure::Kind::FileTooLarge, path,
                      QStringLiteral("El máximo es de %1 MiB.").arg(MaxFileBytes / (1024 * 1024)));

    QImageReader reader(path);
    // The content decides: a PNG saved as "image.bmp" is still a picture.
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(AllocationLimitMB);
    if (!reader.canRead())
        throw Failure(Failure::Kind::BadPicture, path, reasonFor(reader.error()));

    // The header alone gives the size; refuse before a single pixel is allocated.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        throw Failure(Failure::Kind::BadPicture, path, QStringLiteral("El tamaño de la imagen no es válido."));
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (size.width() > MaxSide || size.height() > MaxSide || bytes > qint64(AllocationLimitMB) * 1024 * 1024)
        throw Failure(Failure::Kind::BadPicture, path,
                      QStringLiteral("La imagen es demasiado grande: %1 × %2 píxeles. El máximo es de %3 MiB "
                                     "y %4 píxeles de lado.")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(AllocationLimitMB)
                          .arg(MaxSide));

    if (reader.format() == "bmp")
        checkBmpComplete(path, info.size());

    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw Failure(Failure::Kind::BadPicture, path, reasonFor(reader.error()));
    return image;
}

} // namespace PictureFile
