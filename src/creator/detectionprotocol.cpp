#include "detectionprotocol.h"

#include "creator/listcapacity.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <cmath>

namespace DetectionProtocol {

namespace {

constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;
constexpr int MostGrabCutRounds = 1000;

enum class ImageFormat : quint8 { Null, Rgb32, Argb32 };

void writeImage(QDataStream &stream, const QImage &image, QImage::Format format)
{
    if (image.isNull()) {
        stream << quint8(ImageFormat::Null);
        return;
    }
    const QImage pixels = image.convertToFormat(format);
    stream << quint8(format == QImage::Format_RGB32 ? ImageFormat::Rgb32 : ImageFormat::Argb32)
           << qint32(pixels.width()) << qint32(pixels.height());
    const int rowBytes = pixels.width() * 4;
    for (int y = 0; y < pixels.height(); ++y)
        stream.writeRawData(reinterpret_cast<const char *>(pixels.constScanLine(y)), rowBytes);
}

bool bytesLeft(const QDataStream &stream, qint64 wanted)
{
    return stream.device()->bytesAvailable() >= wanted;
}

std::optional<QImage> readImage(QDataStream &stream)
{
    quint8 format = 0;
    stream >> format;
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    if (format == quint8(ImageFormat::Null))
        return QImage();
    if (format != quint8(ImageFormat::Rgb32) && format != quint8(ImageFormat::Argb32))
        return std::nullopt;
    qint32 width = 0;
    qint32 height = 0;
    stream >> width >> height;
    if (stream.status() != QDataStream::Ok || width < 1 || height < 1 || width > MostSide || height > MostSide)
        return std::nullopt;
    const qint64 rowBytes = qint64(width) * 4;
    if (rowBytes * height > MostImageBytes || !bytesLeft(stream, rowBytes * height))
        return std::nullopt;
    QImage image(width, height, format == quint8(ImageFormat::Rgb32) ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (image.isNull())
        return std::nullopt;
    for (int y = 0; y < height; ++y)
        if (stream.readRawData(reinterpret_cast<char *>(image.scanLine(y)), int(rowBytes)) != rowBytes)
            return std::nullopt;
    return image;
}

void writePoints(QDataStream &stream, const QPolygon &points)
{
    stream << quint32(points.size());
    for (const QPoint &point : points)
        stream << qint32(point.x()) << qint32(point.y());
}

std::optional<QPolygon> readPoints(QDataStream &stream)
{
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count > quint32(ListCapacity::MaxPoints) || !bytesLeft(stream, qint64(count) * 8))
        return std::nullopt;
    QPolygon points;
    points.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        qint32 x = 0;
        qint32 y = 0;
        stream >> x >> y;
        // Within the 16-bit coordinates of the list and of X shapes.
        if (x < -32768 || x > 32767 || y < -32768 || y > 32767)
            return std::nullopt;
        points << QPoint(x, y);
    }
    return points;
}

void writeStrokes(QDataStream &stream, const QList<OutlineDetection::Stroke> &strokes)
{
    stream << quint32(strokes.size());
    for (const OutlineDetection::Stroke &stroke : strokes) {
        stream << quint8(stroke.side) << double(stroke.width) << quint32(stroke.path.size());
        for (const QPointF &point : stroke.path)
            stream << double(point.x()) << double(point.y());
    }
}

bool withinCoordinates(double value)
{
    return std::isfinite(value) && value >= -32768 && value <= 32767;
}

std::optional<OutlineDetection::Stroke> readStroke(QDataStream &stream, qint64 &pointsLeft)
{
    quint8 side = 0;
    double width = 0;
    quint32 count = 0;
    stream >> side >> width >> count;
    if (stream.status() != QDataStream::Ok || side > quint8(OutlineDetection::Stroke::Side::Background)
        || !std::isfinite(width) || width <= 0 || width > MostSide || count < 1 || count > pointsLeft
        || !bytesLeft(stream, qint64(count) * 16))
        return std::nullopt;
    pointsLeft -= count;
    OutlineDetection::Stroke stroke{OutlineDetection::Stroke::Side(side), {}, width};
    stroke.path.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        double x = 0;
        double y = 0;
        stream >> x >> y;
        if (!withinCoordinates(x) || !withinCoordinates(y))
            return std::nullopt;
        stroke.path << QPointF(x, y);
    }
    return stroke;
}

