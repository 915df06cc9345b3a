#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {

double Time::realtimeSinceStartupAsDouble() {
    Engine* engine = Engine::Current();
    return engine ? engine->clock().realtime() : 0.0;
}

std::int64_t Time::utcNowTicks() {
    Engine* engine = Engine::Current();
    return engine ? engine->clock().utcNowTicks() : SystemClock().utcNowTicks();
}

std::int64_t Time::localOffsetTicks() {
    Engine* engine = Engine::Current();
    return engine ? engine->clock().localOffsetTicks() : SystemClock().localOffsetTicks();
}

std::int64_t Time::localNowTicks() {
    return utcNowTicks() + localOffsetTicks();
}

void Time::Reset() {
    s_time = 0;
    s_deltaTime = 0;
    s_unscaledTime = 0;
    s_unscaledDeltaTime = 0;
    s_timeScale = 1;
    s_maximumDeltaTime = 1.0f / 3.0f;
    s_frameCount = 0;
    s_inEndOfFrame = false;
}

}  // namespace engine
