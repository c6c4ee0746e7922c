/*
 * Tests that applying a figure folder, holding an outline file and a picture file, reshapes the
 * Character window: it is sized to the picture, cut to the outline polygon, made frameless, and
 * the picture stays where it was on screen. Helpers build each folder's bytes in a temporary
 * directory: BMP bytes from a filled image, a BMP header claiming any size, and outline values
 * joined by CRLF. Each test shows the form, applies one or two folders and checks geometry, mask,
 * pixels and flags. cleanup unloads the form, so each test's show() starts from a fresh window.
 * The failure tests compare a Snapshot taken before and after a throwing apply.
 */
#include "figure/figurefolder.h"
#include "forms/character.h"
#include "forms/form.h"
#include "forms/applyfigure.h"
#include "runtime/failure.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Encodes the image as BMP in memory: the QBuffer writes into bytes, which hold the whole file
// once save returns.
QByteArray bmpBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QImage picture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// A BMP header that claims a picture of width x height at 24 bits, followed by a
// few bytes of pixels.
QByteArray claimedBmp(qint32 width, qint32 height)
{
    // 54 bytes are the 14-byte file header plus the 40-byte info header, zero-filled so every
    // field not set below, such as compression, reads as 0.
    QByteArray bytes(54, '\0');
    // Writes value little-endian over size bytes starting at at; for example put(26, 1, 2) stores
    // 01 00.
    const auto put = [&bytes](int at, quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + i] = char(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The file size claims the 54 header bytes plus the 16 pixel bytes appended on return, 70 in
    // all.
    put(2, 54 + 16, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, quint32(width), 4);
    put(22, quint32(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // Only 16 pixel bytes follow whatever size was claimed; 100000 x 100000 at 3 bytes a pixel
    // would need 30,000,000,000.
    return bytes + QByteArray(16, '\x7f');
}

// Every line gets its own CRLF, the last one too: {"6", "0"} gives "6\r\n0\r\n".
QByteArray crlf(std::initializer_list<const char *> lines)
{
    QByteArray bytes;
    for (const char *line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// The window state the failure tests compare; picture is the pixmap's cache key, which changes
// when a new pixmap is set on the label.
struct Snapshot
{
    qint64 picture;
    QSize size;
    QPoint position;
    QRegion mask;
    Qt::WindowFlags flags;
    bool visible;

    static Snapshot of(Character *window)
    {
        return {window->image()->pixmap().cacheKey(), window->size(), window->pos(), window->mask(),
                window->windowFlags(), window->isVisible()};
    }
    // The defaulted comparison compares all six fields, so any change to picture, size, position,
    // mask, flags or visibility makes two snapshots differ.
    friend bool operator==(const Snapshot &, const Snapshot &) = default;
};

// How far the frame the card shows in reaches into the window: left edge, top.
QPoint frameInset(const QWidget *window)
{
    // geometry() is the client area and frameGeometry() includes the frame, so the difference is
    // the left border width and the top border with title bar; for example a frame at (40, 30)
    // over a client area at (44, 55) gives (4, 25).
    return window->geometry().topLeft() - window->frameGeometry().topLeft();
}

} // namespace

// Lets Failure::Kind be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Failure::Kind)

class ApplyFigureTest : public QObject
{
    Q_OBJECT

private:
    // One directory for the whole test object; the folders made by each test and row stay side by
    // side under it until it is destroyed.
    QTemporaryDir m_root;

    // A null QByteArray leaves that file out altogether, while an empty non-null one writes a
    // zero-byte file; the missing and empty data rows depend on this difference.
    QString folder(const QString &name, const QByteArray &outline, const QByteArray &image)
    {
        const QString path = m_root.filePath(name);
        QDir().mkpath(path);
        const auto write = [&](const char *file, const QByteArray &bytes) {
            QFile out(path + QLatin1Char('/') + QLatin1String(file));
            // QVERIFY returns from this lambda, not from folder.
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        };
        if (!outline.isNull())
            write(FigureFolder::OutlineFileName, outline);
        if (!image.isNull())
            write(FigureFolder::PictureFileName, image);
        return path;
    }

private slots:
    void cleanup() { form<Character>().unload(); }

    // The card shows in a frame (the offscreen platform draws one too); the
    // figure keeps the window's outer corner and is set in by that frame.
    void appliesPictureSizeAndShape()
    {
        Character *window = form<Character>().show();
        window->move(40, 30);
        // Taken while the window still has its frame, before any figure is applied.
        const QPoint inset = frameInset(window);
        // The picture's screen corner before the apply; the last check needs the apply to leave it
        // there.
        const QPoint cardPicture = window->image()->mapToGlobal(QPoint(0, 0));
        // Outline values: the first line, then x and y on one line each, here the triangle (0,0),
        // (100,0), (50,80) over a 200 x 150 red picture.
        const QString path = folder(QStringLiteral("triangle"), crlf({"6", "0", "0", "100", "0", "50", "80"}),
                                    bmpBytes(picture(200, 150, Qt::red)));
        ApplyFigure(form<Character>(), path);
        QCOMPARE(form<Character>().window(), window);
        // Only the height gains the inset; the label sits at the inset, as checked next.
        QCOMPARE(window->size(), QSize(200, 150 + inset.y()));
        QCOMPARE(window->image()->geometry(), QRect(inset, QSize(200, 150)));
        QCOMPARE(window->image()->pixmap().toImage().pixelColor(10, 10), QColor(Qt::red));
        // The mask is the outline shifted by the inset so it lines up with the picture label.
        QCOMPARE(window->mask(), QRegion(QPolygon({{0, 0}, {100, 0}, {50, 80}}).translated(inset), Qt::OddEvenFill));
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window->windowType(), Qt::Window);
        QVERIFY(window->isVisible());
        // The frame's corner, now the frameless window's (whose frame the
        // offscreen platform still reports: pos() would take it off).
        QCOMPARE(window->geometry().topLeft(), QPoint(40, 30));
        // The picture does not move on screen even though the frame is gone.
        QCOMPARE(window->image()->mapToGlobal(QPoint(0, 0)), cardPicture);
    }

    void secondFigureReplacesTheFirst()
    {
        Character *window = form<Character>().show();
        const QPoint inset = frameInset(window);
        ApplyFigure(form<Character>(), folder(QStringLiteral("first"), crlf({"6", "0", "0", "100", "0", "50", "80"}),
                                              bmpBytes(picture(200, 150, Qt::red))));
        // Moved between the two applies, so the second apply keeps the current position rather
        // than the one the first apply left.
        window->move(123, 45);
        const QPoint firstPicture = window->image()->mapToGlobal(QPoint(0, 0));
        ApplyFigure(form<Character>(),
                    folder(QStringLiteral("second"), crlf({"8", "10", "10", "60", "10", "60", "40", "10", "40"}),
                           bmpBytes(picture(80, 50, Qt::blue))));
        QCOMPARE(window->size(), QSize(80, 50 + inset.y()));
        // The rectangle (10,10), (60,10), (60,40), (10,40) gives the region at (10,10) that is 50
        // wide and 30 high.
        QCOMPARE(window->mask(), QRegion(10, 10, 50, 30).translated(inset));
        QCOMPARE(window->image()->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(window->pos(), QPoint(123, 45));
        QCOMPARE(window->image()->mapToGlobal(QPoint(0, 0)), firstPicture);
    }

    // Nothing of the window would remain: the picture is shown uncut instead.
    void outlineThatCutsEverythingAwayShowsThePicture_data()
    {
        QTest::addColumn<QByteArray>("outline");
        QTest::newRow("count line alone") << crlf({"6"});
        QTest::newRow("two points") << crlf({"4", "0", "0", "50", "50"});
        // A triangle from 500 to 900 on a 90 x 60 picture leaves no pixel inside the outline.
        QTest::newRow("all off the picture") << crlf({"6", "500", "500", "900", "500", "700", "900"});
    }
    void outlineThatCutsEverythingAwayShowsThePicture()
    {
        QFETCH(QByteArray, outline);
        Character *window = form<Character>().show();
        const QPoint inset = frameInset(window);
        // The data tag names the folder, so each row writes its own files.
        const QString path = folder(QString::fromLatin1(QTest::currentDataTag()), outline,
                                    bmpBytes(picture(90, 60, Qt::green)));
        ApplyFigure(form<Character>(), path);
        QCOMPARE(window->size(), QSize(90, 60 + inset.y()));
        // An empty region means no mask is set, so the whole picture is shown.
        QVERIFY(window->mask().isEmpty());
        QVERIFY(window->isVisible());
    }

    // PNG bytes stored under the BMP file name; the check below needs them to load.
    void pngNamedBmpIsAccepted()
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture(30, 20, Qt::yellow).save(&buffer, "PNG");
        Character *window = form<Character>().show();
        const QPoint inset = frameInset(window);
        ApplyFigure(form<Character>(), folder(QStringLiteral("png"), crlf({"6", "0", "0", "29", "0", "0", "19"}), png));
        QCOMPARE(window->size(), QSize(30, 20 + inset.y()));
        QCOMPARE(window->image()->pixmap().toImage().pixelColor(1, 1), QColor(Qt::yellow));
    }

    void closedWindowComesBackWithTheFigure()
    {
        form<Character>().show();
        form<Character>().window()->close();
        // Runs the pending deferred deletions, so the closed window is destroyed before isLoaded
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form<Character>().isLoaded());
        ApplyFigure(form<Character>(), folder(QStringLiteral("again"), crlf({"6", "0", "0", "100", "0", "50", "80"}),
                                              bmpBytes(picture(120, 90, Qt::red))));
        QVERIFY(form<Character>().isLoaded());
        QVERIFY(form<Character>().window()->isVisible());
        // No inset here: the window the apply brings back is sized to the picture alone.
        QCOMPARE(form<Character>().window()->size(), QSize(120, 90));
        // Placed by the window system as a new window, not pinned where it was made.
        QVERIFY(!form<Character>().window()->testAttribute(Qt::WA_Moved));
    }

    // Every failure comes before the window is touched.
    void failureLeavesTheWindowAsItWas_data()
    {
        QTest::addColumn<QByteArray>("outline");
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<Failure::Kind>("kind");
        QTest::addColumn<QString>("file");
        const QByteArray goodOutline = crlf({"6", "0", "0", "100", "0", "50", "80"});
        const QByteArray goodImage = bmpBytes(picture(200, 150, Qt::red));
        // The failing file's name must appear in the failure's user text.
        const QString area = QString::fromLatin1(FigureFolder::OutlineFileName);
        const QString bmp = QString::fromLatin1(FigureFolder::PictureFileName);
        QTest::newRow("area.dat missing") << QByteArray() << goodImage << Failure::Kind::FileNotFound << area;
        // QByteArray("") is empty but not null, so a zero-byte area file is written and reading
        // hits its end at once.
        QTest::newRow("area.dat empty") << QByteArray("") << goodImage << Failure::Kind::ReadPastEnd << area;
        QTest::newRow("not a number") << crlf({"6", "0", "x"}) << goodImage << Failure::Kind::NotANumber << area;
        // The last pair has its x but no y.
        QTest::newRow("lone last value") << crlf({"6", "0", "0", "100"}) << goodImage << Failure::Kind::ReadPastEnd
                                         << area;
        // 3000000000 is more than 2147483647, the largest 32-bit signed value.
        QTest::newRow("beyond 32 bits") << crlf({"6", "0", "0", "3000000000", "0", "50", "80"}) << goodImage
                                        << Failure::Kind::Overflow << area;
        QTest::newRow("image.bmp missing") << goodOutline << QByteArray() << Failure::Kind::FileNotFound << bmp;
        QTest::newRow("image.bmp zero bytes") << goodOutline << QByteArray("") << Failure::Kind::BadPicture << bmp;
        QTest::newRow("image.bmp truncated") << goodOutline << goodImage.left(goodImage.size() / 2)
                                             << Failure::Kind::BadPicture << bmp;
        QTest::newRow("image.bmp header only") << goodOutline << goodImage.left(54) << Failure::Kind::BadPicture
                                               << bmp;
        QTest::newRow("image.bmp claims 100000 x 100000") << goodOutline << claimedBmp(100000, 100000)
                                                          << Failure::Kind::BadPicture << bmp;
        QTest::newRow("image.bmp is text") << goodOutline << QByteArray("Esto no es una imagen.\r\n")
                                           << Failure::Kind::BadPicture << bmp;
        // Teeth a pixel apart, each row a pixel further on: more rectangles than
        // the window system takes in one cut.
        QByteArray comb = "100000\r\n";
        // 1500 teeth, at x = 0, 2, ..., 2998, each four points a pixel wide, slanting from row 0
        // to row 699; 6000 points give 12000 values after the first line.
        for (int x = 0; x < 3000; x += 2) {
            for (const QPoint &point : {QPoint(x, 0), QPoint(x + 1, 0), QPoint(x + 701, 699), QPoint(x + 702, 699)})
                comb += QByteArray::number(point.x()) + "\r\n" + QByteArray::number(point.y()) + "\r\n";
        }
        // 3700 pixels wide, so even the last tooth's far corner, at 2998 + 702 = 3700, reaches
        // only the picture's right edge.
        QTest::newRow("outline too complex to cut") << comb << bmpBytes(picture(3700, 700, Qt::red))
                                                    << Failure::Kind::OutlineTooComplex << area;
    }
    // A good rectangle figure is applied and the window moved first, so the snapshot holds a
    // shaped, frameless window; the row's folder must then throw a Failure of the row's kind whose
    // text names the row's file, and leave the snapshot equal.
    void failureLeavesTheWindowAsItWas()
    {
        QFETCH(QByteArray, outline);
        QFETCH(QByteArray, image);
        QFETCH(Failure::Kind, kind);
        QFETCH(QString, file);
        Character *window = form<Character>().show();
        ApplyFigure(form<Character>(),
                    folder(QStringLiteral("before"), crlf({"8", "5", "5", "70", "5", "70", "40", "5", "40"}),
                           bmpBytes(picture(90, 60, Qt::green))));
        window->move(70, 80);
        const Snapshot before = Snapshot::of(window);

        const QString path = folder(QString::fromLatin1(QTest::currentDataTag()), outline, image);
        try {
            ApplyFigure(form<Character>(), path);
            // Reached only if ApplyFigure returned without throwing.
            QFAIL("no failure");
        } catch (const Failure &failure) {
            QCOMPARE(failure.kind(), kind);
            // On a mismatch the user text is printed with the failure.
            QVERIFY2(failure.userText().contains(file), qPrintable(failure.userText()));
        }
        QVERIFY(Snapshot::of(window) == before);
    }

    // The start-up card, with its frame, is left as it was too.
    void failureLeavesTheCardAsItWas()
    {
        Character *window = form<Character>().show();
        const Snapshot before = Snapshot::of(window);
        // The outline parses, but the folder has no picture file, so the failure comes from the
        // picture while the window still shows the framed start-up card.
        QVERIFY_THROWS_EXCEPTION(Failure, ApplyFigure(form<Character>(), folder(QStringLiteral("no picture"),
                                                                                crlf({"2", "1", "1"}), QByteArray())));
        QVERIFY(Snapshot::of(window) == before);
        QVERIFY(!window->windowFlags().testFlag(Qt::FramelessWindowHint));
    }
};

// QTEST_MAIN builds the application object and runs each private slot as a test; the moc include
// supplies the meta-object for this Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(ApplyFigureTest)
#include "tst_applyfigure.moc"
