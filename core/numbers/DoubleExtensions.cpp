/*
 * Formats doubles as display text and reduces them to progress and whole-second values. The text
 * overloads build on each other: the one with a wrapping format calls the one without, which falls
 * back to comma grouping when no TextFormat is given.
 */
#include "core/numbers/DoubleExtensions.h"

#include <cmath>
#include <limits>

#include "core/log/DebugEmpty.h"
#include "core/numbers/FloatExtensions.h"
#include "core/text/TextFormat.h"
#include "engine/text/Format.h"

namespace Zendra {

std::string DoubleExtensions::ToStringWithComma(double value) {
    return engine::FormatArgs("{0:n0}", value);
}

std::string DoubleExtensions::ToStringTextShort(double value, const TextFormat* format) {
    return format ? format->ToString(value) : ToStringWithComma(value);
}

std::string DoubleExtensions::ToStringTextShort(double value, const TextFormat* format,
                                                std::string_view argFixFormat) {
    // Made before the try, so it is at hand as the result when argFixFormat is malformed.
    std::string text = ToStringTextShort(value, format);
    try {
        return engine::FormatArgs(argFixFormat, text);
    } catch (const engine::FormatError& error) {
        Debug::LogError(std::string("ToStringTextShort: bad format \"") + std::string(argFixFormat) +
                        "\": " + error.what());
        return text;
    }
}

float DoubleExtensions::GetProgress(double cur, double min, double max) {
    double range = max - min;
    // An empty or NaN range has no usable quotient, so it counts as no progress.
    if (range == 0 || std::isnan(range)) return 0;
    float progress = static_cast<float>((cur - min) / std::fabs(range));
    // Clamped to 0..1: in the range 0 to 200, 50 gives 0.25 and 300 gives 1.
    return progress < 0 ? 0 : (progress > 1 ? 1 : progress);
}

int DoubleExtensions::RemainSecondsToInt(double value) {
    // A double beyond the float range becomes the float's greatest value, not an undefined narrowing.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    float narrowed = value > kFloatMax    ? std::numeric_limits<float>::max()
                     : value < -kFloatMax ? -std::numeric_limits<float>::max()
                                          : static_cast<float>(value);
    return FloatExtensions::RemainSecondsToInt(narrowed);
}

}  // namespace Zendra
