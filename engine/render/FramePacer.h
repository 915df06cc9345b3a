#pragma once
// Holds the window's frame loop to the target frame rate of the display settings: each Wait sleeps (the
// thread yields the processor; nothing spins) until the next frame is due. A frame that ran late starts
// the next at once rather than hurrying to catch up.
#include <chrono>

namespace engine {

class FramePacer {
public:
    // The frame rate aimed at: the display settings' target, 60 when that is the platform's default.
    static int TargetFrameRate();
    // Seconds since the last Wait (since the first call at first, which waits for nothing).
    double Wait();

private:
    using Clock = std::chrono::steady_clock;
    bool m_started = false;
    Clock::time_point m_last;
    Clock::time_point m_due;
};

}  // namespace engine
