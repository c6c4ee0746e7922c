#pragma once

#include <QChar>
#include <QString>

// The standard text of a single-precision number: a whole value as its digits
// alone; any other value with at most seven significant digits, trailing zeros
// dropped, written with the given decimal separator (the user's by default).
QString singleToText(float value);
QString singleToText(float value, QChar decimalSeparator);

// A whole number as the program's Spanish texts write a limit: its digits in
// groups of three, a dot between the groups ("100.000").
QString groupedDigits(qint64 value);
