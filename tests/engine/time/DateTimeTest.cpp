#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::FormatError;
using engine::TimeSpan;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// 2024-03-05 13:07:09.123, a Tuesday in a leap year.
DateTime Sample(DateTimeKind kind = DateTimeKind::Unspecified) {
    return DateTime(2024, 3, 5, 13, 7, 9, 123, kind);
}

}  // namespace

TEST(DateTimeTest, CalendarOfKnownDates) {
    struct Known {
        int year, month, day;
        DayOfWeek dayOfWeek;
        int dayOfYear;
    };
    const Known known[] = {
        {1, 1, 1, DayOfWeek::Monday, 1},        {1601, 1, 1, DayOfWeek::Monday, 1},
        {1900, 3, 1, DayOfWeek::Thursday, 60},  {1970, 1, 1, DayOfWeek::Thursday, 1},
        {2000, 2, 29, DayOfWeek::Tuesday, 60},  {2000, 12, 31, DayOfWeek::Sunday, 366},
        {2023, 12, 31, DayOfWeek::Sunday, 365}, {2024, 2, 29, DayOfWeek::Thursday, 60},
        {2024, 3, 1, DayOfWeek::Friday, 61},    {2026, 1, 1, DayOfWeek::Thursday, 1},
        {2100, 3, 1, DayOfWeek::Monday, 60},    {9999, 12, 31, DayOfWeek::Friday, 365},
    };
    for (const auto& k : known) {
        const DateTime date(k.year, k.month, k.day);
        EXPECT_EQ(date.Year(), k.year);
        EXPECT_EQ(date.Month(), k.month) << k.year;
        EXPECT_EQ(date.Day(), k.day) << k.year;
        EXPECT_EQ(date.DayOfWeek(), k.dayOfWeek) << k.year << "-" << k.month << "-" << k.day;
        EXPECT_EQ(date.DayOfYear(), k.dayOfYear) << k.year << "-" << k.month << "-" << k.day;
    }
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(1601, 1, 1).Ticks(), DateTime::FileTimeEpochTicks);
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
    EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
    EXPECT_EQ(DateTime::MaxValue().DayOfYear(), 365);
}

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
    EXPECT_EQ(DateTime::DaysInMonth(0, 1), 0);
}

TEST(DateTimeTest, PartsAndTicksOutsideTheCalendarAreRejected) {
    struct Parts {
        int y, mo, d, h, mi, s, ms;
    };
    const Parts bad[] = {{2023, 2, 29, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0},   {2024, 0, 1, 0, 0, 0, 0},
                         {2024, 4, 31, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0},       {10000, 1, 1, 0, 0, 0, 0},
                         {2024, 1, 0, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0, 0},   {2024, 1, 1, 0, 60, 0, 0},
                         {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, -1, 0, 0, 0}};
    for (const auto& p : bad) {
        EXPECT_FALSE(DateTime::TryCreate(p.y, p.mo, p.d, p.h, p.mi, p.s, p.ms))
            << p.y << "-" << p.mo << "-" << p.d;
        EXPECT_THROW(DateTime(p.y, p.mo, p.d, p.h, p.mi, p.s, p.ms), std::out_of_range);
    }
    ASSERT_TRUE(DateTime::TryCreate(2024, 2, 29, 23, 59, 59, 999, DateTimeKind::Utc));
    EXPECT_EQ(DateTime::TryCreate(2024, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc)->Kind(), DateTimeKind::Utc);

    EXPECT_THROW(DateTime(std::int64_t{-1}), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_FALSE(DateTime::FromTicks(-1));
    EXPECT_FALSE(DateTime::FromTicks(DateTime::MaxTicks + 1));
    EXPECT_EQ(DateTime::FromTicks(DateTime::MaxTicks)->Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::Clamp(std::numeric_limits<std::int64_t>::min()), DateTime::MinValue());
    EXPECT_EQ(DateTime::Clamp(std::numeric_limits<std::int64_t>::max()), DateTime::MaxValue());
    EXPECT_EQ(DateTime::Clamp(12345).Ticks(), 12345);
}

TEST(DateTimeTest, ComponentsDateAndTimeOfDay) {
    const DateTime t = Sample(DateTimeKind::Local);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 7);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 123);
    EXPECT_EQ(t.Date(), DateTime(2024, 3, 5));
    EXPECT_EQ(t.Date().Kind(), DateTimeKind::Local);
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 7, 9, 123));
    EXPECT_EQ(t - t.Date(), t.TimeOfDay());
    // Equality and order look at the ticks only.
    EXPECT_EQ(Sample(DateTimeKind::Utc), Sample(DateTimeKind::Local));
    EXPECT_LT(DateTime(2024, 3, 5), t);
    EXPECT_GT(DateTime::MaxValue(), t);
}

