/*
 * Plays clips through SDL_mixer. Start has ChunkOf decode a clip on first use and keep the chunk
 * for later starts, then gives the caller a voice number instead of a channel, as channels are
 * reused. Stop, SetPaused and SetVolume turn that number back into a channel through ChannelOf.
 */
#include "engine/render/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace engine {

namespace {

// Out-of-range volumes are clamped before scaling: 0.5 gives 64 of 128, and 1.7 gives 128.
int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The error text is taken before the quit call, which could replace it.
        if (error) *error = std::string("no sound device (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Enough channels that the one-shots of a busy turn never take each other's place.
    Mix_AllocateChannels(32);
    return std::unique_ptr<MixerOutput>(new MixerOutput());
}

MixerOutput::~MixerOutput() {
    // Another output installed in the meantime is left in place.
    if (AudioOutput::Current() == this) AudioOutput::Install(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, decoded] : m_chunks) Mix_FreeChunk(decoded.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache is keyed by address, which a new clip can inherit from a destroyed one; comparing the
// locked clip tells the two apart.
Mix_Chunk* MixerOutput::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    auto found = m_chunks.find(clip.get());
    if (found != m_chunks.end()) {
        if (found->second.clip.lock() == clip) return found->second.chunk;
        // A clip that is gone left its address to this one: its chunk goes first.
        Mix_Chunk* stale = found->second.chunk;
        // Voices on the old chunk go before it is freed, or they would hold a dangling pointer
        // that a later chunk's address could match.
        std::erase_if(m_voices, [this, stale](const auto& entry) {
            if (entry.second.chunk != stale) return false;
            if (ChannelOf(entry.first) >= 0) Mix_HaltChannel(entry.second.channel);
            return true;
        });
        Mix_FreeChunk(found->second.chunk);
        m_chunks.erase(found);
    }
    const auto& bytes = clip->wavBytes();
    if (!bytes || bytes->empty()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    // A failed decode is not stored, so the next start tries again.
    if (chunk) m_chunks[clip.get()] = {clip, chunk};
    return chunk;
}

// A paused channel still counts as playing in SDL_mixer, so a paused voice can be found and
// resumed.
int MixerOutput::ChannelOf(int voice) const {
    auto found = m_voices.find(voice);
    if (found == m_voices.end()) return -1;
    const Voice& v = found->second;
    return Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk ? v.channel : -1;
}

int MixerOutput::Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;
    // A channel keeps the volume of its previous sound, so it is set at each start.
    Mix_Volume(channel, MixVolume(volume));
    // Ended voices are forgotten as new ones start, so the table stays as small as what sounds.
    std::erase_if(m_voices, [this](const auto& entry) { return ChannelOf(entry.first) < 0; });
    const int voice = m_nextVoice++;
    m_voices[voice] = {channel, chunk};
    return voice;
}

void MixerOutput::Stop(int voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
    m_voices.erase(voice);
}

void MixerOutput::SetPaused(int voice, bool paused) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void MixerOutput::SetVolume(int voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

int MixerOutput::playingCount() const {
    int count = 0;
    for (const auto& [voice, v] : m_voices) count += ChannelOf(voice) >= 0;
    return count;
}

}  // namespace engine
