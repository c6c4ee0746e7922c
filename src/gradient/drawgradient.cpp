#include "drawgradient.h"

#include "gradient/gradienttarget.h"
#include "runtime/failure.h"

#include <cmath>
#include <exception>
#include <limits>

using Checked::Int16;

namespace {

constexpr LineOptions BoxOptions = LineOption::FirstCornerGiven | LineOption::ColorGiven | LineOption::Box;

// Runs one step under skip-on-error: whatever it throws ends that step only.
template <typename Step>
void attempt(Step &&step)
{
    try {
        step();
    } catch (const std::exception &) {
    }
}

// The change of one channel per band. The quotient is stored before a division
// by a zero height fails, so the step is left infinite, or not a number when
// the product is 0.
void formStep(float &step, Int16 stop, Int16 start, Int16 bandSize, Int16 height)
{
    const Int16 product = Checked::product(Checked::difference(stop, start), bandSize);
    if (height == 0) {
        step = product > 0 ? std::numeric_limits<float>::infinity()
            : product < 0  ? -std::numeric_limits<float>::infinity()
                           : std::numeric_limits<float>::quiet_NaN();
        throw Failure(Failure::Kind::DivisionByZero, QString::number(product));
    }
    step = float(double(product) / double(height));
}

// Finite values are checked for leaving the single-precision range; a channel
// already made infinite or not a number by a zero height simply stays so.
float advance(float value, float step)
{
    if (!std::isfinite(value) || !std::isfinite(step))
        return value + step;
    return Checked::sum(value, step);
}

Int16 component(float value, Int16 divisor)
{
    return Checked::quotient(Checked::toInt32(value), divisor);
}

int composeColor(Int16 red, Int16 green, Int16 blue)
{
    if (red < 0 || green < 0 || blue < 0)
        throw Failure(Failure::Kind::InvalidArgument, QStringLiteral("%1, %2, %3").arg(red).arg(green).arg(blue));
    const auto level = [](Int16 value) { return std::min<int>(value, 255); };
    return level(red) + 256 * level(green) + 65536 * level(blue);
}

void clampLow(Int16 &divisor)
{
    if (divisor <= 0)
        divisor = 1;
}

void clampHigh(Int16 &divisor)
{
    if (divisor >= 20)
        divisor = 20;
}

} // namespace

void DrawGradient(QObject *&TheObj, Int16 &ColorRed, Int16 &ColorGreen, Int16 &ColorBlue, Int16 &ColorStop,
                  Int16 &ColorBandSize, Int16 &StartLine, Int16 &StopLine, Int16 &ModLine,
                  OptionalInt16Ref AutoReDrawObj, OptionalInt16Ref MoreR, OptionalInt16Ref MoreG,
                  OptionalInt16Ref MoreB)
{
    Int16 autoRedrawDefault = Checked::True;
    Int16 moreRDefault = 1;
    Int16 moreGDefault = 1;
    Int16 moreBDefault = 1;
    Int16 &autoRedraw = AutoReDrawObj ? AutoReDrawObj->get() : autoRedrawDefault;
    Int16 &moreR = MoreR ? MoreR->get() : moreRDefault;
    Int16 &moreG = MoreG ? MoreG->get() : moreGDefault;
    Int16 &moreB = MoreB ? MoreB->get() : moreBDefault;

    GradientTarget target(TheObj);
    Int16 height = 0;
    Int16 width = 0;
    float stepR = 0, stepG = 0, stepB = 0;
    float red = 0, green = 0, blue = 0;

    clampLow(moreR);
    clampLow(moreG);
    clampLow(moreB);
    clampHigh(moreR);
    clampHigh(moreG);
    clampHigh(moreB);

    attempt([&] {
        if (autoRedraw == Checked::True)
            target.setAutoRedraw(true);
        else if (autoRedraw == Checked::False)
            target.setAutoRedraw(false);
    });
    attempt([&] { height = Checked::toInt16(target.scaleHeight()); });
    attempt([&] { width = Checked::toInt16(target.scaleWidth()); });
    attempt([&] { formStep(stepR, ColorStop, ColorRed, ColorBandSize, height); });
    red = ColorRed;
    attempt([&] { formStep(stepG, ColorStop, ColorGreen, ColorBandSize, height); });
    green = ColorGreen;
    attempt([&] { formStep(stepB, ColorStop, ColorBlue, ColorBandSize, height); });
    blue = ColorBlue;

    const Int16 loopEnd = StopLine;
    const Int16 loopStep = ColorBandSize;
    // With a step of 0 the counter would never pass the end.
    if (loopStep == 0)
        return;
    Int16 counter = StartLine;
    while (loopStep > 0 ? counter <= loopEnd : counter >= loopEnd) {
        attempt([&] {
            const Int16 y1 = Checked::difference(counter, 1);
            const Int16 y2 = Checked::sum(counter, Checked::quotient(ColorBandSize, ModLine));
            const Int16 b = component(blue, moreB);
            const Int16 g = component(green, moreG);
            const Int16 r = component(red, moreR);
            target.line(BoxOptions, -1, y1, width, y2, composeColor(r, g, b));
        });
        attempt([&] { blue = advance(blue, stepB); });
        attempt([&] { red = advance(red, stepR); });
        attempt([&] { green = advance(green, stepG); });
        try {
            counter = Checked::sum(counter, loopStep);
        } catch (const std::exception &) {
            break;
        }
    }
}