TEST(DateTimeTest, MonthAndYearStepsKeepOrLowerTheDay) {
    const struct {
        DateTime from;
        int months;
        DateTime expected;
    } cases[] = {
        {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2024, 5, 31), 1, DateTime(2024, 6, 30)},
        {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
        {DateTime(2024, 1, 15), -1, DateTime(2023, 12, 15)},
        {DateTime(2024, 1, 15), -25, DateTime(2021, 12, 15)},
        {DateTime(2024, 2, 29), 12, DateTime(2025, 2, 28)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.from.ToString("yyyy-MM-dd");
    EXPECT_EQ(DateTime(2024, 2, 29, 10, 30, 0).AddYears(1), DateTime(2025, 2, 28, 10, 30, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(Sample(DateTimeKind::Utc).AddMonths(1).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, AddsStopAtTheEndsAndCheckedFormsReportThem) {
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().AddTicks(std::numeric_limits<std::int64_t>::min()), DateTime::MinValue());
    EXPECT_EQ(Sample().AddTicks(std::numeric_limits<std::int64_t>::max()), DateTime::MaxValue());
    EXPECT_EQ(Sample().AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(Sample().AddSeconds(-std::numeric_limits<double>::infinity()), DateTime::MinValue());
    EXPECT_EQ(Sample().AddHours(kNaN), Sample());
    EXPECT_EQ(DateTime(9999, 12, 31).AddHours(48), DateTime::MaxValue());
    EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime(1, 1, 31).AddMonths(-1), DateTime::MinValue());
    EXPECT_EQ(Sample().AddYears(INT_MAX), DateTime::MaxValue());
    EXPECT_EQ(Sample() + TimeSpan::MinValue(), DateTime::MinValue());
    EXPECT_EQ(Sample() - TimeSpan::MinValue(), DateTime::MaxValue());

    EXPECT_FALSE(DateTime::MaxValue().TryAddTicks(1));
    EXPECT_FALSE(DateTime(9999, 12, 31).TryAddHours(24));
    EXPECT_FALSE(Sample().TryAddHours(kNaN));
    EXPECT_FALSE(Sample().TryAddDays(1e300));
    EXPECT_FALSE(DateTime(1, 1, 1).TryAddMonths(-1));
    EXPECT_FALSE(Sample().TryAddYears(8000));
    EXPECT_FALSE(Sample().TryAdd(TimeSpan::MaxValue()));
    ASSERT_TRUE(DateTime(9999, 12, 31).TryAddHours(23.5));
    EXPECT_EQ(*DateTime(9999, 12, 31).TryAddHours(23.5), DateTime(9999, 12, 31, 23, 30, 0));

    // Fractions are kept to the tick.
    EXPECT_EQ(Sample().AddSeconds(0.0001) - Sample(), TimeSpan(1000));
    EXPECT_EQ(Sample().AddMilliseconds(-1.5) - Sample(), TimeSpan(-15000));
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(0.5), DateTime(2024, 1, 1, 12, 0, 0));
    EXPECT_EQ(DateTime(2024, 1, 1).AddMinutes(90), DateTime(2024, 1, 1, 1, 30, 0));
    EXPECT_EQ((DateTime(2024, 1, 2) - DateTime(2024, 1, 1, 12, 0, 0)).TotalSeconds(), 43200.0);
    EXPECT_EQ(DateTime::MinValue() - DateTime::MaxValue(), TimeSpan(-DateTime::MaxTicks));
}

TEST(DateTimeTest, FileTimeAndUnixTime) {
    const auto epoch = DateTime::FromFileTimeUtc(0);
    ASSERT_TRUE(epoch);
    EXPECT_EQ(*epoch, DateTime(1601, 1, 1));
    EXPECT_EQ(epoch->Kind(), DateTimeKind::Utc);
    EXPECT_FALSE(DateTime::FromFileTimeUtc(-1));
    EXPECT_TRUE(DateTime::FromFileTimeUtc(DateTime::MaxTicks - DateTime::FileTimeEpochTicks));
    EXPECT_FALSE(DateTime::FromFileTimeUtc(DateTime::MaxTicks - DateTime::FileTimeEpochTicks + 1));
    EXPECT_EQ(DateTime::FromFileTimeUtc(Sample().ToFileTimeUtc()), Sample());
    EXPECT_LT(DateTime(1600, 12, 31).ToFileTimeUtc(), 0);

    EXPECT_EQ(DateTime(1970, 1, 1).ToUnixTimeSeconds(), 0);
    EXPECT_EQ(DateTime(2024, 3, 5).ToUnixTimeSeconds(), 1709596800);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixTimeSeconds(), -1);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixTimeMilliseconds(), -500);
    EXPECT_EQ(*DateTime::FromUnixTimeSeconds(1709596800), DateTime(2024, 3, 5));
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0)->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(*DateTime::FromUnixTimeMilliseconds(-500), DateTime(1969, 12, 31, 23, 59, 59, 500));
    EXPECT_FALSE(DateTime::FromUnixTimeSeconds(std::numeric_limits<std::int64_t>::max()));
    EXPECT_FALSE(DateTime::FromUnixTimeMilliseconds(std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(*DateTime::FromUnixTimeSeconds(DateTime::MaxValue().ToUnixTimeSeconds()),
              DateTime(9999, 12, 31, 23, 59, 59));
}

TEST(DateTimeTest, ZoneConversionsTakeTheOffset) {
    const TimeSpan seoul = TimeSpan::FromHours(9);
    const DateTime local(2024, 1, 1, 9, 0, 0, DateTimeKind::Local);
    const DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(local.ToUniversalTime(seoul), utc);
    EXPECT_EQ(local.ToUniversalTime(seoul).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToLocalTime(seoul), local);
    EXPECT_EQ(utc.ToLocalTime(seoul).Kind(), DateTimeKind::Local);
    EXPECT_EQ(utc.ToUniversalTime(seoul), utc);  // already UTC
    EXPECT_EQ(local.ToLocalTime(seoul), local);  // already local
    const DateTime unspecified(2024, 1, 1, 9, 0, 0);
    EXPECT_EQ(unspecified.ToUniversalTime(seoul), utc);                         // taken as local
    EXPECT_EQ(unspecified.ToLocalTime(seoul), DateTime(2024, 1, 1, 18, 0, 0));  // taken as UTC
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Local).ToUniversalTime(seoul),
              DateTime::MinValue());
}

