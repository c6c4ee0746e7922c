#include "picturefile.h"

#include "jpegscans.h"
#include "openedfile.h"
#include "runtime/failure.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <limits>
#include <sys/stat.h>

namespace PictureFile {

namespace {

// What a BMP's header must hold for the completeness check.
constexpr int BmpHeaderBytes = 34;

quint32 little(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

QString incomplete()
{
    return QStringLiteral("El archivo está incompleto.");
}

// Qt's BMP decoder stops quietly at the end of a truncated file and hands back
// the picture with its missing rows never written. An uncompressed BMP states
// exactly how many bytes its pixels take, so a short file is caught here.
// The size is the one already checked against the limits, as Qt read it from the
// header: the header's raw fields may be anything, and multiplied unchecked they
// overflow.
void checkBmpComplete(const QByteArray &header, QSize size, qint64 totalSize, const QString &subject)
{
    if (header.size() < 26)
        throw Failure(Failure::Kind::BadPicture, subject, incomplete());
    const quint32 pixelOffset = little(header, 10, 4);
    const quint32 infoSize = little(header, 14, 4);
    qint64 bitsPerPixel = 0, compression = 0;
    if (infoSize == 12) {
        bitsPerPixel = little(header, 24, 2);
    } else if (header.size() >= BmpHeaderBytes) {
        bitsPerPixel = little(header, 28, 2);
        compression = little(header, 30, 4);
    }
    constexpr qint64 Uncompressed = 0, BitFields = 3;
    if (compression != Uncompressed && compression != BitFields)
        return;
    // At most 32,767 pixels of 65,535 bits a row, and 32,767 rows: far inside 64 bits.
    const qint64 rowBytes = (qint64(size.width()) * bitsPerPixel + 31) / 32 * 4;
    if (totalSize < qint64(pixelOffset) + rowBytes * size.height())
        throw Failure(Failure::Kind::BadPicture, subject, incomplete());
}

// Qt's own reasons are English; the user is told in Spanish.
QString reason(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("No es una imagen de un formato conocido.");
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

// The size the header promises, as the picture will be held in memory.
QSize storedSize(QImageReader &reader)
{
    QSize size = reader.size();
    // A BMP stored top row first says so with a negative height, and Qt passes
    // the header's value on as it stands; the decoder itself reads such a file.
    const bool topRowFirst = size.height() < 0 && size.height() != std::numeric_limits<int>::min();
    if (reader.format() == "bmp" && topRowFirst)
        size.setHeight(-size.height());
    return size;
}

void checkWithinLimits(QSize size, const QString &subject)
{
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (size.width() > MaxSide || size.height() > MaxSide || bytes > qint64(AllocationLimitMB) * 1024 * 1024)
        throw Failure(Failure::Kind::BadPicture, subject,
                      QStringLiteral("La imagen es demasiado grande: %1 × %2 píxeles. El máximo es de %3 MiB "
                                     "y %4 píxeles de lado.")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(AllocationLimitMB)
                          .arg(MaxSide));
}

void checkJpegScans(QSize size, qint64 scans, const QString &subject)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    const qint64 mostScans = MaxJpegScanPixels / pixels;
    if (scans > mostScans)
        throw Failure(Failure::Kind::BadPicture, subject,
                      QStringLiteral("La imagen JPEG tiene %1 pasadas, demasiadas para %2 × %3 píxeles: "
                                     "el máximo es de %4.")
                          .arg(scans)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(mostScans));
}

// What the header says about a picture, checked against the limits.
struct Header
{
    QSize stored;
    QSize upright;
    // Stored a quarter turn from upright.
    bool turned = false;
    // A baseline JPEG: its decoder scales while it decodes, holding no more
    // than the reduced picture. A progressive one keeps every coefficient of
    // the whole picture whatever it outputs.
    bool decodesReduced = false;
};

// Reads the header from the device and checks it: the sides, a JPEG's scans
// and a BMP's length. The memory limit waits until it is known how much of the
// picture is decoded.
Header readHeader(QImageReader &reader, QIODevice &device, qint64 totalSize, const QString &subject)
{
    const QByteArray bmpHeader = device.peek(BmpHeaderBytes);
    const qint64 jpegScans = JpegScans::count(device);
    // The content decides: a PNG saved as "image.bmp" is still a picture.
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(AllocationLimitMB);
    // Cameras store a photo as the sensor saw it and say in its EXIF data how to
    // turn it; every image viewer shows it turned, and so must we.
    reader.setAutoTransform(true);
    reader.setDevice(&device);
    if (!reader.canRead())
        throw Failure(Failure::Kind::BadPicture, subject, reason(reader.error()));

    // The header alone gives the size; refuse before a single pixel is allocated.
    Header header;
    header.stored = storedSize(reader);
    if (!header.stored.isValid() || header.stored.isEmpty())
        throw Failure(Failure::Kind::BadPicture, subject, QStringLiteral("El tamaño de la imagen no es válido."));
    if (header.stored.width() > MaxSide || header.stored.height() > MaxSide)
        checkWithinLimits(header.stored, subject);
    checkJpegScans(header.stored, jpegScans, subject);
    header.decodesReduced = reader.format() == "jpeg" && jpegScans == 1;
    header.turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    header.upright = header.turned ? header.stored.transposed() : header.stored;
    if (reader.format() == "bmp")
        checkBmpComplete(bmpHeader, header.stored, totalSize, subject);
    return header;
}

// The upright size from the header alone. A picture that cannot be decoded
// reduced must fit the memory limit whole.
QSize readSize(QIODevice &device, qint64 totalSize, const QString &subject)
{
    QImageReader reader;
    const Header header = readHeader(reader, device, totalSize, subject);
    if (!header.decodesReduced)
        checkWithinLimits(header.stored, subject);
    return header.upright;
}

// The picture, whole or reduced to reducedTo.
QImage decode(QIODevice &device, qint64 totalSize, const QString &subject, QSize reducedTo)
{
    QImageReader reader;
    const Header header = readHeader(reader, device, totalSize, subject);
    const bool reduced = reducedTo.isValid() && reducedTo != header.upright;

    // Sizes given to the reader are those of the picture as stored, before its turn.
    QSize decoded = header.stored;
    if (reduced && header.decodesReduced) {
        const QSize storedReduced = header.turned ? reducedTo.transposed() : reducedTo;
        decoded = jpegDecodedSize(header.stored, storedReduced);
        // Exactly what the decoder's own scaling gives, so that the last step
        // down is ours, with our filter.
        reader.setScaledSize(decoded);
    }
    checkWithinLimits(decoded, subject);

    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw Failure(Failure::Kind::BadPicture, subject, reason(reader.error()));
    // A GIF states the size of its first frame, but decodes to the whole of its
    // wider canvas; the allocation limit has bounded the memory, not the sides.
    checkWithinLimits(image.size(), subject);
    if (!reduced || image.size() == reducedTo)
        return image;
    // Qt's smooth scaling averages every source pixel into the one it falls in
    // when reducing, so fine detail blends instead of aliasing.
    return image.scaled(reducedTo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Takes over fd, open to read the file at path, and checks that it is a file of
// a size that a picture within the limits may have.
void adoptFile(QFile &file, int fd, const QString &path)
{
    OpenedFile::adopt(file, fd, path);
    struct stat info {};
    if (::fstat(file.handle(), &info) != 0)
        throw Failure::fromErrno(errno, path, Failure::Kind::ReadFailed);
    if (S_ISDIR(info.st_mode))
        throw Failure(Failure::Kind::BadPicture, path, QStringLiteral("Es una carpeta, no un archivo de imagen."));
    if (!S_ISREG(info.st_mode))
        throw Failure(Failure::Kind::BadPicture, path, QStringLiteral("No es un archivo normal."));
    if (info.st_size > MaxFileBytes)
        throw Failure(Failure::Kind::FileTooLarge, path,
                      QStringLiteral("El máximo es de %1 MiB.").arg(MaxFileBytes / (1024 * 1024)));
}

// The same for a picture's bytes.
void openData(QBuffer &buffer, const QString &subject)
{
    if (buffer.data().size() > MaxFileBytes)
        throw Failure(Failure::Kind::FileTooLarge, subject,
                      QStringLiteral("El máximo es de %1 MiB.").arg(MaxFileBytes / (1024 * 1024)));
    buffer.open(QIODevice::ReadOnly);
}

} // namespace

QImage load(const QString &path, QSize reducedTo)
{
    return loadOpened(OpenedFile::open(path), path, reducedTo);
}

QImage loadOpened(int fd, const QString &path, QSize reducedTo)
{
    QFile file;
    adoptFile(file, fd, path);
    return decode(file, file.size(), path, reducedTo);
}

QSize uprightSize(const QString &path)
{
    QFile file;
    adoptFile(file, OpenedFile::open(path), path);
    return readSize(file, file.size(), path);
}

QImage fromData(const QByteArray &bytes, const QString &subject, QSize reducedTo)
{
    QBuffer buffer;
    buffer.setData(bytes);
    openData(buffer, subject);
    return decode(buffer, bytes.size(), subject, reducedTo);
}

QSize uprightSizeOfData(const QByteArray &bytes, const QString &subject)
{
    QBuffer buffer;
    buffer.setData(bytes);
    openData(buffer, subject);
    return readSize(buffer, bytes.size(), subject);
}

QSize jpegDecodedSize(QSize picture, QSize wanted)
{
    for (const int scale : {8, 4, 2}) {
        const QSize decoded((picture.width() + scale - 1) / scale, (picture.height() + scale - 1) / scale);
        if (decoded.width() >= wanted.width() && decoded.height() >= wanted.height())
            return decoded;
    }
    return picture;
}

} // namespace PictureFile
