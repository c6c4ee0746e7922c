// Build step: artworkgen FOLDER [ICON_SIZE...] draws the built-in pictures into
// FOLDER, to be embedded, and the program's icon at each size given, for the
// desktop's icon theme.
#include "artworkpainter.h"

#include <QDir>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool saved = ArtworkPainter::instructionCard().save(folder.filePath(QStringLiteral("instructioncard.bmp")), "BMP")
        && ArtworkPainter::aboutPicture().save(folder.filePath(QStringLiteral("aboutpicture.bmp")), "BMP");
    for (int i = 2; i < argc && saved; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        saved = size > 0
            && ArtworkPainter::programIcon(size).save(folder.filePath(QStringLiteral("quelvarino-%1.png").arg(size)),
                                                      "PNG");
    }
    return saved ? 0 : 1;
}
