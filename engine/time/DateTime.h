#pragma once
// A date and time of the proleptic Gregorian calendar as signed 64-bit 100 ns ticks since 0001-01-01
// 00:00, with a kind (unspecified, UTC, local), as the platform's date-time type.
//
// Range handling, decided once for the whole type:
// - The constructors from ticks or from parts throw std::out_of_range for a value outside
//   0001-01-01 .. 9999-12-31 23:59:59.9999999. They serve dates written in code; values that come from
//   outside (stored ticks, replies, tables) go through TryCreate, FromTicks or Clamp, which never throw.
// - Add... results stop at MinValue or MaxValue instead of leaving the range (so the sum "send time plus
//   the hours, or the greatest date when that passes it" is simply AddHours); TryAdd... give no value
//   when the result would leave the range. A NaN count leaves the date unchanged (Add) or fails (TryAdd).
// - The device's time zone belongs to the engine clock: conversions between UTC and local time take
//   its offset as a parameter.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Format.h"
#include "engine/time/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t FileTimeEpochTicks = 504'911'232'000'000'000;  // 1601-01-01
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;      // 1970-01-01

    // The smallest date, unspecified kind.
    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The date of the parts, or none when a part is outside its range (month 1..12, day within the
    // month, hour 0..23, minute and second 0..59, millisecond 0..999, year 1..9999).
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    // The date of the ticks, or none outside MinTicks..MaxTicks.
    static std::optional<DateTime> FromTicks(std::int64_t ticks,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    // The date of the ticks brought into the range: below it the smallest date, above it the greatest.
    static DateTime Clamp(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() {
        return DateTime(MinTicks, DateTimeKind::Unspecified, Unchecked{});
    }
    static constexpr DateTime MaxValue() {
        return DateTime(MaxTicks, DateTimeKind::Unspecified, Unchecked{});
    }
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
        return DateTime(value.m_ticks, kind, Unchecked{});
    }

    // 28..31 for a month 1..12 of a year 1..9999; 0 for anything else.
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    constexpr std::int64_t Ticks() const { return m_ticks; }
    constexpr DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // 00:00 of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime AddTicks(std::int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is kept, or lowered to the last day of the target month (01-31 plus one month is 02-28).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    std::optional<DateTime> TryAdd(TimeSpan value) const { return TryAddTicks(value.Ticks()); }
    std::optional<DateTime> TryAddTicks(std::int64_t value) const;
    std::optional<DateTime> TryAddMilliseconds(double value) const;
    std::optional<DateTime> TryAddSeconds(double value) const;
    std::optional<DateTime> TryAddMinutes(double value) const;
    std::optional<DateTime> TryAddHours(double value) const;
    std::optional<DateTime> TryAddDays(double value) const;
    std::optional<DateTime> TryAddMonths(int months) const;
    std::optional<DateTime> TryAddYears(int years) const;

    // File time: 100 ns intervals since 1601-01-01 00:00 UTC; the ticks are taken as UTC whatever the
    // kind. Dates before 1601 give a negative count.
    std::int64_t ToFileTimeUtc() const { return m_ticks - FileTimeEpochTicks; }
    // A UTC date, or none for a negative count or one past the greatest date.
    static std::optional<DateTime> FromFileTimeUtc(std::int64_t fileTime);
    // Whole seconds / milliseconds since 1970-01-01 00:00 UTC, rounded toward the past.
    std::int64_t ToUnixTimeSeconds() const;
    std::int64_t ToUnixTimeMilliseconds() const;
    static std::optional<DateTime> FromUnixTimeSeconds(std::int64_t seconds);
    static std::optional<DateTime> FromUnixTimeMilliseconds(std::int64_t milliseconds);

    // With `localOffset` the zone's offset from UTC (local = UTC + offset). A UTC value stays as it is
    // in ToUniversalTime, a local one in ToLocalTime; an unspecified one counts as local for the first
    // and as UTC for the second. Results stop at the ends of the range.
    DateTime ToUniversalTime(TimeSpan localOffset) const;
    DateTime ToLocalTime(TimeSpan localOffset) const;

    // "MM/dd/yyyy HH:mm:ss", the invariant culture's default text.
    std::string ToString() const;
    // Invariant-culture texts of standard formats ("d", "D", "f", "F", "g", "G", "M", "o", "s", "t", "T",
    // "u", "y") and custom formats ("yyyy-MM-dd HH:mm:ss", "MM/dd", "ddd", "hh:mm tt", "fff", quotes,
    // "\"). A malformed format, or a zone specifier this value cannot answer without the device zone
    // ("z", "K" of a local value, "r", "U"), throws FormatError.
    std::string ToString(std::string_view format) const;

    TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return Add(-value); }
    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Add(-value); }
    // Dates compare by their ticks; the kind does not take part.
    constexpr bool operator==(const DateTime& other) const { return m_ticks == other.m_ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const {
        return m_ticks <=> other.m_ticks;
    }

private:
    struct Unchecked {};
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind, Unchecked) : m_ticks(ticks), m_kind(kind) {}
    std::optional<DateTime> TryAddUnits(double value, std::int64_t ticksPerUnit) const;
    DateTime AddUnits(double value, std::int64_t ticksPerUnit) const;

    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

}  // namespace engine