TEST(DateTimeTest, TextsInTheInvariantCulture) {
    const DateTime t = Sample();
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"", "03/05/2024 13:07:09"},
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 13:07:09"},
        {"yyyy-MM-dd_HH-mm-ss", "2024-03-05_13-07-09"},
        {"MM/dd", "03/05"},
        {"d/M/yy", "5/3/24"},
        {"ddd, dd MMM yyyy", "Tue, 05 Mar 2024"},
        {"dddd MMMM", "Tuesday March"},
        {"hh:mm tt", "01:07 PM"},
        {"h t", "1 P"},
        {"HH:mm:ss.fff", "13:07:09.123"},
        {"ss.FFFFFFF", "09.123"},
        {"yyyyy", "02024"},
        {"'Day' d", "Day 5"},
        {"\"at\" H", "at 13"},
        {"\\d d", "d 5"},
        {"%d", "5"},
        {"%M", "3"},
        {"d", "03/05/2024"},
        {"D", "Tuesday, 05 March 2024"},
        {"g", "03/05/2024 13:07"},
        {"G", "03/05/2024 13:07:09"},
        {"M", "March 05"},
        {"s", "2024-03-05T13:07:09"},
        {"t", "13:07"},
        {"T", "13:07:09"},
        {"u", "2024-03-05 13:07:09Z"},
        {"y", "2024 March"},
        {"o", "2024-03-05T13:07:09.1230000"},
    };
    for (const auto& c : cases) EXPECT_EQ(t.ToString(c.format), c.expected) << "format " << c.format;
    EXPECT_EQ(t.ToString(), "03/05/2024 13:07:09");
    EXPECT_EQ(Sample(DateTimeKind::Utc).ToString("o"), "2024-03-05T13:07:09.1230000Z");
    EXPECT_EQ(DateTime(2005, 1, 1).ToString("y/yy"), "5/05");
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 5, 0).ToString("hh:mm tt"), "12:05 AM");
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 5).ToString("ss.FFF"), "05");  // the empty fraction takes its point

    const char* bad[] = {"Q", "r", "U", "z", "zzz", "'open", "ffffffff", "x\\", "%"};
    for (const char* format : bad) EXPECT_THROW(t.ToString(format), FormatError) << format;
    EXPECT_THROW(Sample(DateTimeKind::Local).ToString("%K"), FormatError);
    EXPECT_EQ(Sample(DateTimeKind::Utc).ToString("%K"), "Z");
}

