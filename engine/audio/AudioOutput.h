#pragma once
// Where audio sources send their voices to be heard. Headless there is none and the sources keep their
// playing state alone (the silent back end); the window installs the sound device's output. Main thread
// only.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts a voice of the clip at a volume (0 to 1), looping or once: its id, or 0 when it cannot
    // sound (no samples, no free voice).
    virtual int Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    // Each ignores a voice that has ended or was never started.
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;

    // The installed output, or none.
    static AudioOutput* Current() { return s_current; }
    // The caller keeps the output alive until it installs another (or none).
    static void Install(AudioOutput* output) { s_current = output; }

private:
    static inline AudioOutput* s_current = nullptr;
};

}  // namespace engine
