#pragma once
// Calendar operations on date-time values: midnights, day, week and month rollover tests, seconds until
// tomorrow or next Monday, the week of the month, Korean weekday letters; and the date-time record that
// remote JSON documents hold ({"value": ticks}).
#include <cstdint>
#include <string_view>

#include "engine/text/JsonRecord.h"
#include "engine/time/DateTime.h"

namespace Zendra {

class DateTimeExtensions {
public:
    // A date-time as its ticks, the form remote documents carry. Ticks outside the calendar read back
    // as its nearest end.
    struct JsonData {
        static constexpr std::int64_t MinValue = engine::DateTime::MinTicks;
        static constexpr std::int64_t MaxValue = engine::DateTime::MaxTicks;

        std::int64_t value = 0;

        JsonData() = default;
        JsonData(engine::DateTime time) : value(time.Ticks()) {}
        operator engine::DateTime() const { return engine::DateTime::Clamp(value); }
    };

    // "일", "월", .. "토" for Sunday .. Saturday; "" outside.
    static std::string_view ToStringKorean(engine::DayOfWeek day);
    // Monday first: Monday 0 .. Sunday 6; -1 outside.
    static int ToIndex(engine::DayOfWeek day);
    // 7 for Sunday, else the day-of-week value, so that Sunday comes last.
    static int DateNumber(engine::DayOfWeek day);
    // Whether `day` comes after `other` in a Monday-first week.
    static bool IsGreater(engine::DayOfWeek day, engine::DayOfWeek other);
    // Weeks start on Monday; days before a month's first Monday belong to the previous month's last week.
    static int WeekNumberOfMonth(engine::DateTime date);

    // 00:00 of the time's calendar date, marked as UTC whatever zone the time is in.
    static engine::DateTime Today(engine::DateTime time);
    static engine::DateTime Tommorow(engine::DateTime time);
    static engine::DateTime Yesterday(engine::DateTime time);
    // Today(time) plus iDay days.
    static engine::DateTime ChangeDay(engine::DateTime time, int iDay);

    // True unless less than a day lies between the two and the day of the month is the same (so also
    // true when the clock went back across midnight).
    static bool HasDayPassed(engine::DateTime timeBefore, engine::DateTime timeAfter);
    // True when timeAfter lies past the next Monday 00:00 after timeBefore's date.
    static bool HasWeekPassed(engine::DateTime timeBefore, engine::DateTime timeAfter);
    // True when timeAfter is in a later calendar month.
    static bool HasMonthPassed(engine::DateTime timeBefore, engine::DateTime timeAfter);

    static float RemainSeconds(engine::DateTime timeNow, engine::DateTime timeDest);
    static float RemainSecondsUntilTomorrow(engine::DateTime timeNow);
    // Seconds until the next Monday 00:00 after today (a whole week on a Monday at 00:00).
    static float RemainSecondsUntilNextWeek(engine::DateTime timeNow);
};

// {"value": ticks}
JSON_FIELDS(DateTimeExtensions::JsonData, value)

}  // namespace Zendra
