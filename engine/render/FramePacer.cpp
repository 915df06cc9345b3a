#include "engine/render/FramePacer.h"

#include <thread>

#include "engine/device/DisplaySettings.h"

namespace engine {

int FramePacer::TargetFrameRate() {
    const int rate = DisplaySettings::targetFrameRate();
    return rate > 0 ? rate : 60;
}

double FramePacer::Wait() {
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / TargetFrameRate()));
    Clock::time_point now = Clock::now();
    if (!m_started) {
        m_started = true;
        m_last = now;
        m_due = now + frame;
        return 0;
    }
    if (now < m_due) {
        std::this_thread::sleep_until(m_due);
        now = Clock::now();
    }
    // Due times keep to the frame's beat; after a late frame the beat starts again from now.
    m_due = now - m_due < frame ? m_due + frame : now + frame;
    const double elapsed = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    return elapsed;
}

}  // namespace engine
