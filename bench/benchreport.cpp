/*
 * Reduces the measured and baseline samples each to a median, prints both in aligned columns with
 * their ratio, and returns that ratio.
 */
#include "benchreport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace BenchReport {

double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    // Partial ordering puts the element of sorted rank size/2 at that index, so four samples yield
    // the third smallest.
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

double compare(const char *measuredName, const std::vector<double> &measured, const char *baselineName,
               const std::vector<double> &baseline, const char *unit, double target)
{
    const double a = median(measured);
    const double b = median(baseline);
    // One extra column for the colon appended below, so both names' values line up.
    const int width = int(std::max(std::strlen(measuredName), std::strlen(baselineName))) + 1;
    std::printf("  %-*s %10.3f %s\n", width, (std::string(measuredName) + ':').c_str(), a, unit);
    std::printf("  %-*s %10.3f %s\n", width, (std::string(baselineName) + ':').c_str(), b, unit);
    // Measured over baseline: 3.0 against 2.0 gives 1.50.
    const double ratio = a / b;
    if (target > 0)
        std::printf("  ratio: %.2f (target at most %.2f)\n", ratio, target);
    else
        std::printf("  ratio: %.2f\n", ratio);
    std::fflush(stdout);
    return ratio;
}

} // namespace BenchReport
