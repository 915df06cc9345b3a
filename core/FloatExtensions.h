#pragma once
// Texts and progress for single-precision numbers.
#include <string>
#include <string_view>

namespace Zendra {

class TextFormat;

class FloatExtensions {
public:
    static std::string ToStringWithComma(float value);
    static std::string ToStringTextShort(float value, const TextFormat* format);
    static std::string ToStringTextShort(float value, const TextFormat* format,
                                         std::string_view argFixFormat);

    // Where cur lies between min and max, clamped to [0, 1]; 1 for an empty or not-a-number range
    // (unlike the double form, which gives 0 there).
    static float GetProgress(float cur, float min, float max);
};

}  // namespace Zendra
