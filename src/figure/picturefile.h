#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Loading a picture the user gave us: any format Qt reads, whatever the name
// says, with memory bounded before anything is decoded, turned upright the way
// image viewers show it.
namespace PictureFile {

// The largest picture accepted: what a window can show (X11 sizes are 16-bit)
// and what the decoder may allocate: 16.7 million pixels, room for a 5K screen,
// decoded, cut and shown in about a second. A file larger than twice that is
// refused before it is opened: no picture that size needs more.
inline constexpr int MaxSide = 32767;
inline constexpr int AllocationLimitMB = 64;
inline constexpr qint64 MaxFileBytes = qint64(2) * AllocationLimitMB * 1024 * 1024;
// A progressive JPEG is decoded over the whole picture once for each of its
// scans. Its scans times its pixels may reach a thousand million, about a second
// of decoding: 59 scans on the largest picture, 482 on a 1920 x 1080 photo,
// where encoders write about ten.
inline constexpr qint64 MaxJpegScanPixels = 1'000'000'000;

// The whole picture, or, given reducedTo, the picture scaled down to that size
// (upright, proportions as the caller chose) with filtering that keeps fine
// detail from aliasing. A baseline JPEG is decoded at a reduced scale where its
// decoder can (1/2, 1/4, 1/8), which is both quicker and smaller: the memory
// limit then holds for what is decoded, so a photo too large to decode whole
// may still be read reduced. A missing file, an unreadable or unknown format, a
// header that claims too large a picture and a damaged body all throw Failure.
QImage load(const QString &path, QSize reducedTo = {});

// The same for the file open at fd (OpenedFile), which it takes over and
// closes; given -1, fails as errno tells. path names the file in failures.
QImage loadOpened(int fd, const QString &path, QSize reducedTo = {});

// The size the picture shows at, turned upright, read from its header alone and
// checked as load() checks it, but for the memory limit of a JPEG that a reduced
// decode can keep within it.
QSize uprightSize(const QString &path);

// The same for a picture handed over as bytes, such as one a web browser drops;
// subject names it in a Failure.
QImage fromData(const QByteArray &bytes, const QString &subject, QSize reducedTo = {});
QSize uprightSizeOfData(const QByteArray &bytes, const QString &subject);

// The size a JPEG decoder produces for a picture of this size asked for at
// least `wanted`: the picture divided by the largest of 8, 4 or 2 that still
// gives `wanted` on both sides, each side rounded up; the picture's own size
// when none does.
QSize jpegDecodedSize(QSize picture, QSize wanted);

} // namespace PictureFile
