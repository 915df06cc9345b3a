/*
 * Groups compile-time constants by topic in nested classes that hold no state. The weekday ids are
 * keys, not display texts: they still have to go through the text table to be shown, and the two
 * lookups only pick the key for a day.
 */
#pragma once
// The framework's fixed numbers (time units, angles) and the text ids of the weekdays in the text table.
#include <string_view>

#include "engine/time/DateTime.h"

namespace Zendra {

class Constants {
public:
    class Time {
    public:
        static constexpr int SECONDS_PER_MINUTE = 60;
        static constexpr int MINUTES_PER_HOUR = 60;
        static constexpr int HOURS_PER_DAY = 24;
        static constexpr int DAYS_PER_WEEK = 7;
        // The combined values are written out rather than computed, so they have to be kept in
        // line with the factors above: 60 * 60 = 3600 and 24 * 3600 = 86400.
        static constexpr int SECONDS_PER_HOUR = 3600;
        static constexpr int SECONDS_PER_DAY = 86400;
        // This is 7 * 86400. As an int it can overflow in a product: with a 32-bit int, 3550 weeks
        // in seconds still fit and 3551 do not.
        static constexpr int SECONDS_PER_WEEK = 604800;
        static constexpr int MINUTES_PER_DAY = 1440;
        static constexpr int MINUTES_PER_WEEK = 10080;
    };

    class Angle {
    public:
        // In degrees, and a double so that dividing by it keeps the fraction.
        static constexpr double ROUND = 360.0;
        static constexpr double HALF_ROUND = 180.0;
    };

    class Text {
    public:
        static constexpr std::string_view MON = "TXT_MON";
        static constexpr std::string_view TUE = "TXT_TUE";
        static constexpr std::string_view WED = "TXT_WED";
        static constexpr std::string_view THU = "TXT_THU";
        static constexpr std::string_view FRI = "TXT_FRI";
        static constexpr std::string_view SAT = "TXT_SAT";
        static constexpr std::string_view SUN = "TXT_SUN";

        static constexpr std::string_view Monday = "TXT_MONDAY";
        static constexpr std::string_view Tuesday = "TXT_TUESDAY";
        static constexpr std::string_view Wednesday = "TXT_WEDNESDAY";
        static constexpr std::string_view Thursday = "TXT_THURSDAY";
        static constexpr std::string_view Friday = "TXT_FRIDAY";
        static constexpr std::string_view Saturday = "TXT_SATURDAY";
        static constexpr std::string_view Sunday = "TXT_SUNDAY";

        // The short and the full weekday id; "" for a value outside Sunday .. Saturday.
        static std::string_view GetDayShort(engine::DayOfWeek day);
        static std::string_view GetDay(engine::DayOfWeek day);
    };
};

}  // namespace Zendra
