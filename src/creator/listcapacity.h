#pragma once

// How much the creator's outline list holds: its count line is a 16-bit
// integer, and each point takes two lines after the count line.
namespace ListCapacity {
inline constexpr int MaxLines = 32767;
inline constexpr int MaxPoints = (MaxLines - 1) / 2;
} // namespace ListCapacity
