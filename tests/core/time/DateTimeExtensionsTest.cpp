/*
 * Pins down the calendar rules of DateTimeExtensions with fixed dates, mostly in March 2024, so no
 * test reads the real clock. Weeks run from Monday to Sunday here although the DayOfWeek values
 * start at Sunday, and the week tests all build on that. The Has...Passed checks take the earlier
 * moment first and the present one second, and compare calendar boundaries rather than elapsed
 * hours. The last test covers the JSON form, which holds raw ticks and is bounded when turned back
 * into a date.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/time/Constants.h"
#include "core/time/DateTimeExtensions.h"
#include "engine/time/DateTime.h"

using namespace Zendra;
using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;

namespace {

// March 2024: the 1st is a Friday, the 4th the first Monday, the 10th a Sunday.
DateTime At(int day, int hour = 0, int minute = 0, int second = 0, int month = 3, int year = 2024) {
    // The day comes first and month and year last, so that March dates stay short: At(5, 9, 0, 0,
    // 4) is 5 April 2024, 09:00.
    return DateTime(year, month, day, hour, minute, second);
}

// Sunday is 0 and Saturday 6, so 7 is the first value that names no day.
constexpr DayOfWeek kOutside = static_cast<DayOfWeek>(7);

}  // namespace

TEST(DateTimeExtensionsTest, WeekdayNamesAndOrder) {
    EXPECT_EQ(DateTimeExtensions::ToStringKorean(DayOfWeek::Sunday), "일");
    EXPECT_EQ(DateTimeExtensions::ToStringKorean(DayOfWeek::Saturday), "토");
    EXPECT_EQ(DateTimeExtensions::ToStringKorean(kOutside), "");
    EXPECT_EQ(DateTimeExtensions::ToIndex(DayOfWeek::Monday), 0);
    // Sunday moves from enum value 0 to index 6, the end of the week; DateNumber counts the same
    // order from 1 and gives 7. That is why Sunday is greater than Saturday below.
    EXPECT_EQ(DateTimeExtensions::ToIndex(DayOfWeek::Sunday), 6);
    EXPECT_EQ(DateTimeExtensions::ToIndex(kOutside), -1);
    EXPECT_EQ(DateTimeExtensions::DateNumber(DayOfWeek::Sunday), 7);
    EXPECT_TRUE(DateTimeExtensions::IsGreater(DayOfWeek::Sunday, DayOfWeek::Saturday));
    EXPECT_FALSE(DateTimeExtensions::IsGreater(DayOfWeek::Monday, DayOfWeek::Sunday));
    EXPECT_FALSE(DateTimeExtensions::IsGreater(DayOfWeek::Friday, DayOfWeek::Friday));

    EXPECT_EQ(Constants::Text::GetDayShort(DayOfWeek::Sunday), "TXT_SUN");
    EXPECT_EQ(Constants::Text::GetDayShort(DayOfWeek::Wednesday), "TXT_WED");
    EXPECT_EQ(Constants::Text::GetDay(DayOfWeek::Saturday), "TXT_SATURDAY");
    EXPECT_EQ(Constants::Text::GetDay(kOutside), "");
    EXPECT_EQ(Constants::Text::GetDayShort(static_cast<DayOfWeek>(-1)), "");
}

TEST(DateTimeExtensionsTest, MidnightsKeepTheDatePartsAndMarkUtc) {
    // Half an hour before midnight in local time: a conversion to UTC could move the date, but the
    // result must stay on 29 February and merely carry the Utc mark.
    const DateTime local(2024, 2, 29, 23, 30, 0, DateTimeKind::Local);
    const DateTime today = DateTimeExtensions::Today(local);
    EXPECT_EQ(today, DateTime(2024, 2, 29));
    EXPECT_EQ(today.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeExtensions::Tommorow(local), DateTime(2024, 3, 1));
    EXPECT_EQ(DateTimeExtensions::Yesterday(At(1, 5)), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTimeExtensions::ChangeDay(At(5, 13), 7), At(12));
    // The time of day is dropped before or after the shift alike: five days back from 5 March
    // 13:00 is 29 February 00:00, as 2024 is a leap year.
    EXPECT_EQ(DateTimeExtensions::ChangeDay(At(5, 13), -5), DateTime(2024, 2, 29));
    // The calendar's ends hold.
    EXPECT_EQ(DateTimeExtensions::Tommorow(DateTime::MaxValue()), DateTime::MaxValue());
}

TEST(DateTimeExtensionsTest, DayPassed) {
    // Two minutes across midnight count as a day, while the 23 hours and 58 minutes within one
    // date on the next line do not.
    EXPECT_TRUE(DateTimeExtensions::HasDayPassed(At(5, 23, 59), At(6, 0, 1)));
    EXPECT_FALSE(DateTimeExtensions::HasDayPassed(At(5, 0, 1), At(5, 23, 59)));
    EXPECT_TRUE(DateTimeExtensions::HasDayPassed(At(5, 10), At(6, 10)));
    // A month later on the same day of the month.
    EXPECT_TRUE(DateTimeExtensions::HasDayPassed(At(5, 10), At(5, 9, 0, 0, 4)));
    // The clock went back: across midnight it counts, within the day it does not.
    EXPECT_TRUE(DateTimeExtensions::HasDayPassed(At(6, 0, 1), At(5, 23, 59)));
    EXPECT_FALSE(DateTimeExtensions::HasDayPassed(At(5, 12), At(5, 8)));
}

TEST(DateTimeExtensionsTest, WeekPassedAtTheMondayAfter) {
    // Tuesday afternoon: the week turns after Monday 00:00.
    EXPECT_FALSE(DateTimeExtensions::HasWeekPassed(At(5, 13), At(10, 23)));
    EXPECT_TRUE(DateTimeExtensions::HasWeekPassed(At(5, 13), At(11, 8)));
    // Sunday noon: the Monday after is the next day.
    EXPECT_FALSE(DateTimeExtensions::HasWeekPassed(At(10, 12), At(11, 0)));
    // The limit is strict: exactly Monday 00:00:00 is not yet past, one second later is.
    EXPECT_TRUE(DateTimeExtensions::HasWeekPassed(At(10, 12), At(11, 0, 0, 1)));
    // Monday: a whole week ahead.
    EXPECT_FALSE(DateTimeExtensions::HasWeekPassed(At(11, 0), At(17, 23)));
    // Starting on Monday the 11th at 00:00, the limit is the 18th and not the starting moment
    // itself.
    EXPECT_TRUE(DateTimeExtensions::HasWeekPassed(At(11, 0), At(18, 1)));
    EXPECT_FALSE(DateTimeExtensions::HasWeekPassed(At(5, 8), At(5, 20)));
}

TEST(DateTimeExtensionsTest, MonthPassed) {
    EXPECT_TRUE(DateTimeExtensions::HasMonthPassed(At(31, 0, 0, 0, 12, 2023), At(1, 0, 0, 0, 1, 2024)));
    // Month numbers alone would mislead, as they fall from 3 to 2 here; with the year, February
    // 2024 comes after March 2023.
    EXPECT_TRUE(DateTimeExtensions::HasMonthPassed(At(15, 0, 0, 0, 3, 2023), At(15, 0, 0, 0, 2, 2024)));
    EXPECT_FALSE(DateTimeExtensions::HasMonthPassed(At(1), At(31, 23)));
    // A clock set back from April to March does not count, unlike HasDayPassed, which accepts a
    // step back across midnight.
    EXPECT_FALSE(DateTimeExtensions::HasMonthPassed(At(1, 0, 0, 0, 4), At(31)));
}

TEST(DateTimeExtensionsTest, SecondsUntilTomorrowAndNextMonday) {
    EXPECT_FLOAT_EQ(DateTimeExtensions::RemainSeconds(At(5, 10), At(5, 9)), -3600);
    // 13:07:09 is 46800 + 420 + 9 = 47229 s into the day, and 86400 - 47229 = 39171.
    EXPECT_FLOAT_EQ(DateTimeExtensions::RemainSecondsUntilTomorrow(At(5, 13, 7, 9)), 39171);
    EXPECT_FLOAT_EQ(DateTimeExtensions::RemainSecondsUntilNextWeek(At(10, 12)), 43200);
    // Monday 00:00 gives a full week, not zero, in line with HasWeekPassed.
    EXPECT_FLOAT_EQ(DateTimeExtensions::RemainSecondsUntilNextWeek(At(11, 0)), 7 * 86400);
    // Saturday 18:00 has 6 hours left that day plus the 24 of Sunday, which makes 30.
    EXPECT_FLOAT_EQ(DateTimeExtensions::RemainSecondsUntilNextWeek(At(9, 18)), 30 * 3600);
    EXPECT_FLOAT_EQ(DateTimeExtensions::RemainSecondsUntilNextWeek(At(5, 12)), 6 * 86400 - 12 * 3600);
}

TEST(DateTimeExtensionsTest, WeekNumberOfMonthStartsAtTheFirstMonday) {
    struct Case {
        DateTime date;
        int week;
    };
    // The week is 1 + (day - first Monday) / 7 in whole numbers. For 31 March that is 1 + 27 / 7 =
    // 4, for 30 April 1 + 29 / 7 = 5. For 1 March the count goes on from February's Monday the
    // 5th, whose fourth week starts on the 26th.
    for (Case c : {Case{At(4), 1}, Case{At(10, 23), 1}, Case{At(11), 2}, Case{At(31), 4},
                   // Before March's first Monday: February's last week (its first Monday is the 5th).
                   Case{At(1), 4}, Case{At(3, 12), 4},
                   // April 2024 starts on a Monday; January 0001 too.
                   Case{At(1, 0, 0, 0, 4), 1}, Case{At(30, 0, 0, 0, 4), 5}, Case{DateTime(1, 1, 1), 1}})
        EXPECT_EQ(DateTimeExtensions::WeekNumberOfMonth(c.date), c.week) << c.date.ToString();
}

TEST(DateTimeExtensionsTest, JsonDataHoldsTicksAndReadsBackWithinTheCalendar) {
    using JsonData = DateTimeExtensions::JsonData;
    const DateTime time = At(5, 13, 7, 9);
    const JsonData data = time;
    EXPECT_EQ(data.value, time.Ticks());
    EXPECT_EQ(static_cast<DateTime>(data), time);

    JsonData below;
    // The field takes any number, even one that is no date; the bounds apply at the conversion to
    // DateTime.
    below.value = -1;
    EXPECT_EQ(static_cast<DateTime>(below), DateTime::MinValue());
    JsonData above;
    above.value = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(static_cast<DateTime>(above), DateTime::MaxValue());
    EXPECT_EQ(JsonData::MaxValue, DateTime::MaxValue().Ticks());
    EXPECT_EQ(JsonData::MinValue, 0);
}
