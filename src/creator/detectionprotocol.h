#pragma once

#include "creator/outlinedetection.h"

#include <QByteArray>

#include <optional>

// The messages the creator and its detection helper exchange through the
// helper's standard input and output: each is a frame, a 32-bit big-endian
// length and that many bytes, which begin with the protocol's version. A
// request carries the stored image, the picture (as far as the stored image
// shows it), the traced points and the strokes; an answer, the outline found, its source,
// GrabCut's rounds and a notice about the model. Every size is checked before
// anything is allocated for it; a reader answers nothing for bytes that are
// not a whole, well-formed message of this version.
namespace DetectionProtocol {

inline constexpr quint32 Version = 2;
// Pictures are sent as their pixels, four bytes each.
inline constexpr int MostSide = 16384;
inline constexpr qint64 MostImageBytes = qint64(256) << 20;
// Strokes are painted by hand: far fewer, and far shorter, than these. A
// point is two doubles; a stroke's side, width and length take 13 bytes.
inline constexpr int MostStrokes = 10000;
inline constexpr qint64 MostStrokePoints = 1000000;
inline constexpr qint64 MostRequestBytes = 2 * MostImageBytes + (qint64(1) << 20) + 16 * MostStrokePoints + 16 * MostStrokes;
inline constexpr qint64 MostAnswerBytes = qint64(1) << 20;

// What the helper tells about the salient-object model, beside its answer.
enum class Notice : quint8 {
    None,
    ModelMissing,    // a photo was told apart by its colours: no model is installed
    ModelUnreadable, // the installed model could not be read; colours told the figure apart
};

struct Answer
{
    OutlineDetection::Result result;
    Notice notice = Notice::None;
};

QByteArray requestMessage(const OutlineDetection::Request &request);
std::optional<OutlineDetection::Request> readRequest(const QByteArray &message);

QByteArray answerMessage(const Answer &answer);
std::optional<Answer> readAnswer(const QByteArray &message);

// The frame that carries message.
QByteArray framed(const QByteArray &message);

// Cuts a stream of bytes into messages as their frames become whole. A frame
// that announces more than the most bytes allowed fails the stream for good.
class FrameReader
{
public:
    explicit FrameReader(qint64 mostBytes)
        : m_mostBytes(mostBytes)
    {
    }

    void append(const QByteArray &bytes);
    // The next whole message, if one has come.
    std::optional<QByteArray> next();
    bool failed() const { return m_failed; }
    // Bytes received that are not yet a whole message.
    bool holdsPart() const { return !m_buffer.isEmpty(); }

private:
    qint64 m_mostBytes;
    QByteArray m_buffer;
    bool m_failed = false;
};

} // namespace DetectionProtocol
