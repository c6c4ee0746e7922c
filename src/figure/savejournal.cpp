#include "savejournal.h"

#include "figure/figurefolder.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr char Header[] = "quelvarino guardando 1";
constexpr char Trailer[] = "fin";
constexpr char NoFile[] = "-";

// A 32-bit tag in base 36 has at most seven digits.
const QRegularExpression &sideNamePattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\A\\.(new|old)-[0-9a-z]{1,7}-(image\\.bmp|area\\.dat)\\z"));
    return pattern;
}

bool isSideFileFor(const QString &name, const char *purpose, const char *target)
{
    const QRegularExpressionMatch match = sideNamePattern().match(name);
    return match.hasMatch() && match.captured(1) == QLatin1String(purpose) && match.captured(2) == QLatin1String(target);
}

QByteArray entryLine(const char *target, const SaveJournal::Entry &entry)
{
    return QByteArray(target) + ' ' + entry.newSide.toLatin1() + ' ' + QByteArray::number(entry.newSize) + ' '
        + (entry.oldSide.isEmpty() ? QByteArray(NoFile) : entry.oldSide.toLatin1()) + '\n';
}

// "<target> <new side> <size> <old side or ->", each part checked against the
// one file it may name.
std::optional<SaveJournal::Entry> parseEntry(QByteArrayView line, const char *target)
{
    const QList<QByteArray> fields = line.toByteArray().split(' ');
    if (fields.size() != 4 || fields[0] != target)
        return std::nullopt;
    SaveJournal::Entry entry;
    entry.newSide = QString::fromLatin1(fields[1]);
    if (!isSideFileFor(entry.newSide, "new", target))
        return std::nullopt;
    // Digits only, few enough that no size overflows.
    const QByteArray &size = fields[2];
    if (size.isEmpty() || size.size() > 15
        || !std::all_of(size.begin(), size.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    entry.newSize = size.toLongLong();
    if (fields[3] != NoFile) {
        entry.oldSide = QString::fromLatin1(fields[3]);
        if (!isSideFileFor(entry.oldSide, "old", target))
            return std::nullopt;
    }
    return entry;
}

} // namespace

QByteArray SaveJournal::bytes() const
{
    return QByteArray(Header) + '\n' + entryLine(FigureFolder::PictureFileName, picture)
        + entryLine(FigureFolder::OutlineFileName, outline) + Trailer + '\n';
}

std::optional<SaveJournal> SaveJournal::parse(QByteArrayView text)
{
    // The trailer shows the journal was written to its end.
    if (text.size() > MaxBytes || !text.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = text.chopped(1).toByteArray().split('\n');
    if (lines.size() != 4 || lines[0] != Header || lines[3] != Trailer)
        return std::nullopt;
    const auto picture = parseEntry(lines[1], FigureFolder::PictureFileName);
    const auto outline = parseEntry(lines[2], FigureFolder::OutlineFileName);
    if (!picture || !outline)
        return std::nullopt;
    return SaveJournal{*picture, *outline};
}

QString SaveJournal::sideFileName(const char *purpose, quint32 tag, const char *target)
{
    return QLatin1Char('.') + QLatin1String(purpose) + QLatin1Char('-') + QString::number(tag, 36) + QLatin1Char('-')
        + QLatin1String(target);
}

bool SaveJournal::isSideFileName(const QString &name)
{
    return sideNamePattern().match(name).hasMatch();
}
