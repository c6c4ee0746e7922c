/*
 * Checks that requests and answers written by requestMessage and answerMessage read back unchanged
 * through readRequest and readAnswer. It also checks that truncated, padded or out-of-range byte
 * sequences are refused. Malformed messages are built by hand in the field order the reader
 * expects, starting with a 32-bit version, so each table row isolates one way a message can fail.
 * FrameReader is then checked to hand back frames made by framed when they are fed one byte at a
 * time. It is also checked to fail, and keep nothing, when a frame exceeds its size limit.
 */
#include "creator/detectionprotocol.h"

#include <QDataStream>
#include <QIODevice>
#include <QTest>

#include <cmath>

using namespace DetectionProtocol;

namespace {

OutlineDetection::Request sampleRequest()
{
    // The stored image is 5 by 4 with a different colour in every pixel, so any shifted or swapped
    // pixel shows up in the comparison.
    QImage stored(5, 4, QImage::Format_RGB32);
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x)
            stored.setPixel(x, y, qRgb(10 * x, 20 * y, 7));
    // The picture is 3 by 6, taller than the stored image, and half-transparent, so the round trip
    // checks both that alpha survives and that rows below the stored image's four are dropped.
    QImage picture(3, 6, QImage::Format_ARGB32);
    picture.fill(qRgba(200, 100, 50, 90));
    // Both stroke sides are used, with fractional coordinates and widths, and the second stroke
    // has a single point.
    const QList<OutlineDetection::Stroke> strokes{
        {OutlineDetection::Stroke::Side::Background, QPolygonF({QPointF(0.5, 1.25), QPointF(2, 3)}), 2.5},
        {OutlineDetection::Stroke::Side::Figure, QPolygonF({QPointF(1, 1)}), 10}};
    // Fields in order: stored image, picture, rough outline, strokes.
    return {stored, picture, QPolygon({QPoint(1, 1), QPoint(4, 1), QPoint(2, 3)}), strokes};
}

Answer sampleAnswer()
{
    // A network result with a three-point outline and 3 GrabCut rounds, paired with a notice;
    // answerRoundTrip compares each of these after reading.
    return {{OutlineDetection::Source::Network, QPolygon({QPoint(0, 0), QPoint(5, 0), QPoint(5, 4)}), 3},
            Notice::ModelMissing};
}

// A message written field by field, as a stream of another writer would be.
QByteArray message(const std::function<void(QDataStream &)> &write)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Pinning the stream version keeps the byte layout of each written value fixed, whatever Qt's
    // default is.
    stream.setVersion(QDataStream::Qt_6_0);
    write(stream);
    return bytes;
}

} // namespace

class DetectionProtocolTest : public QObject
{
    Q_OBJECT

private slots:
    // What is read is what was written; the picture is sent only as far as the
    // stored image shows it.
    void requestRoundTrip()
    {
        const OutlineDetection::Request sent = sampleRequest();
        const std::optional<OutlineDetection::Request> read = readRequest(requestMessage(sent));
        QVERIFY(read);
        QCOMPARE(read->stored, sent.stored);
        // The 3 by 6 picture comes back as its top 3 by 4: it is cut to the stored image's 4 rows,
        // while its 3 columns already fit within the stored 5.
        QCOMPARE(read->picture, sent.picture.copy(0, 0, 3, 4));
        QCOMPARE(read->rough, sent.rough);
        QCOMPARE(read->strokes, sent.strokes);
        // A default-constructed request is still a valid message and reads back with every part
        // empty.
        const std::optional<OutlineDetection::Request> empty = readRequest(requestMessage({}));
        QVERIFY(empty && empty->stored.isNull() && empty->picture.isNull() && empty->rough.isEmpty()
                && empty->strokes.isEmpty());
    }

    void answerRoundTrip()
    {
        const std::optional<Answer> read = readAnswer(answerMessage(sampleAnswer()));
        QVERIFY(read);
        QCOMPARE(read->result.source, OutlineDetection::Source::Network);
        QCOMPARE(read->result.outline, sampleAnswer().result.outline);
        QCOMPARE(read->result.grabCutRounds, 3);
        QCOMPARE(read->notice, Notice::ModelMissing);
    }

