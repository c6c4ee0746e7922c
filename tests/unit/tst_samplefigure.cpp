#include <algorithm>

#include <QFile>
#include <QImage>
#include <QPolygon>
#include <QRegion>
#include <QTest>

// The sample figure that ships with the program, as the build drew it: an
// "area.dat" byte for byte as the creator writes one, and an outline of a few
// dozen points that holds the whole drawing and little else.
class SampleFigureTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QFile area(QStringLiteral(SAMPLE_FIGURE "/area.dat"));
        QVERIFY(area.open(QIODevice::ReadOnly));
        m_bytes = area.readAll();
        m_picture = QImage(QStringLiteral(SAMPLE_FIGURE "/image.bmp"));
        QVERIFY(!m_picture.isNull());
    }

    // One count line of twice the number of points (one right click after the
    // tracing), then X and Y lines of whole pixels, every line ended by CR LF.
    void outlineIsWrittenAsTheCreatorWritesIt()
    {
        QVERIFY(m_bytes.endsWith("\r\n"));
        const QList<QByteArray> lines = m_bytes.chopped(1).split('\n');
        for (const QByteArray &line : lines) {
            QVERIFY2(line.endsWith('\r'), line.constData());
            const QByteArray text = line.chopped(1);
            QVERIFY2(!text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }),
                     text.constData());
        }
        QCOMPARE(lines.size() % 2, 1);
        const int points = (lines.size() - 1) / 2;
        QCOMPARE(lines.first().chopped(1).toInt(), 2 * points);
        QVERIFY2(points >= 24 && points <= 72, qPrintable(QString::number(points)));
        for (const QPoint &point : outline())
            QVERIFY(QRect(QPoint(0, 0), m_picture.size()).contains(point));
    }

    // The cut keeps every pixel of the drawing (anything not white) and no pixel
    // farther than the outline's margin from it.
    void outlineHoldsTheDrawingAndLittleElse()
    {
        const QRegion cut(outline(), Qt::OddEvenFill);
        const QImage picture = m_picture.convertToFormat(QImage::Format_RGB32);
        const int reach = 6;
        QRegion nearDrawing;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if ((picture.pixel(x, y) & 0xffffff) == 0xffffff)
                    continue;
                QVERIFY2(cut.contains(QPoint(x, y)), qPrintable(QStringLiteral("%1,%2 cut away").arg(x).arg(y)));
                // A run of drawn pixels counts once.
                int end = x;
                while (end + 1 < picture.width() && (picture.pixel(end + 1, y) & 0xffffff) != 0xffffff)
                    ++end;
                nearDrawing += QRect(x - reach, y - reach, end - x + 1 + 2 * reach, 2 * reach + 1);
                x = end;
            }
        }
        QCOMPARE(cut - nearDrawing, QRegion());
        // Not the whole picture: the margin around the mascot is cut away.
        QVERIFY(!cut.contains(QPoint(0, 0)));
        QVERIFY(!cut.contains(QPoint(m_picture.width() - 1, m_picture.height() - 1)));
    }

private:
    QPolygon outline() const
    {
        const QList<QByteArray> lines = m_bytes.trimmed().split('\n');
        QPolygon points;
        for (qsizetype i = 1; i + 1 < lines.size(); i += 2)
            points << QPoint(lines[i].trimmed().toInt(), lines[i + 1].trimmed().toInt());
        return points;
    }

    QByteArray m_bytes;
    QImage m_picture;
};

QTEST_GUILESS_MAIN(SampleFigureTest)
#include "tst_samplefigure.moc"
