#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

namespace {

int StartVoice(const AudioSource::Clip& clip, float volume, bool loop) {
    AudioOutput* output = AudioOutput::Current();
    return output && clip ? output->Start(clip, volume, loop) : 0;
}

void EndVoice(int& voice) {
    if (voice != 0)
        if (AudioOutput* output = AudioOutput::Current()) output->Stop(voice);
    voice = 0;
}

void PauseVoice(int voice, bool paused) {
    if (voice != 0)
        if (AudioOutput* output = AudioOutput::Current()) output->SetPaused(voice, paused);
}

}  // namespace

void AudioSource::setClip(Clip clip) {
    if (clip == m_clip) return;
    EndVoice(m_voice);
    m_clip = std::move(clip);
    m_playing = false;
    m_delay = 0;
    m_position = 0;
}

void AudioSource::setVolume(float volume) {
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (AudioOutput* output = AudioOutput::Current()) {
        if (m_voice != 0) output->SetVolume(m_voice, m_volume);
        for (const OneShot& shot : m_oneShots)
            if (shot.voice != 0) output->SetVolume(shot.voice, m_volume * shot.volumeScale);
    }
}

void AudioSource::setPitch(float pitch) {
    m_pitch = std::isfinite(pitch) ? pitch : 1.0f;
}

bool AudioSource::isPlaying() const {
    return !m_paused && (m_playing || !m_oneShots.empty());
}

bool AudioSource::MayPlay(const char* what) const {
    if (enabled() && entity() && entity()->activeInHierarchy()) return true;
    Log::Write(LogLevel::Warning,
               std::string(what) + ": can not play a disabled audio source (" + ToString() + ")");
    return false;
}

bool AudioSource::Play() {
    return PlayDelayed(0);
}

bool AudioSource::PlayDelayed(float delay) {
    if (!m_clip || !MayPlay("AudioSource.Play")) return false;
    m_playing = true;
    // Ending the pause lets the one-shots that were held sound on as well.
    SetVoicesPaused(false);
    m_delay = std::isfinite(delay) && delay > 0 ? delay : 0.0;
    m_position = 0;
    m_startFrame = Time::frameCount();
    EndVoice(m_voice);
    if (m_delay <= 0) m_voice = StartVoice(m_clip, m_volume, m_loop);
    return true;
}

bool AudioSource::PlayOneShot(Clip clip, float volumeScale) {
    if (!clip) {
        Log::Write(LogLevel::Warning, "AudioSource.PlayOneShot: no clip (" + ToString() + ")");
        return false;
    }
    if (!MayPlay("AudioSource.PlayOneShot")) return false;
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    const int voice = StartVoice(clip, std::min(1.0f, m_volume * scale), false);
    m_oneShots.push_back({std::move(clip), 0.0, scale, voice});
    m_startFrame = Time::frameCount();
    return true;
}

void AudioSource::Stop() {
    EndVoice(m_voice);
    for (OneShot& shot : m_oneShots) EndVoice(shot.voice);
    m_playing = false;
    m_paused = false;
    m_delay = 0;
    m_position = 0;
    m_oneShots.clear();
}

void AudioSource::Pause() {
    SetVoicesPaused(true);
}

void AudioSource::UnPause() {
    SetVoicesPaused(false);
}

void AudioSource::SetVoicesPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    PauseVoice(m_voice, paused);
    for (const OneShot& shot : m_oneShots) PauseVoice(shot.voice, paused);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (m_paused || Time::frameCount() == m_startFrame) return;
    const double elapsed = Time::unscaledDeltaTime();
    const double speed = std::fabs(static_cast<double>(m_pitch));
    if (m_playing) {
        double rest = elapsed;
        if (m_delay > 0) {
            const double waited = std::min(m_delay, rest);
            m_delay -= waited;
            rest -= waited;
            if (m_delay <= 0) m_voice = StartVoice(m_clip, m_volume, m_loop);
        }
        m_position += rest * speed;
        const double length = m_clip ? m_clip->length() : 0.0;
        if (m_delay <= 0 && m_position >= length) {
            if (m_loop && length > 0) {
                m_position = std::fmod(m_position, length);
            } else if (!m_loop) {
                m_playing = false;
                m_position = 0;
                EndVoice(m_voice);
            }
        }
    }
    for (auto& shot : m_oneShots) shot.position += elapsed * speed;
    std::erase_if(m_oneShots, [](OneShot& shot) {
        if (shot.position < shot.clip->length()) return false;
        EndVoice(shot.voice);
        return true;
    });
}

}  // namespace engine
