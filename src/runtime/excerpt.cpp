#include "excerpt.h"

#include <QChar>

namespace Excerpt {

namespace {

constexpr QChar Ellipsis(0x2026);

bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of bytes and the
// character it encodes; 0 when there is none.
qsizetype sequenceAt(QByteArrayView bytes, char32_t &character)
{
    const uchar lead = uchar(bytes[0]);
    qsizetype length = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
        character = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
        character = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        const uchar next = uchar(bytes[i]);
        if (!isContinuation(next))
            return 0;
        character = character << 6 | (next & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < lowest || character > 0x10FFFF || surrogate)
        return 0;
    return length;
}

bool prints(char32_t character)
{
    const QChar::Category category = QChar::category(character);
    return QChar::isPrint(character) && category != QChar::Separator_Line
        && category != QChar::Separator_Paragraph;
}

void appendEscaped(QString &out, QByteArrayView bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    for (const char byte : bytes) {
        out += QLatin1String("\\x");
        out += QLatin1Char(Digits[uchar(byte) >> 4]);
        out += QLatin1Char(Digits[uchar(byte) & 0xF]);
    }
}

// The text of the character or byte at the start of bytes and how many bytes it
// takes.
QString pieceAt(QByteArrayView bytes, bool escapeBackslash, qsizetype &taken)
{
    QString piece;
    const uchar first = uchar(bytes[0]);
    if (first < 0x80) {
        taken = 1;
        if (first == '\\' && escapeBackslash)
            return QStringLiteral("\\\\");
        if (first < 0x20 || first == 0x7F)
            appendEscaped(piece, bytes.first(1));
        else
            piece += QLatin1Char(char(first));
        return piece;
    }
    char32_t character = 0;
    taken = sequenceAt(bytes, character);
    if (taken == 0) {
        taken = 1;
        appendEscaped(piece, bytes.first(1));
    } else if (prints(character)) {
        piece = QString::fromUcs4(&character, 1);
    } else {
        appendEscaped(piece, bytes.first(taken));
    }
    return piece;
}

QString excerpt(QByteArrayView bytes, bool moreFollows)
{
    QString out;
    qsizetype taken = 0;
    for (qsizetype at = 0; at < bytes.size(); at += taken) {
        const QString piece = pieceAt(bytes.sliced(at), true, taken);
        if (out.size() + piece.size() > MaxCharacters)
            return out + Ellipsis;
        out += piece;
    }
    return moreFollows ? out + Ellipsis : out;
}

} // namespace

QString of(QByteArrayView bytes)
{
    return excerpt(bytes, false);
}

QString of(const QString &text)
{
    // Each character takes at most two UTF-16 units, so this is enough to fill
    // the excerpt whatever the text holds.
    const qsizetype enough = 2 * (MaxCharacters + 1);
    return excerpt(text.left(enough).toUtf8(), text.size() > enough);
}

QString printable(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    QString out;
    qsizetype taken = 0;
    for (qsizetype at = 0; at < bytes.size(); at += taken)
        out += pieceAt(QByteArrayView(bytes).sliced(at), false, taken);
    return out;
}

} // namespace Excerpt
