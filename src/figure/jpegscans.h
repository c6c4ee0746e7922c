#pragma once

#include <QtGlobal>

class QIODevice;

// How many scans a JPEG holds. A progressive JPEG is decoded over the whole
// picture once per scan, and nothing in the format bounds how many scans a file
// may hold: a few hundred kilobytes can keep the decoder busy for minutes. The
// scans are counted before decoding, from the markers alone.
namespace JpegScans {

// The scans of the JPEG that starts at the device's position, found the way the
// decoder finds them; 0 when the bytes there are not a JPEG. The device is left
// where it was.
qint64 count(QIODevice &device);

} // namespace JpegScans
