// Build step: draws the instruction card into the folder given, to be embedded.
#include "artworkpainter.h"

#include <QDir>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("instructioncard.bmp"));
    return ArtworkPainter::instructionCard().save(path, "BMP") ? 0 : 1;
}
