#pragma once
// The clocks of the current frame: game time (scaled, constant within a frame, still while the time scale
// is 0), unscaled time, real time since start, the time scale and the device's UTC and local time.
#include <cstdint>

namespace engine {

class Time {
public:
    static float time() { return static_cast<float>(s_time); }
    static double timeAsDouble() { return s_time; }
    static float deltaTime() { return s_deltaTime; }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static double unscaledTimeAsDouble() { return s_unscaledTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
    static double realtimeSinceStartupAsDouble();
    static float timeScale() { return s_timeScale; }
    // Negative scales and NaN stop the game time rather than run it backwards or poison it.
    static void setTimeScale(float scale) { s_timeScale = scale > 0 ? scale : 0; }
    // The largest game-time step of one frame, so a long stall does not jump the game.
    static float maximumDeltaTime() { return s_maximumDeltaTime; }
    static void setMaximumDeltaTime(float seconds) { s_maximumDeltaTime = seconds; }
    static int frameCount() { return s_frameCount; }
    static bool inEndOfFrame() { return s_inEndOfFrame; }

    // Device time as 100 ns ticks since 0001-01-01.
    static std::int64_t utcNowTicks();
    static std::int64_t localNowTicks();
    static std::int64_t localOffsetTicks();

private:
    friend class Engine;
    static void Reset();

    static inline double s_time = 0;
    static inline float s_deltaTime = 0;
    static inline double s_unscaledTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline float s_timeScale = 1;
    static inline float s_maximumDeltaTime = 1.0f / 3.0f;
    static inline int s_frameCount = 0;
    static inline bool s_inEndOfFrame = false;
};

}  // namespace engine
