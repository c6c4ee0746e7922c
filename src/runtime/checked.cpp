#include "checked.h"

#include "runtime/failure.h"

namespace Checked {

void overflow(double value)
{
    throw Failure(Failure::Kind::Overflow, QString::number(value, 'g', 17));
}

void divisionByZero(int dividend)
{
    throw Failure(Failure::Kind::DivisionByZero, QString::number(dividend));
}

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

} // namespace Checked
