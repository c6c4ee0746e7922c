#include "../orientedjpeg.h"
#include "figure/jpegscans.h"
#include "figure/picturefile.h"
#include "runtime/failure.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>

namespace {

// Six colours that every layout below holds exactly, or within 5-6-5 rounding.
const QList<QRgb> Colours = {qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(0, 0, 255),
                             qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255)};

// Two columns and three rows of square blocks, each its own colour, so a picture
// read upside down, mirrored or turned differs from it everywhere.
QImage blocks(int side)
{
    QImage image(2 * side, 3 * side, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, Colours[y / side * 2 + x / side]);
    return image;
}

int paletteIndex(QRgb colour)
{
    return int(Colours.indexOf(qRgb(qRed(colour), qGreen(colour), qBlue(colour))));
}

void put16(QByteArray &bytes, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

void put32(QByteArray &bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

// The BMP layouts other programs write, made by hand.
enum class Bmp { TopRowFirst, Palette4, Palette8, Rle4, Rle8, Os2, Rgb565, Argb32 };

QByteArray bmp(const QImage &picture, Bmp layout)
{
    const int width = picture.width();
    const int height = picture.height();
    int bits = 24;
    quint32 compression = 0; // none
    int paletteEntries = 0;
    switch (layout) {
    case Bmp::TopRowFirst:
    case Bmp::Os2:
        break;
    case Bmp::Palette4:
        bits = 4;
        paletteEntries = 16;
        break;
    case Bmp::Rle4:
        bits = 4;
        paletteEntries = 16;
        compression = 2;
        break;
    case Bmp::Palette8:
        bits = 8;
        paletteEntries = 256;
        break;
    case Bmp::Rle8:
        bits = 8;
        paletteEntries = 256;
        compression = 1;
        break;
    case Bmp::Rgb565:
        bits = 16;
        compression = 3; // bit fields
        break;
    case Bmp::Argb32:
        bits = 32;
        compression = 3;
        break;
    }
    if (layout == Bmp::Os2)
        bits = 8, paletteEntries = 256;

    // Pixel rows, bottom row first unless the layout says otherwise.
    QByteArray pixels;
    for (int row = 0; row < height; ++row) {
        const int y = layout == Bmp::TopRowFirst ? row : height - 1 - row;
        const QRgb *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        if (compression == 1 || compression == 2) {
            // Runs of one index: a count, then the index (twice over for four bits).
            for (int x = 0; x < width;) {
                int run = 1;
                while (x + run < width && run < 255 && line[x + run] == line[x])
                    ++run;
                const int index = paletteIndex(line[x]);
                pixels.append(char(run));
                pixels.append(char(compression == 2 ? index << 4 | index : index));
                x += run;
            }
            pixels.append(char(0)).append(char(0)); // end of line
            continue;
        }
        const qsizetype start = pixels.size();
        for (int x = 0; x < width; ++x) {
            const QRgb c = line[x];
            switch (bits) {
            case 4:
                if (x % 2 == 0)
                    pixels.append(char(paletteIndex(c) << 4));
                else
                    pixels.back() = char(pixels.back() | paletteIndex(c));
                break;
            case 8:
                pixels.append(char(paletteIndex(c)));
                break;
            case 16:
                put16(pixels, quint16((qRed(c) >> 3) << 11 | (qGreen(c) >> 2) << 5 | qBlue(c) >> 3));
                break;
            case 24:
                pixels.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
                break;
            case 32:
                put32(pixels, c);
                break;
            }
        }
        while ((pixels.size() - start) % 4)
            pixels.append(char(0));
    }
    if (compression == 1 || compression == 2)
        pixels.append(char(0)).append(char(1)); // end of picture

    QByteArray info;
    if (layout == Bmp::Os2) {
        put32(info, 12);
        put16(info, quint16(width));
        put16(info, quint16(height));
        put16(info, 1);
        put16(info, quint16(bits));
    } else {
        // The fourth version's header where there is an alpha mask to give.
        put32(info, layout == Bmp::Argb32 ? 108 : 40);
        put32(info, quint32(width));
        put32(info, quint32(layout == Bmp::TopRowFirst ? -height : height));
        put16(info, 1);
        put16(info, quint16(bits));
        put32(info, compression);
        put32(info, quint32(pixels.size()));
        put32(info, 2835); // 72 dots per inch
        put32(info, 2835);
        put32(info, quint32(paletteEntries == 256 ? 0 : paletteEntries));
        put32(info, 0);
        if (layout == Bmp::Rgb565) {
            for (quint32 mask : {0xF800u, 0x07E0u, 0x001Fu})
                put32(info, mask);
        } else if (layout == Bmp::Argb32) {
            for (quint32 mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
                put32(info, mask);
            info.append("BGRs"); // sRGB
            info.append(QByteArray(36 + 12, '\0')); // end points and gammas, unused for sRGB
        }
    }
    QByteArray palette;
    for (int i = 0; i < paletteEntries; ++i) {
        const QRgb c = i < Colours.size() ? Colours[i] : qRgb(0, 0, 0);
        palette.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
        if (layout != Bmp::Os2)
            palette.append(char(0));
    }

    QByteArray file("BM");
    const quint32 offset = quint32(14 + info.size() + palette.size());
    put32(file, quint32(offset + pixels.size()));
    put32(file, 0);
    put32(file, offset);
    return file + info + palette + pixels;
}

// A GIF by hand, as Qt writes none: a global colour table of the six colours and
// LZW codes of nine bits, one per pixel, the table cleared before it would grow
// into ten-bit codes.
QByteArray gif(const QImage &picture)
{
    QByteArray file("GIF89a");
    put16(file, quint16(picture.width()));
    put16(file, quint16(picture.height()));
    file.append(char(0xF7)).append(char(0)).append(char(0)); // 256 colours in the global table
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < Colours.size() ? Colours[i] : qRgb(0, 0, 0);
        file.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    file.append(char(0x2C));
    put16(file, 0);
    put16(file, 0);
    put16(file, quint16(picture.width()));
    put16(file, quint16(picture.height()));
    file.append(char(0));
    file.append(char(8)); // minimum code size

    constexpr int Clear = 256, End = 257;
    QByteArray codes;
    quint32 pending = 0;
    int pendingBits = 0;
    const auto emitCode = [&](int code) {
        pending |= quint32(code) << pendingBits;
        pendingBits += 9;
        while (pendingBits >= 8) {
            codes.append(char(pending & 0xFF));
            pending >>= 8;
            pendingBits -= 8;
        }
    };
    int sinceClear = 0;
    emitCode(Clear);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (++sinceClear == 200) {
                emitCode(Clear);
                sinceClear = 1;
            }
            emitCode(paletteIndex(picture.pixel(x, y)));
        }
    }
    emitCode(End);
    if (pendingBits > 0)
        codes.append(char(pending & 0xFF));
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        file.append(char(block.size())).append(block);
    }
    file.append(char(0)).append(char(0x3B));
    return file;
}

