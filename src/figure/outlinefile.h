#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// One vertex of a figure outline, in pixels from the picture's top-left pixel.
struct OutlinePoint
{
    double x = 0;
    double y = 0;

    friend bool operator==(const OutlinePoint &, const OutlinePoint &) = default;
};

// "area.dat" as read: the count line and the points that followed it.
struct Outline
{
    double count = 0;                 // the first value, as written
    double room = 0;                  // how many points the count makes room for
    std::vector<OutlinePoint> points; // in the order they were traced
};

namespace OutlineFile {

// The largest "area.dat" read and the most points taken from it: far above the
// creator's 16,383 points (under 200 KB) and any outline typed by hand, and
// small enough that reading one and cutting a window to it take a fraction of a
// second. A larger file fails before it is read.
inline constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
inline constexpr qsizetype MaxPointsRead = 100'000;

// The bytes of "area.dat" for the creator's list: each line followed by CR LF.
QByteArray bytes(const QStringList &lines);

// Writes bytes(lines) to path, replacing any file there. Throws Failure.
void write(const QString &path, const QStringList &lines);

// Reads an outline from the text of "area.dat"; source names the file in failures,
// which quote a bad value by a short excerpt. Throws Failure.
Outline parse(QByteArrayView text, const QString &source);

// Reads the file at path. Throws Failure.
Outline read(const QString &path);

// Reads the file open at fd (OpenedFile), which it takes over and closes; given
// -1, fails as errno tells. path names the file in failures. Throws Failure.
Outline readOpened(int fd, const QString &path);

} // namespace OutlineFile
