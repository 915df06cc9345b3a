/*
 * Builds time spans from int parts or fractional unit counts, adds, subtracts and negates them,
 * and writes them as text. Each operation that could pass the 64-bit tick range detects this
 * before or during the arithmetic and returns the nearer bound, so signed overflow never happens.
 * A span is a single tick count, and its sign covers all components at once.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// A sum overflows only when both operands have the same sign, so the sign of b alone tells which
// bound was passed.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMax : kMin;
    return sum;
}

// Wide enough for any sum of int parts times their tick sizes.
__extension__ typedef __int128 WideTicks;

// NaN is handled first because it would slip past both bound checks into an undefined cast;
// infinities end at the bounds. FromSeconds(1.5) gives 15,000,000 ticks.
TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    if (std::isnan(value)) return TimeSpan::Zero();
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable; anything at or past it does not fit.
    if (ticks >= 9223372036854775808.0) return TimeSpan::MaxValue();
    // -2^63 itself fits, but it equals MinValue, so including it loses nothing.
    if (ticks <= -9223372036854775808.0) return TimeSpan::MinValue();
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// value must be 0..99; a larger one would give a first character that is not a digit.
void AppendTwoDigits(std::string& out, std::uint64_t value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// Parts may differ in sign: 1 hour and -30 minutes make 30 minutes. 20,000,000 days pass the range
// and give MaxValue.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Int days or hours alone can pass the 64-bit tick range, so the sum is taken wider and then bounded.
    const WideTicks ticks = WideTicks{days} * TicksPerDay + WideTicks{hours} * TicksPerHour +
                            WideTicks{minutes} * TicksPerMinute + WideTicks{seconds} * TicksPerSecond +
                            WideTicks{milliseconds} * TicksPerMillisecond;
    m_ticks = ticks > kMax ? kMax : (ticks < kMin ? kMin : static_cast<std::int64_t>(ticks));
}

TimeSpan TimeSpan::FromDays(double value) {
    return FromUnits(value, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double value) {
    return FromUnits(value, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromUnits(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromUnits(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromUnits(value, TicksPerMillisecond);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    return TimeSpan(SaturatingAdd(m_ticks, other.m_ticks));
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t difference;
    // Overflow needs operands of opposite sign; subtracting a negative span can only pass the
    // upper bound.
    if (__builtin_sub_overflow(m_ticks, other.m_ticks, &difference))
        return other.m_ticks < 0 ? MaxValue() : MinValue();
    return TimeSpan(difference);
}

TimeSpan TimeSpan::Negate() const {
    // The negative of kMin is one past kMax, so Duration of MinValue is also MaxValue.
    return m_ticks == kMin ? MaxValue() : TimeSpan(-m_ticks);
}

TimeSpan TimeSpan::Duration() const {
    return m_ticks < 0 ? Negate() : *this;
}

std::string TimeSpan::ToString() const {
    // The magnitude as unsigned, so that MinValue has one too.
    const std::uint64_t magnitude =
        m_ticks < 0 ? ~static_cast<std::uint64_t>(m_ticks) + 1 : static_cast<std::uint64_t>(m_ticks);
    const std::uint64_t days = magnitude / TicksPerDay;
    const std::uint64_t rest = magnitude % TicksPerDay;
    std::string out = m_ticks < 0 ? "-" : "";
    if (days != 0) out += std::to_string(days) + ".";
    AppendTwoDigits(out, rest / TicksPerHour);
    out += ':';
    AppendTwoDigits(out, rest / TicksPerMinute % 60);
    out += ':';
    AppendTwoDigits(out, rest / TicksPerSecond % 60);
    // Zero-padded to 7 digits, trailing zeros kept: 10 ms is 100000 ticks and prints .0100000.
    if (const std::uint64_t fraction = rest % TicksPerSecond; fraction != 0) {
        std::string digits = std::to_string(fraction);
        out += '.';
        out.append(7 - digits.size(), '0');
        out += digits;
    }
    return out;
}

}  // namespace engine
