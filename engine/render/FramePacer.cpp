#include "engine/render/FramePacer.h"

#include <SDL.h>

#include "engine/device/DisplaySettings.h"

namespace engine {

int FramePacer::TargetFrameRate() {
    const int rate = DisplaySettings::targetFrameRate();
    return rate > 0 ? rate : 60;
}

double FramePacer::Wait() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    if (m_last == 0) m_last = SDL_GetPerformanceCounter();
    const double frame = 1.0 / TargetFrameRate();
    double elapsed = (SDL_GetPerformanceCounter() - m_last) / frequency;
    if (elapsed < frame) {
        // Sleep most of the rest, then spin the last millisecond, which a sleep overshoots.
        const double rest = frame - elapsed;
        if (rest > 0.002) SDL_Delay(static_cast<Uint32>((rest - 0.001) * 1000));
        while ((elapsed = (SDL_GetPerformanceCounter() - m_last) / frequency) < frame) {
        }
    }
    m_last = SDL_GetPerformanceCounter();
    return elapsed;
}

}  // namespace engine
