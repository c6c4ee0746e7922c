#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QTransform>

// A photo as a camera stores it: the pixels turned a quarter to the left, and the
// EXIF orientation 6 ("turn a quarter to the right to view") in an APP1 segment
// right after the start-of-image marker. Empty when Qt cannot write a JPEG.
inline QByteArray orientedJpeg(const QImage &upright)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    if (!writer.write(upright.transformed(QTransform().rotate(-90))))
        return {};
    // "Exif", a little-endian TIFF header, and one directory holding one entry:
    // tag 0x0112 (orientation), type SHORT, one value, 6.
    const char exif[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01,
                         3,   0,   1,   0,   0, 0, 6,   0,   0,  0, 0, 0, 0, 0, 0, 0};
    const int length = int(sizeof exif) + 2;
    const char marker[] = {char(0xFF), char(0xE1), char(length >> 8), char(length & 0xFF)};
    return jpeg.left(2) + QByteArray(marker, 4) + QByteArray(exif, sizeof exif) + jpeg.mid(2);
}