TEST(TimeSpanTest, ComponentsTotalsAndText) {
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_EQ(span.ToString(), "1.02:03:04.0050000");
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 3 / 60.0 + 4.005 / 3600);
    const TimeSpan negative = -span;
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Milliseconds(), -5);
    EXPECT_EQ(negative.ToString(), "-1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan::FromSeconds(-1.5).ToString(), "-00:00:01.5000000");
    EXPECT_EQ(TimeSpan::FromSeconds(-1.5).TotalSeconds(), -1.5);
    EXPECT_EQ(TimeSpan::FromSeconds(-1.5).Seconds(), -1);
    EXPECT_EQ(TimeSpan(0, 1, 0).ToString(), "00:01:00");
    EXPECT_EQ(TimeSpan::Zero().ToString(), "00:00:00");
    EXPECT_EQ(TimeSpan::MaxValue().ToString(), "10675199.02:48:05.4775807");
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
    EXPECT_EQ(TimeSpan(25, 0, 0), TimeSpan::FromDays(1) + TimeSpan::FromHours(1));
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan::FromSeconds(90));
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.5).Ticks(), 5000);
}

TEST(TimeSpanTest, ArithmeticStopsAtTheEnds) {
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::MinValue() + TimeSpan(1), TimeSpan(std::numeric_limits<std::int64_t>::min() + 1));
    EXPECT_EQ(TimeSpan::Zero() - TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue().Duration(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromHours(-1e300), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::FromSeconds(kNaN), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan(INT_MAX, 0, 0, 0), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan(INT_MIN, 0, 0, 0), TimeSpan::MinValue());
    // A large part brought back by another part of the other sign is summed exactly.
    EXPECT_EQ(TimeSpan(20'000'000, -480'000'000, 0, 0, 0), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan(0, INT_MAX, INT_MIN, 0), TimeSpan::MaxValue());
    TimeSpan sum;
    sum += TimeSpan::FromSeconds(2);
    sum -= TimeSpan::FromSeconds(0.5);
    EXPECT_EQ(sum, TimeSpan::FromSeconds(1.5));
    EXPECT_LT(TimeSpan::FromSeconds(1), TimeSpan::FromSeconds(2));
}
