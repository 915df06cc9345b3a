#pragma once
// Texts and progress for single-precision numbers; remaining seconds as countdown texts; angle folding.
#include <string>
#include <string_view>

namespace Zendra {

class TextFormat;
class TimeFormat;

class FloatExtensions {
public:
    static std::string ToStringWithComma(float value);
    static std::string ToStringTextShort(float value, const TextFormat* format);
    static std::string ToStringTextShort(float value, const TextFormat* format,
                                         std::string_view argFixFormat);

    // Where cur lies between min and max, clamped to [0, 1]; 1 for an empty or not-a-number range
    // (unlike the double form, which gives 0 there).
    static float GetProgress(float cur, float min, float max);

    // The countdown text of the parts in `format` (none: TimeFormat::Default()). Parts above the max
    // unit fold into it; zero parts appear only at or below the min unit.
    static std::string ToText(int iDays, int iHours, int iMinutes, float fSeconds, const TimeFormat* format);
    // The seconds cut into days, hours and minutes, each taken only when the value is strictly above
    // one of it (60 seconds stay 60 seconds), then written by ToText.
    static std::string RemainSecondsToText(float value, const TimeFormat* format);
    // Whole seconds still to wait: the ceiling, never below 0 (nor above the greatest int).
    static int RemainSecondsToInt(float value);

    // The angle in degrees folded into -180 .. 180 (180 stays 180, -180 stays -180).
    static float MakeMinAngle(float value);
};

}  // namespace Zendra