    void malformedIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("isRequest");
        const QByteArray request = requestMessage(sampleRequest());
        const QByteArray answer = answerMessage(sampleAnswer());
        QTest::newRow("request cut short") << request.left(request.size() - 1) << true;
        // Six bytes hold the 4-byte version and only part of the field after it.
        QTest::newRow("request cut in its header") << request.left(6) << true;
        QTest::newRow("request with bytes after it") << request + QByteArray(1, '\0') << true;
        QTest::newRow("answer cut short") << answer.left(answer.size() - 3) << false;
        QTest::newRow("answer with bytes after it") << answer + QByteArray(4, '\0') << false;
        QTest::newRow("empty answer") << QByteArray() << false;
        // The first four bytes carry the version as a quint32, so replacing them with Version + 1
        // leaves the rest of a valid request untouched.
        QTest::newRow("request of another version") << message([](QDataStream &s) { s << quint32(Version + 1); }) + request.mid(4) << true;
        QTest::newRow("answer of another version") << message([](QDataStream &s) { s << quint32(0); }) + answer.mid(4) << false;
        // After the version, an image starts with a format byte and then its width and height as
        // qint32.
        QTest::newRow("image wider than allowed")
            << message([](QDataStream &s) { s << Version << quint8(1) << qint32(MostSide + 1) << qint32(1); }) << true;
        // Each side alone is within MostSide, so only the total size can cause this refusal.
        QTest::newRow("image of more bytes than allowed")
            << message([](QDataStream &s) { s << Version << quint8(1) << qint32(MostSide) << qint32(MostSide); }) << true;
        // A 100 by 100 image followed by only four more bytes.
        QTest::newRow("image of more bytes than sent")
            << message([](QDataStream &s) { s << Version << quint8(1) << qint32(100) << qint32(100) << qint32(0); })
            << true;
        QTest::newRow("image of negative size")
            << message([](QDataStream &s) { s << Version << quint8(2) << qint32(-4) << qint32(4); }) << true;
        QTest::newRow("unknown image format") << message([](QDataStream &s) { s << Version << quint8(9); }) << true;
        // Answers here begin with the version, a source byte, a qint32 round count, a notice byte
        // and a quint32 point count; this count cannot be held in a list.
        QTest::newRow("more points than a list holds")
            << message([](QDataStream &s) { s << Version << quint8(4) << qint32(1) << quint8(0) << quint32(0xFFFFFFFF); })
            << false;
        QTest::newRow("more points than sent")
            << message([](QDataStream &s) { s << Version << quint8(4) << qint32(1) << quint8(0) << quint32(3) << qint32(1); })
            << false;
        // Coordinates travel as qint32 but must fit in 16 bits, so 40000 is refused even though
        // the count and the data are complete.
        QTest::newRow("point past 16 bits")
            << message([](QDataStream &s) { s << Version << quint8(4) << qint32(1) << quint8(0) << quint32(1) << qint32(40000) << qint32(0); })
            << false;
        // A request with no pictures and no points, then its strokes.
        const auto strokes = [](const std::function<void(QDataStream &)> &write) {
            return message([&](QDataStream &s) {
                // Format 0 for both pictures and a point count of 0 for the rough outline, with no
                // further bytes for any of them.
                s << Version << quint8(0) << quint8(0) << quint32(0);
                write(s);
            });
        };
        QTest::newRow("more strokes than allowed") << strokes([](QDataStream &s) { s << quint32(MostStrokes + 1); }) << true;
        // Each stroke is a side byte, a double width, a quint32 point count and two doubles per
        // point; side 2 lies beyond the two known sides.
        QTest::newRow("stroke of unknown side")
            << strokes([](QDataStream &s) { s << quint32(1) << quint8(2) << 4.0 << quint32(1) << 1.0 << 1.0; }) << true;
        // A width of 0 is refused although the rest of the stroke is well formed.
        QTest::newRow("stroke of no width")
            << strokes([](QDataStream &s) { s << quint32(1) << quint8(0) << 0.0 << quint32(1) << 1.0 << 1.0; }) << true;
        QTest::newRow("stroke of no points")
            << strokes([](QDataStream &s) { s << quint32(1) << quint8(0) << 4.0 << quint32(0); }) << true;
        QTest::newRow("stroke of more points than sent")
            << strokes([](QDataStream &s) { s << quint32(1) << quint8(1) << 4.0 << quint32(1000) << 1.0 << 1.0; }) << true;
        QTest::newRow("stroke point not a number")
            << strokes([](QDataStream &s) { s << quint32(1) << quint8(1) << 4.0 << quint32(1) << std::nan("") << 1.0; }) << true;
        QTest::newRow("unknown source")
            << message([](QDataStream &s) { s << Version << quint8(5) << qint32(1) << quint8(0) << quint32(0); }) << false;
        // Source 1 is valid here, so only notice 3 can cause the refusal.
        QTest::newRow("unknown notice")
            << message([](QDataStream &s) { s << Version << quint8(1) << qint32(1) << quint8(3) << quint32(0); }) << false;
        QTest::newRow("negative rounds")
            << message([](QDataStream &s) { s << Version << quint8(1) << qint32(-1) << quint8(0) << quint32(0); }) << false;
    }
    void malformedIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, isRequest);
        // Each row names its reader, since both kinds of message share the version header but not
        // what follows it.
        if (isRequest)
            QVERIFY(!readRequest(bytes));
        else
            QVERIFY(!readAnswer(bytes));
    }

    // Frames come whole however the bytes are split; a frame longer than
    // allowed fails the stream before anything is kept for it.
    void framesAreCut()
    {
        const QByteArray first = answerMessage(sampleAnswer());
        const QByteArray second = answerMessage({});
        const QByteArray stream = framed(first) + framed(second);
        FrameReader reader(MostAnswerBytes);
        QList<QByteArray> read;
        // Feeding one byte at a time makes every split position of both frames occur.
        for (char byte : stream) {
            reader.append(QByteArray(1, byte));
            // next() is called until it returns nothing, so a frame is taken as soon as its last
            // byte arrives.
            while (const std::optional<QByteArray> next = reader.next())
                read << *next;
        }
        QCOMPARE(read, QList<QByteArray>({first, second}));
        // Both frames are taken, with nothing left over and no failure.
        QVERIFY(!reader.holdsPart() && !reader.failed());

        // With a limit of 8 bytes, a 9-byte frame is over by one.
        FrameReader small(8);
        small.append(framed(QByteArray(9, 'x')));
        QVERIFY(!small.next());
        QVERIFY(small.failed());
        // Once failed, the reader stays failed: a small frame appended afterwards is not returned,
        // and no partial bytes are kept.
        small.append(framed(QByteArray(2, 'x')));
        QVERIFY(!small.next());
        QVERIFY(!small.holdsPart());
    }
};

QTEST_APPLESS_MAIN(DetectionProtocolTest)
#include "tst_detectionprotocol.moc"
