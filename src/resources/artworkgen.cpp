// Build step: draws the built-in pictures into the folder given, to be embedded,
// each as its rows of 24-bit pixels and nothing else (see Artwork).
#include "artwork.h"
#include "artworkpainter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace {

bool saveRows(const QImage &picture, QSize size, const QString &path)
{
    if (picture.size() != size || picture.format() != QImage::Format_RGB888)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qsizetype rowBytes = qsizetype(size.width()) * 3;
    for (int y = 0; y < size.height(); ++y) {
        if (file.write(reinterpret_cast<const char *>(picture.constScanLine(y)), rowBytes) != rowBytes)
            return false;
    }
    return file.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool saved = saveRows(ArtworkPainter::instructionCard(), Artwork::InstructionCardSize,
                                folder.filePath(QStringLiteral("instructioncard.rgb")))
        && saveRows(ArtworkPainter::aboutPicture(), Artwork::AboutPictureSize,
                    folder.filePath(QStringLiteral("aboutpicture.rgb")));
    return saved ? 0 : 1;
}