std::optional<QList<OutlineDetection::Stroke>> readStrokes(QDataStream &stream)
{
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count > quint32(MostStrokes))
        return std::nullopt;
    QList<OutlineDetection::Stroke> strokes;
    qint64 pointsLeft = MostStrokePoints;
    for (quint32 i = 0; i < count; ++i) {
        std::optional<OutlineDetection::Stroke> stroke = readStroke(stream, pointsLeft);
        if (!stroke)
            return std::nullopt;
        strokes << *stroke;
    }
    return strokes;
}

// Reads the version at the start of a message: whether it is this protocol's.
bool openedAtVersion(QDataStream &stream)
{
    stream.setVersion(StreamVersion);
    quint32 version = 0;
    stream >> version;
    return stream.status() == QDataStream::Ok && version == Version;
}

bool wholeAndRead(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok && stream.atEnd();
}

} // namespace

QByteArray requestMessage(const OutlineDetection::Request &request)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(StreamVersion);
    stream << Version;
    writeImage(stream, request.stored, QImage::Format_RGB32);
    // Only the transparency the stored image shows is read: the rest is not sent.
    const QRect shown = request.picture.rect().intersected(request.stored.rect());
    writeImage(stream, shown.isEmpty() ? QImage() : request.picture.copy(shown), QImage::Format_ARGB32);
    writePoints(stream, request.rough);
    writeStrokes(stream, request.strokes);
    return bytes;
}

std::optional<OutlineDetection::Request> readRequest(const QByteArray &message)
{
    QDataStream stream(message);
    if (!openedAtVersion(stream))
        return std::nullopt;
    const std::optional<QImage> stored = readImage(stream);
    const std::optional<QImage> picture = stored ? readImage(stream) : std::nullopt;
    const std::optional<QPolygon> rough = picture ? readPoints(stream) : std::nullopt;
    const std::optional<QList<OutlineDetection::Stroke>> strokes = rough ? readStrokes(stream) : std::nullopt;
    if (!strokes || !wholeAndRead(stream))
        return std::nullopt;
    return OutlineDetection::Request{*stored, *picture, *rough, *strokes};
}

QByteArray answerMessage(const Answer &answer)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(StreamVersion);
    stream << Version << quint8(answer.result.source) << qint32(answer.result.grabCutRounds)
           << quint8(answer.notice);
    writePoints(stream, answer.result.outline);
    return bytes;
}

std::optional<Answer> readAnswer(const QByteArray &message)
{
    QDataStream stream(message);
    if (!openedAtVersion(stream))
        return std::nullopt;
    quint8 source = 0;
    qint32 rounds = 0;
    quint8 notice = 0;
    stream >> source >> rounds >> notice;
    if (stream.status() != QDataStream::Ok || source > quint8(OutlineDetection::Source::Network) || rounds < 0
        || rounds > MostGrabCutRounds || notice > quint8(Notice::ModelUnreadable))
        return std::nullopt;
    const std::optional<QPolygon> outline = readPoints(stream);
    if (!outline || !wholeAndRead(stream))
        return std::nullopt;
    return Answer{{OutlineDetection::Source(source), *outline, rounds}, Notice(notice)};
}

QByteArray framed(const QByteArray &message)
{
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian(quint32(message.size()), frame.data());
    return frame + message;
}

void FrameReader::append(const QByteArray &bytes)
{
    if (!m_failed)
        m_buffer += bytes;
}

std::optional<QByteArray> FrameReader::next()
{
    if (m_failed || m_buffer.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    if (length > m_mostBytes) {
        m_failed = true;
        m_buffer.clear();
        return std::nullopt;
    }
    if (m_buffer.size() - 4 < qint64(length))
        return std::nullopt;
    QByteArray message = m_buffer.mid(4, length);
    m_buffer.remove(0, 4 + qsizetype(length));
    return message;
}

} // namespace DetectionProtocol
