#include "checked.h"

#include "runtime/failure.h"

#include <cmath>
#include <limits>

namespace Checked {

namespace {

[[noreturn]] void overflow(double value)
{
    throw Failure(Failure::Kind::Overflow, QString::number(value, 'g', 17));
}

Int16 fitInt16(long long value)
{
    if (value < std::numeric_limits<Int16>::min() || value > std::numeric_limits<Int16>::max())
        overflow(double(value));
    return Int16(value);
}

} // namespace

double roundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return below + 1;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

Int16 toInt16(double value)
{
    if (!std::isfinite(value))
        overflow(value);
    const double rounded = roundHalfEven(value);
    if (rounded < std::numeric_limits<Int16>::min() || rounded > std::numeric_limits<Int16>::max())
        overflow(value);
    return Int16(rounded);
}

std::int32_t toInt32(double value)
{
    if (!std::isfinite(value))
        overflow(value);
    const double rounded = roundHalfEven(value);
    if (rounded < std::numeric_limits<std::int32_t>::min()
        || rounded > std::numeric_limits<std::int32_t>::max())
        overflow(value);
    return std::int32_t(rounded);
}

Int16 sum(int a, int b)
{
    return fitInt16((long long)a + b);
}

Int16 difference(int a, int b)
{
    return fitInt16((long long)a - b);
}

Int16 product(int a, int b)
{
    return fitInt16((long long)a * b);
}

Int16 quotient(int dividend, int divisor)
{
    if (divisor == 0)
        throw Failure(Failure::Kind::DivisionByZero, QString::number(dividend));
    // C++ division already truncates toward zero; only −32768 \ −1 can leave the range.
    return fitInt16((long long)dividend / divisor);
}

float toSingle(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        overflow(value);
    return float(value);
}

float sum(float a, float b)
{
    return toSingle(double(a) + double(b));
}

} // namespace Checked
