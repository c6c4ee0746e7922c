#pragma once

#include <vector>

// How every benchmark reports a side-by-side measurement: each side's median
// and the ratio of the two.
namespace BenchReport {

// The middle sample; of an even count, the upper of the two middle ones.
double median(std::vector<double> samples);

// Prints "  <name>: <median> <unit>" for the measured side and the baseline,
// then "  ratio: <r>" with the target it is held to (none when target is 0).
// Returns the ratio of the medians.
double compare(const char *measuredName, const std::vector<double> &measured, const char *baselineName,
               const std::vector<double> &baseline, const char *unit, double target = 0);

} // namespace BenchReport
