#include "engine/Clock.h"

#include <ctime>

namespace engine {

SystemClock::SystemClock() : m_start(std::chrono::steady_clock::now()) {}

double SystemClock::realtime() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

std::int64_t SystemClock::utcNowTicks() const {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

std::int64_t SystemClock::localOffsetTicks() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

// 2026-01-01 is 739,616 days after 0001-01-01.
ManualClock::ManualClock() : m_utcTicks(739'616LL * 86'400 * kTicksPerSecond) {}

void ManualClock::Advance(double seconds) {
    if (!(seconds > 0)) return;
    m_realtime += seconds;
    m_utcTicks += static_cast<std::int64_t>(seconds * kTicksPerSecond);
}

}  // namespace engine
