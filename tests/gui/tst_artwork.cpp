#include "resources/artwork.h"
#include "resources/artworkpainter.h"

#include <QGuiApplication>
#include <QTest>

// The facts the built-in pictures must keep: sizes, depth, the card's corner
// colours and its magenta step digits.
class ArtworkTest : public QObject
{
    Q_OBJECT

private slots:
    void sizesAndDepth_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QSize>("size");
        QTest::newRow("InstructionCard") << Artwork::instructionCard() << QSize(312, 177);
        QTest::newRow("AboutPicture") << Artwork::aboutPicture() << QSize(96, 96);
        QTest::newRow("ProgramIcon") << Artwork::programIconImage() << QSize(32, 32);
    }
    void sizesAndDepth()
    {
        QFETCH(QImage, image);
        QFETCH(QSize, size);
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), QImage::Format_RGB888);
        QCOMPARE(image.depth(), 24);
    }

    void cardCornersCarryTheGradientEnds()
    {
        const QImage card = Artwork::instructionCard();
        QCOMPARE(card.pixel(0, 0) & 0xffffff, Artwork::GradientStart);
        QCOMPARE(card.pixel(0, 0) & 0xffffff, QRgb(0x002a69));
        QCOMPARE(card.pixel(311, 176) & 0xffffff, QRgb(0x9c78ff));
        // Along the diagonal the gradient passes through the colours in between.
        const QColor middle = card.pixelColor(0, 176);
        QVERIFY(middle.red() > 0 && middle.red() < 156);
        QVERIFY(middle.blue() > 105 && middle.blue() < 255);
    }

    // Each step's digit is painted in the exact magenta, in its own row band,
    // to the right of the sample figure.
    void stepDigitsAreMagenta()
    {
        const QImage card = Artwork::instructionCard();
        QList<int> rowsWithDigit;
        for (int y = 0; y < card.height(); ++y) {
            for (int x = 0; x < card.width(); ++x) {
                if ((card.pixel(x, y) & 0xffffff) == Artwork::StepDigit) {
                    QVERIFY2(x > 96, qPrintable(QStringLiteral("magenta at %1,%2").arg(x).arg(y)));
                    rowsWithDigit << y;
                    break;
                }
            }
        }
        QVERIFY(!rowsWithDigit.isEmpty());
        int bands = 1;
        for (int i = 1; i < rowsWithDigit.size(); ++i)
            bands += rowsWithDigit[i] - rowsWithDigit[i - 1] > 1;
        QCOMPARE(bands, 3);
        QVERIFY(rowsWithDigit.last() < 175);
    }

    // The pictures embedded at build time are the ones the drawing code draws now.
    void embeddedPicturesAreUpToDate()
    {
        QCOMPARE(Artwork::instructionCard(), ArtworkPainter::instructionCard());
        QCOMPARE(Artwork::aboutPicture(), ArtworkPainter::aboutPicture());
    }

    void iconIsTheAboutPictureReduced()
    {
        const QImage reduced = Artwork::aboutPicture().scaled(32, 32, Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation);
        const QImage icon = Artwork::programIconImage();
        for (int y = 0; y < 32; y += 5) {
            for (int x = 0; x < 32; x += 5)
                QCOMPARE(icon.pixel(x, y), reduced.pixel(x, y));
        }
        QVERIFY(!Artwork::programIcon().isNull());
    }
};

QTEST_MAIN(ArtworkTest)
#include "tst_artwork.moc"