QByteArray written(const QImage &picture, const char *format, int quality = -1, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(picture) ? bytes : QByteArray();
}

QByteArray progressiveJpeg(const QImage &picture)
{
    return written(picture, "jpeg", -1, true);
}

// A JPEG with scans added before its end marker: each refines the first
// component's detail with no coded data at all, which costs the decoder a pass
// over the whole picture all the same.
QByteArray withEmptyScans(const QByteArray &jpeg, int count)
{
    const QByteArray scan("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x00", 10);
    return jpeg.chopped(2) + scan.repeated(count) + jpeg.right(2);
}

// One-pixel black and white columns: reduced without filtering they alias into
// black or white; filtered, every pixel is the grey between them.
QImage fineStripes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    return image;
}

QImage withAlpha(QImage picture, int alpha)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (picture.pixel(x, y) & 0x00FFFFFF) | quint32(alpha) << 24);
    return picture;
}

} // namespace

class PictureFileTest : public QObject
{
    Q_OBJECT

private slots:
    // Every picture is written as "image.bmp", whatever its format: the content decides.
    void loadsAsViewersShow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage>("expected"); // null: refused as a bad picture
        QTest::addColumn<int>("tolerance");   // per colour channel
        QTest::addColumn<int>("margin");      // pixels this near a block's edge are not compared

