#include "outlinefile.h"

#include "figure/openedfile.h"
#include "runtime/checked.h"
#include "runtime/excerpt.h"
#include "runtime/failure.h"
#include "runtime/numbertext.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <sys/stat.h>

// How "area.dat" is read. The creator writes only digit lines ending in CR LF;
// for anything else the reader decides:
//  - a value runs to the next comma or line end; CR LF, a lone LF and a lone CR
//    all end a line, so files edited on any system read alike;
//  - blanks and tabs around a value are ignored;
//  - a value is an optional sign, digits and an optional "." fraction; anything
//    else, a quoted value or an empty one (a blank line) included, is not a number;
//    a value too small for a double reads as 0, one too large is an overflow;
//  - nothing but blank space left after a value counts as the end of the file, so
//    a missing or an extra final line end changes nothing;
//  - the count must be at least 1, and a file with more pairs than the count
//    makes room for fails. Room is never allocated from the count: points are
//    stored as they are read, so a count of 10^9 costs nothing up front;
//  - a file of more than MaxFileBytes is refused before it is read, and one of
//    more than MaxPointsRead points when the next point comes.
namespace {

class ValueReader
{
public:
    ValueReader(QByteArrayView text, const QString &source)
        : m_text(text)
        , m_source(source)
    {
    }

    bool atEnd() const
    {
        for (qsizetype i = m_pos; i < m_text.size(); ++i) {
            if (!isBlank(m_text[i]) && !isLineEnd(m_text[i]))
                return false;
        }
        return true;
    }

    double next()
    {
        if (atEnd())
            throw Failure(Failure::Kind::ReadPastEnd, m_source, lineText());
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != ',' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        const QByteArrayView value = trimmed(m_text.sliced(start, m_pos - start));
        const int valueLine = m_line;
        consumeSeparator();
        return toNumber(value, valueLine);
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t'; }
    static bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

    static QByteArrayView trimmed(QByteArrayView value)
    {
        while (!value.isEmpty() && isBlank(value.front()))
            value = value.sliced(1);
        while (!value.isEmpty() && isBlank(value.back()))
            value.chop(1);
        return value;
    }

    void consumeSeparator()
    {
        if (m_pos >= m_text.size())
            return;
        const char c = m_text[m_pos++];
        if (c == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n')
            ++m_pos;
        if (c != ',')
            ++m_line;
    }

    QString valueIn(QByteArrayView value) const
    {
        return QStringLiteral("«%1» en %2").arg(Excerpt::of(value), m_source);
    }

    QString lineText(int line) const { return QStringLiteral("Línea %1.").arg(line); }
    QString lineText() const { return lineText(m_line); }

    double toNumber(QByteArrayView value, int line) const
    {
        QByteArrayView body = value;
        const bool negative = !body.isEmpty() && body.front() == '-';
        if (!body.isEmpty() && (body.front() == '+' || body.front() == '-'))
            body = body.sliced(1);
        if (!body.isEmpty() && (std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.')) {
            const char *end = body.data() + body.size();
            double number = 0;
            const auto [stop, error] = std::from_chars(body.data(), end, number, std::chars_format::fixed);
            if (stop == end && error == std::errc() && std::isfinite(number))
                return negative ? -number : number;
            if (stop == end && error == std::errc::result_out_of_range) {
                // Too small for a double is as good as zero; too large is an overflow.
                const qsizetype point = body.indexOf('.');
                const QByteArrayView whole = point < 0 ? body : body.first(point);
                if (std::all_of(whole.begin(), whole.end(), [](char c) { return c == '0'; }))
                    return 0;
                throw Failure(Failure::Kind::Overflow, valueIn(value), lineText(line));
            }
        }
        throw Failure(Failure::Kind::NotANumber, valueIn(value), lineText(line));
    }

    QByteArrayView m_text;
    const QString &m_source;
    qsizetype m_pos = 0;
    int m_line = 1;
};

} // namespace

namespace OutlineFile {

QByteArray bytes(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += line.toLatin1();
        out += "\r\n";
    }
    return out;
}

void write(const QString &path, const QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Failure::fromErrno(errno, path, Failure::Kind::WriteFailed);
    const QByteArray data = bytes(lines);
    if (file.write(data) != data.size() || !file.flush())
        throw Failure::fromErrno(errno, path, Failure::Kind::WriteFailed);
}

Outline parse(QByteArrayView text, const QString &source)
{
    ValueReader reader(text, source);
    Outline outline;
    outline.count = reader.next();
    if (outline.count < 1)
        throw Failure(Failure::Kind::BadCount, source, QStringLiteral("Indica %1.").arg(outline.count));
    // Room for indexes 0 to the count minus one, rounded halves to even.
    outline.room = Checked::roundHalfEven(outline.count - 1) + 1;
    while (!reader.atEnd()) {
        if (double(outline.points.size()) >= outline.room)
            throw Failure(Failure::Kind::TooManyPoints, source,
                          QStringLiteral("Indica %1.").arg(outline.count));
        if (qsizetype(outline.points.size()) >= MaxPointsRead)
            throw Failure(Failure::Kind::OutlineTooLong, source,
                          QStringLiteral("El máximo es de %1 puntos.").arg(groupedDigits(MaxPointsRead)));
        OutlinePoint point;
        point.x = reader.next();
        point.y = reader.next();
        outline.points.push_back(point);
    }
    return outline;
}

Outline read(const QString &path)
{
    return readOpened(OpenedFile::open(path), path);
}

Outline readOpened(int fd, const QString &path)
{
    QFile file;
    OpenedFile::adopt(file, fd, path);
    struct stat info {};
    if (::fstat(file.handle(), &info) != 0)
        throw Failure::fromErrno(errno, path, Failure::Kind::ReadFailed);
    // A folder, a pipe or a device named "area.dat" is not an outline, and reading
    // one could block or never end.
    if (!S_ISREG(info.st_mode))
        throw Failure(Failure::Kind::ReadFailed, path, QStringLiteral("No es un archivo normal."));
    const QString tooLarge = QStringLiteral("El máximo es de %1 MiB.").arg(MaxFileBytes / (1024 * 1024));
    if (info.st_size > MaxFileBytes)
        throw Failure(Failure::Kind::FileTooLarge, path, tooLarge);
    // One byte more than measured tells a file that grew since it was measured;
    // then the rest is read up to one byte beyond the limit.
    errno = 0;
    QByteArray text = file.read(info.st_size + 1);
    if (text.size() > info.st_size && text.size() <= MaxFileBytes)
        text += file.read(MaxFileBytes + 1 - text.size());
    if (file.error() != QFileDevice::NoError)
        throw Failure::fromErrno(errno, path, Failure::Kind::ReadFailed);
    if (text.size() > MaxFileBytes)
        throw Failure(Failure::Kind::FileTooLarge, path, tooLarge);
    return parse(text, path);
}

} // namespace OutlineFile
