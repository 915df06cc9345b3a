/*
 * Turns single-precision numbers into texts, progress fractions and folded angles. Short texts
 * widen the value and go through DoubleExtensions, so both precisions share one path. A countdown
 * text takes two steps: RemainSecondsToText cuts the seconds into larger parts, then ToText writes
 * them by the format's units. No function here keeps state of its own between calls.
 */
#include "core/numbers/FloatExtensions.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/log/DebugEmpty.h"
#include "core/numbers/DoubleExtensions.h"
#include "core/text/TimeFormat.h"
#include "engine/text/Format.h"

namespace Zendra {

namespace {

// Truncation toward zero held at the int range, NaN as 0: a float past the range has no int value.
int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    // A double holds both int limits exactly, so only values whose cast is defined reach the last
    // line; infinities stop here as well.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// One part of a duration text; a format the number cannot take gives the plain number, logged.
std::string PartText(const engine::FormatArg& value, const std::string& format) {
    try {
        return value.ToString(format);
    } catch (const engine::FormatError& error) {
        Debug::LogErrorFormat("TimeFormat: bad part format \"{0}\": {1}", format, error.what());
        return value.ToString();
    }
}

}  // namespace

std::string FloatExtensions::ToStringWithComma(float value) {
    return engine::FormatArgs("{0:n0}", value);
}

std::string FloatExtensions::ToStringTextShort(float value, const TextFormat* format) {
    return DoubleExtensions::ToStringTextShort(static_cast<double>(value), format);
}

std::string FloatExtensions::ToStringTextShort(float value, const TextFormat* format,
                                               std::string_view argFixFormat) {
    return DoubleExtensions::ToStringTextShort(static_cast<double>(value), format, argFixFormat);
}

float FloatExtensions::GetProgress(float cur, float min, float max) {
    float range = max - min;
    // Tested ahead of the division, which a zero range would turn into NaN or infinity.
    if (range == 0 || std::isnan(range)) return 1;
    float progress = (cur - min) / std::fabs(range);
    return progress < 0 ? 0 : (progress > 1 ? 1 : progress);
}

std::string FloatExtensions::ToText(int iDays, int iHours, int iMinutes, float fSeconds,
                                    const TimeFormat* format) {
    using Unit = TimeFormat::Unit;
    // Units compare by size: a part above unitMax is carried down as a count of the next smaller
    // unit. With hours as the maximum, 1 day and 2 hours become 2 + 24 = 26 hours.
    const TimeFormat& f = format ? *format : TimeFormat::Default();
    std::string text;
    // 64 bits: the days of a long span, folded into hours and then minutes, do not fit an int.
    std::int64_t carry = 0;

    if (iDays > 0) {
        if (f.unitMax() >= Unit::DAY)
            text += PartText(iDays, f.days());
        else
            carry = static_cast<std::int64_t>(iDays) * 24;
    } else if (f.unitMin() >= Unit::DAY) {
        text += PartText(0, f.days());
    }

    // The carry is added before the test, so folded days show even when iHours is 0.
    std::int64_t v = iHours + carry;
    carry = 0;
    if (v > 0) {
        if (f.unitMax() >= Unit::HOUR)
            text += PartText(v, f.hours());
        else
            carry = v * 60;
    } else if (f.unitMin() >= Unit::HOUR) {
        text += PartText(0, f.hours());
    }

    v = iMinutes + carry;
    carry = 0;
    if (v > 0) {
        if (f.unitMax() >= Unit::MINUTE)
            text += PartText(v, f.minutes());
        else
            carry = v * 60;
    } else if (f.unitMin() >= Unit::MINUTE) {
        text += PartText(0, f.minutes());
    }

    float seconds = fSeconds + static_cast<float>(carry);
    if (seconds > 0) {
        // Rounding comes after the split into parts, so 59.2 is written as 60 seconds and does not
        // become a minute.
        if (f.ceilSeconds()) seconds = std::ceil(seconds);
        text += PartText(seconds, f.seconds());
    } else if (f.unitMin() >= Unit::SECOND) {
        text += PartText(0, f.seconds());
    }
    return text;
}

std::string FloatExtensions::RemainSecondsToText(float value, const TimeFormat* format) {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    // Exactly 86400 fails this test and becomes 24 hours with nothing left; 90061 becomes 1 day, 1
    // hour, 1 minute and 1 second.
    if (value > 86400) {
        days = TruncateToInt(value / 86400.0f);
        // The product is taken in double because days times 86400 could overflow an int.
        value = static_cast<float>(value - static_cast<double>(days) * 86400);
    }
    if (value > 3600) {
        hours = TruncateToInt(value / 3600.0f);
        value = static_cast<float>(value - static_cast<double>(hours) * 3600);
    }
    if (value > 60) {
        minutes = TruncateToInt(value / 60.0f);
        value = static_cast<float>(value - static_cast<double>(minutes) * 60);
    }
    return ToText(days, hours, minutes, value, format);
}

int FloatExtensions::RemainSecondsToInt(float value) {
    // A wait of 0.2 gives 1, while -0.5 and NaN give 0.
    int seconds = TruncateToInt(std::ceil(static_cast<double>(value)));
    return seconds < 0 ? 0 : seconds;
}

float FloatExtensions::MakeMinAngle(float value) {
    // Folding the magnitude and restoring the sign afterwards keeps both directions symmetric: 270
    // gives -90, -270 gives 90, and 540 gives 180.
    const float magnitude = std::fabs(value);
    const float reduced = magnitude - std::floor(magnitude / 360.0f) * 360.0f;
    const float folded = reduced > 180.0f ? reduced - 360.0f : reduced;
    return value >= 0.0f ? folded : -folded;
}

}  // namespace Zendra