        const QImage small = blocks(3);
        QTest::newRow("bmp top row first") << bmp(small, Bmp::TopRowFirst) << small << 0 << 0;
        QTest::newRow("bmp top row first, cut short") << bmp(small, Bmp::TopRowFirst).chopped(7) << QImage() << 0 << 0;
        QTest::newRow("bmp 4-bit palette") << bmp(small, Bmp::Palette4) << small << 0 << 0;
        QTest::newRow("bmp 8-bit palette") << bmp(small, Bmp::Palette8) << small << 0 << 0;
        QTest::newRow("bmp rle4") << bmp(small, Bmp::Rle4) << small << 0 << 0;
        QTest::newRow("bmp rle8") << bmp(small, Bmp::Rle8) << small << 0 << 0;
        QTest::newRow("bmp os/2 header") << bmp(small, Bmp::Os2) << small << 0 << 0;
        QTest::newRow("bmp 16-bit 5-6-5") << bmp(small, Bmp::Rgb565) << small << 7 << 0;
        QTest::newRow("bmp 32-bit with alpha") << bmp(withAlpha(small, 0x80), Bmp::Argb32) << withAlpha(small, 0x80)
                                               << 0 << 0;
        // A header size no BMP version uses, with raw width and bit depth fields
        // whose product overflowed the check for a file cut short.
        QTest::newRow("bmp with nonsense header fields")
            << QByteArray::fromBase64("Qk1m//////////8AAAAFAAAAAwAs0QEAGAAAAADyAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAyAo=")
            << QImage() << 0 << 0;

