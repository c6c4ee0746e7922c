// Feeds arbitrary bytes to the "area.dat" reader. Malformed input must end in a
// Failure; anything else that escapes, and any broken promise of a successful
// read, is a finding.
#include "figure/outlinefile.h"
#include "runtime/failure.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const Outline outline = OutlineFile::parse(text, QStringLiteral("area.dat"));
        if (!(outline.count >= 1) || !(outline.room >= 1) || double(outline.points.size()) > outline.room)
            __builtin_trap();
        for (const OutlinePoint &point : outline.points) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y))
                __builtin_trap();
        }
    } catch (const Failure &failure) {
        if (failure.userText().isEmpty())
            __builtin_trap();
    }
    return 0;
}
