#include "twips.h"

#include "runtime/checked.h"

namespace Twips {

float fromPixels(double pixels)
{
    return Checked::toSingle(pixels * PerPixel);
}

int toWholePixels(double twips)
{
    return Checked::toInt32(twips / PerPixel);
}

float toSinglePixels(double twips)
{
    return Checked::toSingle(twips / PerPixel);
}

} // namespace Twips