        // Blocks of whole JPEG cells, so that a lossy format keeps their colours
        // away from their edges, where it blurs one into the next.
        const QImage large = blocks(16);
        QTest::newRow("jpeg") << written(large, "jpeg", 100) << large << 3 << 4;
        QTest::newRow("gif") << gif(large) << large << 0 << 0;
        // The header's canvas may be far wider than the one frame, whose size is
        // all the reader reports before decoding; the whole canvas is decoded.
        QByteArray wideCanvas = gif(large);
        wideCanvas.replace(6, 2, QByteArray("\x40\x9c", 2)); // 40,000 pixels
        QTest::newRow("gif canvas wider than the limit") << wideCanvas << QImage() << 0 << 0;
        QTest::newRow("png 16-bit") << written(large.convertToFormat(QImage::Format_RGBA64), "png") << large << 0 << 0;
        QTest::newRow("webp") << written(large, "webp", 100) << large << 0 << 0;
        QTest::newRow("tiff") << written(large, "tiff") << large << 0 << 0;
        QTest::newRow("jpeg turned by exif") << orientedJpeg(large) << large << 3 << 4;
        QTest::newRow("jpeg progressive") << progressiveJpeg(large) << large << 3 << 4;
        // 2,000 x 2,000 pixels allow 250 scans; this one has 260.
        const QByteArray manyScans = withEmptyScans(progressiveJpeg(QImage(2000, 2000, QImage::Format_Grayscale8)), 250);
        QTest::newRow("jpeg with more scans than its size allows") << manyScans << QImage() << 0 << 0;
    }
    void loadsAsViewersShow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QImage, expected);
        QFETCH(int, tolerance);
        QFETCH(int, margin);
        QVERIFY2(!bytes.isEmpty(), "no writer for this format: is qt6-image-formats-plugins installed?");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("image.bmp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();

        QImage loaded;
        try {
            loaded = PictureFile::load(path);
        } catch (const Failure &failure) {
            QVERIFY2(expected.isNull(), qPrintable(failure.userText()));
            QCOMPARE(failure.kind(), Failure::Kind::BadPicture);
            QCOMPARE(failure.subject(), path);
            return;
        }
        QVERIFY2(!expected.isNull(), "a broken picture was loaded");
        // The bytes in memory read as the file does.
        QCOMPARE(PictureFile::fromData(bytes, QString()), loaded);

        loaded = loaded.convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(loaded.size(), expected.size());
        const int side = expected.width() / 2;
        const auto nearEdge = [&](int at) { return qMin(at % side, side - 1 - at % side) < margin; };
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                if (nearEdge(x) || nearEdge(y))
                    continue;
                const QRgb got = loaded.pixel(x, y);
                const QRgb want = expected.pixel(x, y);
                const int off = qMax(qMax(qAbs(qRed(got) - qRed(want)), qAbs(qGreen(got) - qGreen(want))),
                                     qMax(qAbs(qBlue(got) - qBlue(want)), qAbs(qAlpha(got) - qAlpha(want))));
                if (off > tolerance)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(got, 8, 16, QLatin1Char('0'))
                                         .arg(want, 8, 16, QLatin1Char('0'))));
            }
        }
    }

    // A picture reduced to fit the canvas: read turned upright, filtered, and held
    // to the memory limit as decoded, which for a baseline JPEG is the decoder's
    // own reduced output.
    void reducedAsTheCanvasShowsIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("upright");    // empty: refused from the header
        QTest::addColumn<bool>("loadsWhole");
        QTest::addColumn<QSize>("reducedTo");
        QTest::addColumn<QString>("shows");    // "grey", "blocks" or "" (refused)

        // Past the 64 MiB limit whole (16.8 million pixels), a few hundred kilobytes as a JPEG.
        const QImage huge = fineStripes({4100, 4100});
        QTest::newRow("baseline jpeg too large whole, reduced")
            << written(huge, "jpeg", 90) << QSize(4100, 4100) << false << QSize(245, 245) << "grey";
        QTest::newRow("progressive jpeg too large whole: its decoder holds it all")
            << progressiveJpeg(huge) << QSize() << false << QSize(245, 245) << "";
        QTest::newRow("png, fine detail filtered")
            << written(fineStripes({980, 656}), "png") << QSize(980, 656) << true << QSize(245, 164) << "grey";
        QTest::newRow("baseline jpeg, fine detail filtered")
            << written(fineStripes({1960, 1312}), "jpeg", 100) << QSize(1960, 1312) << true << QSize(245, 164)
            << "grey";
        // Stored 480 x 320, shown 320 x 480: the size asked for is the upright one.
        QTest::newRow("jpeg turned by exif") << orientedJpeg(blocks(160)) << QSize(320, 480) << true << QSize(60, 90)
                                             << "blocks";
    }
    void reducedAsTheCanvasShowsIt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, upright);
        QFETCH(bool, loadsWhole);
        QFETCH(QSize, reducedTo);
        QFETCH(QString, shows);
        QVERIFY(!bytes.isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("foto"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();

        const auto refused = [](const std::function<void()> &read) {
            try {
                read();
            } catch (const Failure &failure) {
                return failure.kind() == Failure::Kind::BadPicture;
            }
            return false;
        };
        if (upright.isEmpty()) {
            QVERIFY(refused([&] { PictureFile::uprightSize(path); }));
            QVERIFY(refused([&] { PictureFile::load(path, reducedTo); }));
            return;
        }
        QCOMPARE(PictureFile::uprightSize(path), upright);
        QCOMPARE(PictureFile::uprightSizeOfData(bytes, QString()), upright);
        QCOMPARE(refused([&] { PictureFile::load(path); }), !loadsWhole);

        const QImage reduced = PictureFile::load(path, reducedTo).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(reduced.size(), reducedTo);
        QCOMPARE(PictureFile::fromData(bytes, QString(), reducedTo).convertToFormat(QImage::Format_RGB32), reduced);
        for (const QPoint &at : {QPoint(1, 1), QPoint(reducedTo.width() / 3, reducedTo.height() / 2),
                                 QPoint(reducedTo.width() - 2, reducedTo.height() - 2)}) {
            const QRgb got = reduced.pixel(at);
            QRgb want = qRgb(128, 128, 128);
            int tolerance = 24;
            if (shows == "blocks") {
                // Block centres of the upright picture, as seen on the reduced one.
                const QImage original = blocks(160);
                want = original.pixel(at.x() * original.width() / reducedTo.width(),
                                      at.y() * original.height() / reducedTo.height());
                tolerance = 6;
            }
            const int off = qMax(qAbs(qRed(got) - qRed(want)), qMax(qAbs(qGreen(got) - qGreen(want)),
                                                                     qAbs(qBlue(got) - qBlue(want))));
            QVERIFY2(off <= tolerance, qPrintable(QStringLiteral("pixel %1,%2 is %3")
                                                      .arg(at.x())
                                                      .arg(at.y())
                                                      .arg(got, 6, 16, QLatin1Char('0'))));
        }
    }

    void jpegDecodedSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("an eighth") << QSize(6000, 4000) << QSize(245, 163) << QSize(750, 500);
        QTest::newRow("an eighth, sides rounded up") << QSize(4001, 3001) << QSize(245, 184) << QSize(501, 376);
        QTest::newRow("a quarter") << QSize(2000, 1000) << QSize(400, 200) << QSize(500, 250);
        QTest::newRow("a half") << QSize(800, 600) << QSize(245, 184) << QSize(400, 300);
        QTest::newRow("whole") << QSize(300, 400) << QSize(245, 327) << QSize(300, 400);
    }
    void jpegDecodedSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, wanted);
        QFETCH(QSize, decoded);
        QCOMPARE(PictureFile::jpegDecodedSize(picture, wanted), decoded);
    }

    void countsJpegScansAsTheDecoderMeetsThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("scans");

        const QImage picture = blocks(16);
        const QByteArray baseline = written(picture, "jpeg");
        const QByteArray progressive = progressiveJpeg(picture);
        const QByteArray scanMarker("\xFF\xDA\x00\x08", 4);
        // A segment of the application's own, holding what looks like a scan.
        const QByteArray appSegment = QByteArray("\xFF\xE5\x00\x08", 4) + scanMarker + QByteArray("\xFF\xDA", 2);

        QTest::newRow("baseline") << baseline << qint64(1);
        QTest::newRow("progressive, the encoder's usual ten") << progressive << qint64(10);
        QTest::newRow("empty scans added") << withEmptyScans(progressive, 500) << qint64(510);
        QTest::newRow("scan marker inside a segment") << baseline.left(2) + appSegment + baseline.mid(2) << qint64(1);
        QTest::newRow("stray bytes before a segment") << baseline.left(2) + "stray" + baseline.mid(2) << qint64(1);
        QTest::newRow("scan after the end") << baseline + scanMarker << qint64(1);
        QTest::newRow("scan after a second start") << progressive.left(2) + progressive << qint64(0);
        QTest::newRow("cut in a scan's length") << baseline.left(baseline.indexOf("\xFF\xDA") + 3) << qint64(0);
        QTest::newRow("not a jpeg") << written(picture, "png") << qint64(0);
        QTest::newRow("empty") << QByteArray() << qint64(0);
    }
    void countsJpegScansAsTheDecoderMeetsThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, scans);
        // The device is read from where it stands and left there.
        const QByteArray before("ahead");
        QBuffer buffer;
        buffer.setData(before + bytes);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(before.size());
        QCOMPARE(JpegScans::count(buffer), scans);
        QCOMPARE(buffer.pos(), before.size());
    }
};

QTEST_GUILESS_MAIN(PictureFileTest)
#include "tst_picturefile.moc"
