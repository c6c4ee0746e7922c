// Reads a whole figure folder whose "area.dat" holds arbitrary bytes and whose
// picture is small: the outline, the point table and the window's shape cut to
// the picture. The first byte picks the picture's size, from one pixel up. A
// shape must lie within the window and, where Qt can build the region itself,
// cover exactly its pixels; anything else but a Failure with a short text is a
// finding.
#include "../tests/regionpixels.h"
#include "figure/figurefolder.h"
#include "region/shapedfigure.h"
#include "runtime/failure.h"
#include "offscreenapplication.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::array<QSize, 4> PictureSizes{QSize(1, 1), QSize(3, 2), QSize(17, 9), QSize(64, 48)};

QString folderFor(std::size_t picture)
{
    static QTemporaryDir root;
    static bool written = false;
    if (!written) {
        for (std::size_t i = 0; i < PictureSizes.size(); ++i) {
            const QString folder = root.filePath(QString::number(i));
            QDir().mkpath(folder);
            QImage image(PictureSizes[i], QImage::Format_RGB32);
            image.fill(qRgb(200, 120, 40));
            if (!image.save(FigureFolder::picturePath(folder + QLatin1Char('/')), "BMP"))
                __builtin_trap();
        }
        written = true;
    }
    return root.filePath(QString::number(picture)) + QLatin1Char('/');
}

// Qt builds a region in time that grows with the square of its height; only
// polygons it handles quickly are held against it.
bool qtCanCompare(const QPolygon &vertices)
{
    if (vertices.size() < 3 || vertices.size() > 200)
        return false;
    for (const QPoint &point : vertices) {
        if (qAbs(point.x()) > 1000 || qAbs(point.y()) > 1000)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    startOffscreenApplication((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t picture = data[0] % PictureSizes.size();
    const QString folder = folderFor(picture);
    {
        QFile outline(FigureFolder::outlinePath(folder));
        if (!outline.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        outline.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    }
    try {
        const ShapedFigure figure = ShapedFigure::read(folder, {});
        const QRect window(QPoint(0, 0), PictureSizes[picture]);
        if (figure.picture.size() != window.size())
            __builtin_trap();
        if (!figure.shape.isEmpty() && !window.contains(figure.shape.boundingRect()))
            __builtin_trap();
        if (qtCanCompare(figure.vertices)
            && pixelsOf(figure.shape, window) != pixelsOf(QRegion(figure.vertices, Qt::OddEvenFill) & window, window))
            __builtin_trap();
    } catch (const Failure &failure) {
        const QString text = failure.userText();
        if (text.isEmpty() || text.size() > 400)
            __builtin_trap();
    }
    return 0;
}
