/*
 * Looks up the effect clips by name and sets up the single channel that plays them. Playing goes
 * through PlayFxSound, which does nothing while the clip or the channel is unset, so a call made
 * too early is harmless.
 */
#include "game/sound/SoundManager.h"

#include "engine/Entity.h"
#include "engine/audio/AudioClips.h"

namespace Moonfield {

namespace {

void Bind(SoundManager::Clip& clip, const char* szName) {
    if (SoundManager::Clip found = engine::AudioClips::Load(szName)) clip = std::move(found);
}

}  // namespace

void SoundManager::LoadClips() {
    Bind(m_clipThrowFromHand, CLIP_THROW_FROM_HAND);
    Bind(m_clipHitOnGround, CLIP_HIT_ON_GROUND);
    Bind(m_clipHitOnCard, CLIP_HIT_ON_CARD);
    Bind(m_clipTakeCard, CLIP_TAKE_CARD);
    // A channel already set, by the scene or by an earlier call, is kept; a repeated call
    // refreshes the clips without adding a second child.
    if (m_soundEffect) return;
    engine::Entity* channel = engine::Entity::Create("SoundEffect", entity());
    // Named and typed before it wakes, which registers it and applies the sound setting.
    channel->SetActive(false);
    channel->AddComponent<engine::AudioSource>();
    auto* sound = channel->AddComponent<Zendra::SoundObject>();
    sound->setName("SoundEffect");
    sound->setType(Zendra::SoundObjectBase::TYPE::SOUNDS);
    channel->SetActive(true);
    m_soundEffect = sound;
}

void SoundManager::PlayFxSound(const Clip& audioClip) {
    if (!audioClip) return;
    if (Zendra::SoundObject* channel = m_soundEffect.get()) channel->PlayOnce(audioClip);
}

}  // namespace Moonfield
