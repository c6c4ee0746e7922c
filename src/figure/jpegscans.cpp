#include "jpegscans.h"

#include <QByteArray>
#include <QIODevice>

#include <cstring>

namespace JpegScans {

namespace {

constexpr int StartOfImage = 0xD8;
constexpr int EndOfImage = 0xD9;
constexpr int StartOfScan = 0xDA;

// Markers that stand alone, with no length after them: a stuffed zero (0xFF
// as data inside a scan), the temporary marker and the restart markers.
bool standsAlone(int marker)
{
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// A device read a block at a time.
class ByteStream
{
public:
    explicit ByteStream(QIODevice &device) : m_device(device) {}

    // The next byte, or -1 at the end.
    int next()
    {
        if (m_at == m_block.size() && !refill())
            return -1;
        return quint8(m_block[m_at++]);
    }

    // Passes over the bytes up to and including the next 0xFF; false when none is left.
    bool passNextFF()
    {
        for (;;) {
            const char *from = m_block.constData() + m_at;
            if (const void *found = std::memchr(from, 0xFF, size_t(m_block.size() - m_at))) {
                m_at += static_cast<const char *>(found) - from + 1;
                return true;
            }
            if (!refill())
                return false;
        }
    }

    bool skip(qint64 count)
    {
        const qint64 inBlock = qMin(count, qint64(m_block.size() - m_at));
        m_at += inBlock;
        count -= inBlock;
        return count == 0 || m_device.skip(count) == count;
    }

private:
    static constexpr qint64 BlockBytes = 64 * 1024;

    bool refill()
    {
        m_block = m_device.read(BlockBytes);
        m_at = 0;
        return !m_block.isEmpty();
    }

    QIODevice &m_device;
    QByteArray m_block;
    qsizetype m_at = 0;
};

// The scans after the start-of-image marker.
qint64 countAfterStart(ByteStream &bytes)
{
    qint64 scans = 0;
    // As the decoder does: whatever lies between segments is passed over up to
    // the next marker, and a scan's coded data runs to the first marker in it.
    while (bytes.passNextFF()) {
        int marker = bytes.next();
        while (marker == 0xFF) // fill bytes before a marker
            marker = bytes.next();
        // The end, or a second start of image, which the decoder refuses.
        if (marker < 0 || marker == EndOfImage || marker == StartOfImage)
            break;
        if (standsAlone(marker))
            continue;
        const int high = bytes.next();
        const int low = bytes.next(); // negative at the end, as high then is
        if (low < 0)
            break;
        const int length = high << 8 | low;
        if (length < 2)
            break; // the decoder gives up here too
        if (marker == StartOfScan)
            ++scans;
        if (!bytes.skip(length - 2))
            break;
    }
    return scans;
}

} // namespace

qint64 count(QIODevice &device)
{
    // Any other picture is told apart by its first two bytes, without reading on.
    const QByteArray jpegStart("\xFF\xD8", 2);
    if (device.peek(jpegStart.size()) != jpegStart)
        return 0;
    const qint64 start = device.pos();
    ByteStream bytes(device);
    bytes.skip(jpegStart.size());
    const qint64 scans = countAfterStart(bytes);
    device.seek(start);
    return scans;
}

} // namespace JpegScans
