#pragma once

#include <QByteArrayView>
#include <QString>

// A value quoted in a failure: short, and readable whatever bytes it holds, so
// that an error text stays a few lines long and says exactly what was found.
namespace Excerpt {

// How many characters of a value an error text shows; an ellipsis marks the rest.
inline constexpr qsizetype MaxCharacters = 40;

// The start of bytes read as UTF-8, at most MaxCharacters characters. A control
// character, a line separator, any other character that does not print and a
// byte that is not UTF-8 are shown as \xNN per byte, and a backslash as \\.
// Reads no further into bytes than the excerpt needs.
QString of(QByteArrayView bytes);
QString of(const QString &text);

// The whole text with what does not print shown as \xNN per byte: for paths,
// which are named in full where they fit.
QString printable(const QString &text);

} // namespace Excerpt
