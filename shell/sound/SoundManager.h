#pragma once
// The application-wide sound service: a music channel, an effect channel, a pooled effect group, the
// default popup open and close sounds, the distance volume, and clips loaded by resource path and kept
// for the whole run.
#include <memory>
#include <string>
#include <unordered_map>

#include "core/behaviours/AppSingleton.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "shell/sound/SoundObject.h"
#include "shell/sound/SoundObjectGroup.h"

namespace Zendra {

class SoundManager : public AppSingleton<SoundManager> {
public:
    using Clip = engine::AudioSource::Clip;

    // Scene data; the channels and the group may be absent.
    void setVolumeBgm(float fVolumeBgm) { m_fVolumeBgm = fVolumeBgm; }
    void setSoundMusic(SoundObject* soundMusic) { m_soundMusic = soundMusic; }
    void setSoundEffect(SoundObject* soundEffect) { m_soundEffect = soundEffect; }
    void setSoundEffectGroup(SoundObjectGroup* group) { m_soundEffectGroup = group; }
    void setAudioFxOpen(Clip clip) { m_audioFxOpen = std::move(clip); }
    void setAudioFxClose(Clip clip) { m_audioFxClose = std::move(clip); }
    void setAudioDistance(float fMinAudioDistance, float fMaxAudioDistance) {
        m_fMinAudioDistance = fMinAudioDistance;
        m_fMaxAudioDistance = fMaxAudioDistance;
    }

    void PlayMusic(const Clip& clip);
    void PlayEffect(const Clip& clip);
    void PlayEffectDelayed(const Clip& clip, float argDelay);
    void PlayEffectOpen();
    void PlayEffectClose();
    engine::AudioSource* PlayEffectGroup(const Clip& clip);
    engine::AudioSource* PlayEffectGroupDistance(const Clip& clip, float argDistance);
    engine::AudioSource* PlayEffectGroupDelayed(const Clip& clip, float argDelay);
    // 1 at or below the minimum distance, 0 at or beyond the maximum, linear between; with equal (or
    // crossed) distances 1 at or below the minimum and 0 beyond.
    float GetVolume(float argDistance) const;

    // The same on the single instance, found or created; nothing when there is none.
    static void ReqPlayMusic(const Clip& clip);
    static void ReqPlayEffect(const Clip& clip);
    // By resource path: the cached clip, else the clip loaded from the path and cached (a failed load
    // caches nothing). Nothing (null) without an instance, with an empty path or without a clip.
    static void ReqPlayEffect(const std::string& argClipPath);
    static engine::AudioSource* ReqPlayEffectGroup(const std::string& argClipPath);
    static engine::AudioSource* ReqPlayEffectGroupDistance(const std::string& argClipPath, float argDistance);

private:
    static Clip LoadClip(const std::string& argClipPath);

    float m_fVolumeBgm = 1.0f;
    engine::Ref<SoundObject> m_soundMusic;
    engine::Ref<SoundObject> m_soundEffect;
    Clip m_audioFxOpen;
    Clip m_audioFxClose;
    float m_fMinAudioDistance = 0.0f;
    float m_fMaxAudioDistance = 0.0f;
    engine::Ref<SoundObjectGroup> m_soundEffectGroup;

    static inline std::unordered_map<std::string, Clip> s_dicAudioResources;
};

}  // namespace Zendra
