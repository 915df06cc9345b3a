#pragma once
// The source of time for the frame loop and the device clock. The system clock serves the game; a manual
// clock lets tests step frames by hand and set the device's date and zone.
#include <chrono>
#include <cstdint>

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since the clock started; keeps running while the application is in the background.
    virtual double realtime() const = 0;
    // The device's current UTC time as 100 ns ticks since 0001-01-01.
    virtual std::int64_t utcNowTicks() const = 0;
    // The device zone's offset from UTC, in ticks.
    virtual std::int64_t localOffsetTicks() const = 0;
};

class SystemClock : public IClock {
public:
    SystemClock();
    double realtime() const override;
    std::int64_t utcNowTicks() const override;
    std::int64_t localOffsetTicks() const override;

private:
    std::chrono::steady_clock::time_point m_start;
};

class ManualClock : public IClock {
public:
    // Starts at 2026-01-01 00:00 UTC with a zero zone offset.
    ManualClock();
    double realtime() const override { return m_realtime; }
    std::int64_t utcNowTicks() const override { return m_utcTicks; }
    std::int64_t localOffsetTicks() const override { return m_offsetTicks; }

    // Moves real time and the device clock forward by `seconds` (negative values are ignored).
    void Advance(double seconds);
    void SetUtcTicks(std::int64_t ticks) { m_utcTicks = ticks; }
    void SetLocalOffsetTicks(std::int64_t ticks) { m_offsetTicks = ticks; }

private:
    double m_realtime = 0;
    std::int64_t m_utcTicks;
    std::int64_t m_offsetTicks = 0;
};

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

}  // namespace engine
