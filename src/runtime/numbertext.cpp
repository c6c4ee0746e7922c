#include "numbertext.h"

#include <QLocale>

#include <cmath>

QString singleToText(float value)
{
    const QString separator = QLocale().decimalPoint();
    return singleToText(value, separator.isEmpty() ? QLatin1Char('.') : separator.front());
}

QString singleToText(float value, QChar decimalSeparator)
{
    // Whole values below 10^15 are exact in double and print as plain digits.
    if (std::trunc(value) == value && std::fabs(value) < 1e15) {
        if (value == 0)
            return QStringLiteral("0"); // never "-0"
        return QString::number(qint64(value));
    }
    // %G with seven significant digits drops trailing zeros and switches to an
    // exponent for very large or very small values.
    QString text = QString::asprintf("%.7G", double(value));
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

QString groupedDigits(qint64 value)
{
    QString digits = QString::number(value);
    const qsizetype first = value < 0 ? 1 : 0;
    for (qsizetype at = digits.size() - 3; at > first; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return digits;
}
