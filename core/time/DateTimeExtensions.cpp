/*
 * Works out calendar facts from the date-times passed in, without reading a clock or keeping
 * state. Day arithmetic starts from Today, which cuts a time to its midnight; the neighbouring-day
 * helpers add days to that, and the week rollover test and the countdowns build on them.
 * Day-of-week values run from Sunday 0 to Saturday 6, so Monday-first results treat Sunday apart.
 */
#include "core/time/DateTimeExtensions.h"

#include <array>

namespace Zendra {

using engine::DateTime;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

bool IsDay(DayOfWeek day) {
    const int value = static_cast<int>(day);
    return value >= 0 && value <= 6;
}

// Days from the 1st of a month to its first Monday.
int DaysToFirstMonday(DateTime first) {
    // Monday (1) gives 7 % 7 = 0, Tuesday (2) gives 6, Sunday (0) gives 8 % 7 = 1.
    return (8 - static_cast<int>(first.DayOfWeek())) % 7;
}

}  // namespace

std::string_view DateTimeExtensions::ToStringKorean(DayOfWeek day) {
    static constexpr std::array<std::string_view, 7> letters = {"일", "월", "화", "수", "목", "금", "토"};
    return IsDay(day) ? letters[static_cast<std::size_t>(day)] : std::string_view();
}

int DateTimeExtensions::ToIndex(DayOfWeek day) {
    if (!IsDay(day)) return -1;
    return day == DayOfWeek::Sunday ? 6 : static_cast<int>(day) - 1;
}

int DateTimeExtensions::DateNumber(DayOfWeek day) {
    return day == DayOfWeek::Sunday ? 7 : static_cast<int>(day);
}

bool DateTimeExtensions::IsGreater(DayOfWeek day, DayOfWeek other) {
    return DateNumber(other) < DateNumber(day);
}

int DateTimeExtensions::WeekNumberOfMonth(DateTime date) {
    const DateTime day = date.Date();
    DateTime first(day.Year(), day.Month(), 1);
    DateTime monday = first.AddDays(DaysToFirstMonday(first));
    // A first Monday lies on the 7th at the latest, so one step back is enough. For Sunday 3 March
    // 2024 the first Monday is 4 March, so counting restarts at 5 February: 27 days, 27 / 7 + 1 =
    // week 4.
    if (monday > day) {
        first = first.AddMonths(-1);
        monday = first.AddDays(DaysToFirstMonday(first));
    }
    return (day - monday).Days() / 7 + 1;
}

DateTime DateTimeExtensions::Today(DateTime time) {
    return DateTime::SpecifyKind(time.Date(), engine::DateTimeKind::Utc);
}

DateTime DateTimeExtensions::Tommorow(DateTime time) {
    return Today(time).AddDays(1);
}

DateTime DateTimeExtensions::Yesterday(DateTime time) {
    return Today(time).AddDays(-1);
}

DateTime DateTimeExtensions::ChangeDay(DateTime time, int iDay) {
    return Today(time).AddDays(iDay);
}

bool DateTimeExtensions::HasDayPassed(DateTime timeBefore, DateTime timeAfter) {
    // Both tests are needed: 23:59 to 00:01 is only two minutes but changes the day number, while
    // the same day number a month later is caught by the length.
    const bool lessThanADay = (timeAfter - timeBefore).Ticks() < TimeSpan::TicksPerDay;
    return !(lessThanADay && timeBefore.Day() == timeAfter.Day());
}

bool DateTimeExtensions::HasWeekPassed(DateTime timeBefore, DateTime timeAfter) {
    if ((timeAfter - timeBefore).Ticks() < TimeSpan::TicksPerDay && timeBefore.Day() == timeAfter.Day())
        return false;
    const DayOfWeek day = timeBefore.DayOfWeek();
    // Wednesday (3) is 8 - 3 = 5 days before Monday. Sunday is 0 and would give 8, a week too far,
    // hence its own case.
    const DateTime nextMonday = day == DayOfWeek::Sunday ? ChangeDay(timeBefore, 1)
                                                         : ChangeDay(timeBefore, 8 - static_cast<int>(day));
    return (timeAfter - timeBefore) > (nextMonday - timeBefore);
}

bool DateTimeExtensions::HasMonthPassed(DateTime timeBefore, DateTime timeAfter) {
    if (timeAfter.Year() > timeBefore.Year()) return true;
    return timeAfter.Year() == timeBefore.Year() && timeAfter.Month() > timeBefore.Month();
}

float DateTimeExtensions::RemainSeconds(DateTime timeNow, DateTime timeDest) {
    return static_cast<float>((timeDest - timeNow).TotalSeconds());
}

float DateTimeExtensions::RemainSecondsUntilTomorrow(DateTime timeNow) {
    return RemainSeconds(timeNow, Tommorow(timeNow));
}

float DateTimeExtensions::RemainSecondsUntilNextWeek(DateTime timeNow) {
    DateTime dest = Tommorow(timeNow);
    // Days from tomorrow to the Monday after it, by tomorrow's day of the week (Sunday first).
    static constexpr std::array<int, 7> daysToMonday = {1, 0, 6, 5, 4, 3, 2};
    dest = dest.AddDays(daysToMonday[static_cast<std::size_t>(dest.DayOfWeek())]);
    return RemainSeconds(timeNow, dest);
}

}  // namespace Zendra
