#pragma once
// The sound device's output of the audio sources, through SDL2_mixer: each voice plays on a mixer
// channel, a clip's WAV bytes decoded once and kept while the clip lives. Open it, install it as the
// audio output, and keep it alive while it is installed.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

class MixerOutput : public AudioOutput {
public:
    // The output on the default sound device; none, with the reason in `error`, when there is none.
    static std::unique_ptr<MixerOutput> Open(std::string* error = nullptr);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    int Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;

    // Voices sounding now (tests, the window's status).
    int playingCount() const;

private:
    MixerOutput() = default;
    struct Decoded {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
    };
    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
    // The channel a voice still plays on, or -1 once it ended (its channel may play another voice).
    int ChannelOf(int voice) const;

    std::map<const AudioClip*, Decoded> m_chunks;
    std::map<int, Voice> m_voices;
    int m_nextVoice = 1;
};

}  // namespace engine
