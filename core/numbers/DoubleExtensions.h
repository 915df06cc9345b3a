#pragma once
// Texts and progress for double-precision numbers.
#include <string>
#include <string_view>

namespace Zendra {

class TextFormat;

class DoubleExtensions {
public:
    // Grouped, rounded to a whole number ("1,234,568").
    static std::string ToStringWithComma(double value);
    // The format's short text of the value; without a format, the grouped digits.
    static std::string ToStringTextShort(double value, const TextFormat* format);
    // argFixFormat filled with the short text as {0}; a malformed format gives the short text alone.
    static std::string ToStringTextShort(double value, const TextFormat* format,
                                         std::string_view argFixFormat);

    // Where cur lies between min and max, clamped to [0, 1]; 0 for an empty or not-a-number range.
    static float GetProgress(double cur, double min, double max);

    // FloatExtensions::RemainSecondsToInt of the value as float.
    static int RemainSecondsToInt(double value);
};

}  // namespace Zendra
