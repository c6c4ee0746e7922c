// Build step: draws the built-in pictures into the folder given, to be embedded.
#include "artworkpainter.h"

#include <QDir>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool saved = ArtworkPainter::instructionCard().save(folder.filePath(QStringLiteral("instructioncard.bmp")), "BMP")
        && ArtworkPainter::aboutPicture().save(folder.filePath(QStringLiteral("aboutpicture.bmp")), "BMP");
    return saved ? 0 : 1;
}
