/*
 * Routes play requests to the music channel, the effect channel or the pooled group, and does
 * nothing when the target is absent. The static ReqPlay calls first find the instance, then turn a
 * path into a clip through LoadClip and its static cache, and end in the matching member method.
 * Group calls return the source that plays, or null if none does.
 */
#include "shell/sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClips.h"

namespace Zendra {

// The music volume is handed over at each start, so a new setVolumeBgm value is heard from the
// next PlayMusic on.
void SoundManager::PlayMusic(const Clip& clip) {
    if (SoundObject* music = m_soundMusic.get()) music->PlayLoop(clip, m_fVolumeBgm);
}

void SoundManager::PlayEffect(const Clip& clip) {
    if (SoundObject* effect = m_soundEffect.get()) effect->PlayOnce(clip);
}

// Unlike PlayEffect, this puts the clip on the shared effect source, so a second delayed effect
// replaces the clip of the first.
void SoundManager::PlayEffectDelayed(const Clip& clip, float argDelay) {
    if (SoundObject* effect = m_soundEffect.get()) effect->PlayDelayed(clip, argDelay);
}

void SoundManager::PlayEffectOpen() {
    PlayEffect(m_audioFxOpen);
}

void SoundManager::PlayEffectClose() {
    PlayEffect(m_audioFxClose);
}

engine::AudioSource* SoundManager::PlayEffectGroup(const Clip& clip) {
    SoundObjectGroup* group = m_soundEffectGroup.get();
    return group ? group->PlayOnce(clip) : nullptr;
}

engine::AudioSource* SoundManager::PlayEffectGroupDistance(const Clip& clip, float argDistance) {
    SoundObjectGroup* group = m_soundEffectGroup.get();
    // The volume is worked out once, at the start of the sound, and does not follow later
    // movement.
    return group ? group->PlayOnce(clip, GetVolume(argDistance)) : nullptr;
}

engine::AudioSource* SoundManager::PlayEffectGroupDelayed(const Clip& clip, float argDelay) {
    SoundObjectGroup* group = m_soundEffectGroup.get();
    return group ? group->PlayDelayed(clip, argDelay) : nullptr;
}

float SoundManager::GetVolume(float argDistance) const {
    const float min = m_fMinAudioDistance;
    const float max = m_fMaxAudioDistance;
    // Without a range to share out (the two distances equal), the volume is all or nothing.
    if (!(max > min)) return argDistance <= min ? 1.0f : 0.0f;
    // The check above guarantees the min < max order that clamp needs. With distances 10 and 30,
    // 15 gives 1 - 5/20 = 0.75, and 40 is clamped to 30 and gives 0.
    const float distance = std::clamp(argDistance, min, max);
    return 1.0f - (distance - min) / (max - min);
}

void SoundManager::ReqPlayMusic(const Clip& clip) {
    if (SoundManager* manager = Instance()) manager->PlayMusic(clip);
}

void SoundManager::ReqPlayEffect(const Clip& clip) {
    if (SoundManager* manager = Instance()) manager->PlayEffect(clip);
}

void SoundManager::ReqPlayEffect(const std::string& argClipPath) {
    SoundManager* manager = Instance();
    // Leaving before LoadClip means that nothing is loaded or cached when no manager can play it.
    if (!manager) return;
    if (Clip clip = LoadClip(argClipPath)) manager->PlayEffect(clip);
}

engine::AudioSource* SoundManager::ReqPlayEffectGroup(const std::string& argClipPath) {
    SoundManager* manager = Instance();
    if (!manager) return nullptr;
    Clip clip = LoadClip(argClipPath);
    return clip ? manager->PlayEffectGroup(clip) : nullptr;
}

engine::AudioSource* SoundManager::ReqPlayEffectGroupDistance(const std::string& argClipPath,
                                                              float argDistance) {
    SoundManager* manager = Instance();
    if (!manager) return nullptr;
    Clip clip = LoadClip(argClipPath);
    return clip ? manager->PlayEffectGroupDistance(clip, argDistance) : nullptr;
}

SoundManager::Clip SoundManager::LoadClip(const std::string& argClipPath) {
    if (argClipPath.empty()) return nullptr;
    if (auto it = s_dicAudioResources.find(argClipPath); it != s_dicAudioResources.end() && it->second)
        return it->second;
    Clip clip = engine::AudioClips::Load(argClipPath);
    // A failed load leaves no entry, so the next request for the path tries again.
    if (clip) s_dicAudioResources[argClipPath] = clip;
    return clip;
}

}  // namespace Zendra
