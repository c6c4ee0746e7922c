#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The program's arithmetic: whole numbers are 16-bit unless a rule says 32-bit,
// and every result that leaves its range is an overflow Failure instead of
// wrapping. Floating values become integers by rounding to the nearest, exact
// halves going to the even neighbour; \ (quotient) truncates toward zero.
//
// The checks are inline and the throwing out of line: a gradient runs a dozen
// of them for each of hundreds of bands, and they practically never fail.
namespace Checked {

using Int16 = std::int16_t;

// 16-bit booleans, compared for equality with True.
inline constexpr Int16 True = -1;
inline constexpr Int16 False = 0;

double roundHalfEven(double value);

[[noreturn]] void overflow(double value);
[[noreturn]] void divisionByZero(int dividend);

namespace detail {

inline Int16 fitInt16(long long value)
{
    if (value < std::numeric_limits<Int16>::min() || value > std::numeric_limits<Int16>::max()) [[unlikely]]
        overflow(double(value));
    return Int16(value);
}

// Rounds a finite value for a conversion to a whole number. nearbyint rounds
// halves to even in the default rounding mode, which the program never changes;
// it differs from roundHalfEven only in the sign of a zero, which no whole
// number keeps.
template <typename Whole>
Whole toWhole(double value)
{
    if (!std::isfinite(value)) [[unlikely]]
        overflow(value);
    const double rounded = std::nearbyint(value);
    if (rounded < double(std::numeric_limits<Whole>::min()) || rounded > double(std::numeric_limits<Whole>::max()))
        [[unlikely]]
        overflow(value);
    return Whole(rounded);
}

} // namespace detail

inline Int16 toInt16(double value)
{
    return detail::toWhole<Int16>(value);
}

inline std::int32_t toInt32(double value)
{
    return detail::toWhole<std::int32_t>(value);
}

inline Int16 sum(int a, int b)
{
    return detail::fitInt16((long long)a + b);
}

inline Int16 difference(int a, int b)
{
    return detail::fitInt16((long long)a - b);
}

inline Int16 product(int a, int b)
{
    return detail::fitInt16((long long)a * b);
}

inline Int16 quotient(int dividend, int divisor)
{
    if (divisor == 0) [[unlikely]]
        divisionByZero(dividend);
    // C++ division already truncates toward zero; only −32768 \ −1 can leave the range.
    return detail::fitInt16((long long)dividend / divisor);
}

// Single precision: a value outside the float range (or not a number) is an
// overflow, as is a sum that leaves it.
inline float toSingle(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())) [[unlikely]]
        overflow(value);
    return float(value);
}

inline float sum(float a, float b)
{
    return toSingle(double(a) + double(b));
}

} // namespace Checked
