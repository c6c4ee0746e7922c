#pragma once

#include <QChar>
#include <QString>

// The standard text of a single-precision number: a whole value as its digits
// alone; any other value with at most seven significant digits, trailing zeros
// dropped, written with the given decimal separator (the user's by default).
QString singleToText(float value);
QString singleToText(float value, QChar decimalSeparator);
