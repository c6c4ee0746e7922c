#pragma once

#include <cstdint>

// The program's arithmetic: whole numbers are 16-bit unless a rule says 32-bit,
// and every result that leaves its range is an overflow Failure instead of
// wrapping. Floating values become integers by rounding to the nearest, exact
// halves going to the even neighbour; \ (quotient) truncates toward zero.
namespace Checked {

using Int16 = std::int16_t;

// 16-bit booleans, compared for equality with True.
inline constexpr Int16 True = -1;
inline constexpr Int16 False = 0;

double roundHalfEven(double value);

Int16 toInt16(double value);
std::int32_t toInt32(double value);

Int16 sum(int a, int b);
Int16 difference(int a, int b);
Int16 product(int a, int b);
Int16 quotient(int dividend, int divisor);

// Single precision: a value outside the float range (or not a number) is an
// overflow, as is a sum that leaves it.
float toSingle(double value);
float sum(float a, float b);

} // namespace Checked
