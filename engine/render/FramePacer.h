#pragma once
// Holds the window's frame loop to the target frame rate of the display settings: each Wait sleeps
// until one frame's time has passed since the last. A frame that ran late starts the next at once
// rather than hurrying to catch up.
#include <cstdint>

namespace engine {

class FramePacer {
public:
    // The frame rate aimed at: the display settings' target, 60 when that is the platform's default.
    static int TargetFrameRate();
    // Seconds since the last Wait (since construction at first).
    double Wait();

private:
    std::uint64_t m_last = 0;
};

}  // namespace engine
