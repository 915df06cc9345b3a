/*
 * Pins the text made from durations given as floats, whole numbers or time spans, together with
 * the conversions to whole seconds that go with them. A TimeFormat supplies a pattern for days,
 * hours, minutes and seconds plus a largest and a smallest unit, and the converters split the
 * duration, fold what lies above the largest unit into it and write the parts. The presets are
 * compared with exact strings, so a change to a pattern, even to a space, shows up here. The last
 * test covers the folding of angles.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/numbers/DoubleExtensions.h"
#include "core/numbers/FloatExtensions.h"
#include "core/numbers/IntExtensions.h"
#include "core/numbers/LongExtensions.h"
#include "core/text/TimeFormat.h"
#include "core/time/TimeSpanExtensions.h"
#include "engine/time/TimeSpan.h"

using namespace Zendra;
using Unit = TimeFormat::Unit;

namespace {

struct Case {
    // A whole constant in braces converts to float only if float holds it exactly, so a case such
    // as 16777217 would not compile.
    float seconds;
    // Null stands for the default format.
    const TimeFormat* format;
    const char* text;
};

}  // namespace

TEST(DurationTextTest, PresetsWriteRemainingSeconds) {
    const TimeFormat* def = &TimeFormat::Default();
    const TimeFormat* hours = &TimeFormat::DefaultHours();
    const TimeFormat* korean = &TimeFormat::KoreanFullText();
    const TimeFormat* koreanMilli = &TimeFormat::KoreanFullTextMilli();
    const TimeFormat* english = &TimeFormat::EnglishFullText();
    const TimeFormat* englishMilli = &TimeFormat::EnglishFullTextMilli();
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. 59.2 is rounded up to 60, which as a whole
    // minute stays in seconds. The hours preset has no day part, so 90300 gives 25 hours and 5
    // minutes. The milli presets keep the fraction, so 5.2 is not rounded up. Leading spaces
    // belong to the patterns and remain when the larger parts are left out.
    for (Case c : {
             // A whole unit stays in the smaller unit; zero parts only at or below the min unit.
             Case{3601, def, "1:01"},
             Case{61, def, "01:01"},
             Case{60, def, "60"},
             Case{59.2f, def, "60"},
             Case{86400, def, "24:00"},
             Case{90061, def, "1D 1:01:01"},
             Case{0, def, "00"},
             Case{-5, def, "00"},
             Case{3600, hours, "60:00"},
             Case{86400 + 300, hours, "24:05:00"},
             Case{90300, hours, "25:05:00"},
             Case{30, hours, "00:30"},
             Case{90061, korean, "1일 1시간 1분 1초"},
             Case{3661, korean, " 1시간 1분 1초"},
             Case{0, korean, ""},
             Case{5.2f, koreanMilli, "5.2초"},
             Case{5, koreanMilli, "5초"},
             Case{90061, english, "1d 1h 1m 1s"},
             Case{125, english, " 2m 5s"},
             Case{1.5f, englishMilli, " 1.5s"},
             Case{90061, &TimeFormat::KoreanDay(), "1일1:01:01"},
             Case{86400 + 120, &TimeFormat::KoreanDayMin(), "1일02:00"},
             Case{3601, nullptr, "1:01"},
         })
        EXPECT_EQ(FloatExtensions::RemainSecondsToText(c.seconds, c.format), c.text)
            << c.seconds << " in " << c.format;
}

TEST(DurationTextTest, PartsAboveTheMaxUnitFoldIntoIt) {
    // The patterns run from days to seconds, followed by the largest and the smallest unit. With
    // minutes as the largest, one day, hour and minute fold to 1440 + 60 + 1 = 1501 minutes.
    const TimeFormat minutesOnly("0d", "0h", "0:", "00", Unit::MINUTE, Unit::SECOND, true);
    EXPECT_EQ(FloatExtensions::ToText(1, 1, 1, 1, &minutesOnly), "1501:01");
    const TimeFormat secondsOnly("0d", "0h", "0m", "0.#s", Unit::SECOND, Unit::SECOND, false);
    // The day becomes 86400 seconds, and the half second survives because the pattern has a
    // decimal place.
    EXPECT_EQ(FloatExtensions::ToText(1, 0, 0, 0.5f, &secondsOnly), "86400.5s");
    // Four million days in minutes: the folded minutes pass the int range.
    EXPECT_EQ(FloatExtensions::ToText(4000000, 0, 0, 0, &minutesOnly), "5760000000:00");
}

TEST(DurationTextTest, MinUnitAboveMaxUnitIsLowered) {
    // The largest unit is the hour, so a smallest unit of a day cannot hold and is lowered to the
    // hour. Zero parts from the hour down are then written, which turns 5 seconds into 0:00:05.
    const TimeFormat format("0D ", "0:", "00:", "00", Unit::HOUR, Unit::DAY, true);
    EXPECT_EQ(format.unitMax(), Unit::HOUR);
    EXPECT_EQ(format.unitMin(), Unit::HOUR);
    EXPECT_EQ(FloatExtensions::ToText(0, 0, 0, 5, &format), "0:00:05");
}

TEST(DurationTextTest, OutOfRangeSecondsStayDefined) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN is written like zero.
    EXPECT_EQ(FloatExtensions::RemainSecondsToText(nan, nullptr), "00");
    // The exact text for huge values is left open; the test asks only that the call returns some
    // text.
    EXPECT_FALSE(FloatExtensions::RemainSecondsToText(1e30f, nullptr).empty());
    EXPECT_FALSE(FloatExtensions::RemainSecondsToText(inf, nullptr).empty());

    // Fractions round up, so 2.1 gives 3. Negative values and NaN give 0, and values too large
    // stop at the int maximum. Converting an out-of-range float to int is undefined in C++, so the
    // limits have to be applied before the cast.
    EXPECT_EQ(FloatExtensions::RemainSecondsToInt(2.1f), 3);
    EXPECT_EQ(FloatExtensions::RemainSecondsToInt(-4.5f), 0);
    EXPECT_EQ(FloatExtensions::RemainSecondsToInt(nan), 0);
    EXPECT_EQ(FloatExtensions::RemainSecondsToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(DoubleExtensions::RemainSecondsToInt(59.01), 60);
    EXPECT_EQ(DoubleExtensions::RemainSecondsToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(DoubleExtensions::RemainSecondsToInt(-1e300), 0);
}

TEST(DurationTextTest, WholeNumberFormsReadTheValueAsFloat) {
    // Float holds whole numbers exactly up to 16777216; beyond that, neighbouring seconds can give
    // the same text.
    EXPECT_EQ(IntExtensions::FromSecondsToText(90061, nullptr), "1D 1:01:01");
    EXPECT_EQ(IntExtensions::RemainSecondsToString(61, &TimeFormat::EnglishFullText()), " 1m 1s");
    EXPECT_EQ(LongExtensions::FromSecondsToText(std::int64_t{3600}, &TimeFormat::DefaultHours()), "60:00");
}

TEST(DurationTextTest, TimeSpansUseTheirComponents) {
    // One day, hour, minute and second plus 500 milliseconds. The half second is dropped here,
    // while the seconds form would round it up.
    const engine::TimeSpan span(1, 1, 1, 1, 500);
    EXPECT_EQ(TimeSpanExtensions::ToKoreanText(span), "1일 1시간 1분 1초");
    // Unlike the seconds form, a whole minute is a minute here.
    EXPECT_EQ(TimeSpanExtensions::ToText(engine::TimeSpan(0, 1, 0), nullptr), "01:00");
    EXPECT_EQ(TimeSpanExtensions::ToText(engine::TimeSpan::FromSeconds(-90), nullptr), "00");

    // Truncates toward zero, so -1.5 gives -1 and 59.9 gives 59, unlike the rounding up of
    // remaining seconds.
    EXPECT_EQ(TimeSpanExtensions::TotalSecondsLong(engine::TimeSpan::FromSeconds(-1.5)), -1);
    EXPECT_EQ(TimeSpanExtensions::TotalSecondsLong(engine::TimeSpan::FromSeconds(59.9)), 59);
    // About 922 billion seconds, far beyond 32 bits, so the result must stay 64 bits wide.
    EXPECT_EQ(TimeSpanExtensions::TotalSecondsLong(engine::TimeSpan::MaxValue()), 922337203685);
}

TEST(DurationTextTest, FullFormatsByLanguage) {
    // Addresses are compared because the getters hand out the shared preset itself, not an equal
    // copy.
    EXPECT_EQ(&TimeFormat::GetFullFormat(0), &TimeFormat::KoreanFullText());
    EXPECT_EQ(&TimeFormat::GetFullFormatMilli(0), &TimeFormat::KoreanFullTextMilli());
    // Numbers other than 0, including negative ones, fall back to English.
    for (int language : {-1, 1, 2, 4, 9}) {
        EXPECT_EQ(&TimeFormat::GetFullFormat(language), &TimeFormat::EnglishFullText());
        EXPECT_EQ(&TimeFormat::GetFullFormatMilli(language), &TimeFormat::EnglishFullTextMilli());
    }
}

TEST(FloatExtensionsTest, MakeMinAngleFoldsIntoHalfRounds) {
    struct Angle {
        float value, folded;
    };
    // Whole turns are removed until the angle lies from -180 to 180: 725 - 720 = 5 and 181 - 360 =
    // -179. Both ends belong to the range, so 180 and -180 keep their sign.
    for (Angle a : {Angle{270, -90}, Angle{-270, 90}, Angle{180, 180}, Angle{-180, -180}, Angle{540, 180},
                    Angle{725, 5}, Angle{0, 0}, Angle{181, -179}})
        EXPECT_FLOAT_EQ(FloatExtensions::MakeMinAngle(a.value), a.folded) << a.value;
}
