#pragma once
// A signed length of time in 100 ns ticks, as the platform's time span: components, totals and
// arithmetic. Arithmetic that would leave the 64-bit tick range stops at MinValue or MaxValue
// instead of overflowing.
#include <compare>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}
    // Sums of parts; a sum past the tick range stops at MinValue or MaxValue.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MinValue() { return TimeSpan(std::numeric_limits<std::int64_t>::min()); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(std::numeric_limits<std::int64_t>::max()); }

    // A count of units, kept to the nearest tick; NaN gives Zero, a count past the range the bound.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return m_ticks; }
    // Whole components, each with the sign of the span (Days unbounded, Hours 0..23 in size, ...).
    int Days() const { return static_cast<int>(m_ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>(m_ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(m_ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(m_ticks / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(m_ticks / TicksPerMillisecond % 1000); }

    double TotalDays() const { return static_cast<double>(m_ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(m_ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(m_ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(m_ticks) / TicksPerMillisecond; }

    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Negate() const;    // -MinValue gives MaxValue
    TimeSpan Duration() const;  // the absolute length

    TimeSpan operator+(TimeSpan other) const { return Add(other); }
    TimeSpan operator-(TimeSpan other) const { return Subtract(other); }
    TimeSpan operator-() const { return Negate(); }
    TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }
    constexpr bool operator==(const TimeSpan&) const = default;
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", the platform's constant form.
    std::string ToString() const;

private:
    std::int64_t m_ticks = 0;
};

}  // namespace engine
