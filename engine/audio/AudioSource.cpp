#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void AudioSource::setClip(Clip clip) {
    if (clip == m_clip) return;
    m_clip = std::move(clip);
    m_playing = false;
    m_delay = 0;
    m_position = 0;
}

void AudioSource::setVolume(float volume) {
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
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
    m_paused = false;
    m_delay = std::isfinite(delay) && delay > 0 ? delay : 0.0;
    m_position = 0;
    m_startFrame = Time::frameCount();
    return true;
}

bool AudioSource::PlayOneShot(Clip clip, float volumeScale) {
    if (!clip) {
        Log::Write(LogLevel::Warning, "AudioSource.PlayOneShot: no clip (" + ToString() + ")");
        return false;
    }
    if (!MayPlay("AudioSource.PlayOneShot")) return false;
    m_oneShots.push_back(
        {std::move(clip), 0.0, std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f)});
    m_startFrame = Time::frameCount();
    return true;
}

void AudioSource::Stop() {
    m_playing = false;
    m_paused = false;
    m_delay = 0;
    m_position = 0;
    m_oneShots.clear();
}

void AudioSource::Pause() {
    m_paused = true;
}

void AudioSource::UnPause() {
    m_paused = false;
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
        }
        m_position += rest * speed;
        const double length = m_clip ? m_clip->length() : 0.0;
        if (m_delay <= 0 && m_position >= length) {
            if (m_loop && length > 0) {
                m_position = std::fmod(m_position, length);
            } else if (!m_loop) {
                m_playing = false;
                m_position = 0;
            }
        }
    }
    for (auto& shot : m_oneShots) shot.position += elapsed * speed;
    std::erase_if(m_oneShots, [](const OneShot& shot) { return shot.position >= shot.clip->length(); });
}

}  // namespace engine
