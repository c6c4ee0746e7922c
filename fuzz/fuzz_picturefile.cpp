// Feeds arbitrary bytes, as the file "image.bmp", to the picture loader with its
// own header checks. Anything but a picture within the limits or a Failure with a
// short text is a finding, and so is a crash, a leak or a hang in the decoders
// the loader lets through.
#include "figure/picturefile.h"
#include "runtime/failure.h"
#include "offscreenapplication.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QString picturePath()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("image.bmp"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    startOffscreenApplication((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = picturePath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    // Our own Spanish sentences, never a reason of unbounded length.
    const auto checkReason = [](const Failure &failure) {
        const QString text = failure.userText();
        if (text.isEmpty() || text.size() > 400)
            __builtin_trap();
    };
    try {
        const QImage image = PictureFile::load(path);
        const qint64 bytes = qint64(image.width()) * image.height() * 4;
        if (image.isNull() || image.width() > PictureFile::MaxSide || image.height() > PictureFile::MaxSide
            || bytes > qint64(PictureFile::AllocationLimitMB) * 1024 * 1024)
            __builtin_trap();
    } catch (const Failure &failure) {
        checkReason(failure);
    }
    // As the creator reads a picture larger than its canvas: the size first, then
    // the picture reduced, a JPEG at the decoder's own reduced scale.
    try {
        const QSize upright = PictureFile::uprightSize(path);
        const QSize reduced((upright.width() + 7) / 8, (upright.height() + 7) / 8);
        if (PictureFile::load(path, reduced).size() != reduced)
            __builtin_trap();
    } catch (const Failure &failure) {
        checkReason(failure);
    }
    return 0;
}
