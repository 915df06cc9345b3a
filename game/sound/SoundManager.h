#pragma once
// The game's sound effects: a card leaving a hand, hitting the floor or another card, and being taken,
// each played once on the effect channel over whatever it plays. A missing clip or channel plays nothing.
// Its clips are found by name among the registered clips (the program registers the synthesised ones).
#include <utility>

#include "core/behaviours/AppSingleton.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "shell/sound/SoundObject.h"

namespace Moonfield {

class SoundManager : public Zendra::AppSingleton<SoundManager> {
public:
    using Clip = engine::AudioSource::Clip;

    // The clips' names.
    static constexpr const char* CLIP_THROW_FROM_HAND = "sounds/throw_from_hand";
    static constexpr const char* CLIP_HIT_ON_GROUND = "sounds/hit_on_ground";
    static constexpr const char* CLIP_HIT_ON_CARD = "sounds/hit_on_card";
    static constexpr const char* CLIP_TAKE_CARD = "sounds/take_card";

    // Finds each clip by its name, keeping a clip already set when the name finds none, and makes an
    // effect channel on a child entity when none is set. Without sound output the channel stays silent.
    void LoadClips();

    // Scene data; any of it may be absent.
    void setSoundEffect(Zendra::SoundObject* soundEffect) { m_soundEffect = soundEffect; }
    void setSoundMusic(Zendra::SoundObject* soundMusic) { m_soundMusic = soundMusic; }
    void setClipThrowFromHand(Clip clip) { m_clipThrowFromHand = std::move(clip); }
    void setClipHitOnGround(Clip clip) { m_clipHitOnGround = std::move(clip); }
    void setClipHitOnCard(Clip clip) { m_clipHitOnCard = std::move(clip); }
    void setClipTakeCard(Clip clip) { m_clipTakeCard = std::move(clip); }

    Zendra::SoundObject* soundEffect() const { return m_soundEffect.get(); }
    Zendra::SoundObject* soundMusic() const { return m_soundMusic.get(); }

    void PlayFxSound(const Clip& audioClip);
    // A card leaves a hand.
    void PlayThrowHand() { PlayFxSound(m_clipThrowFromHand); }
    // A card lands alone on a floor space.
    void PlayHitGround() { PlayFxSound(m_clipHitOnGround); }
    // A card lands on other cards.
    void PlayHitCard() { PlayFxSound(m_clipHitOnCard); }
    // A card starts flying into a hand or a pile, or settles on the floor during the deal and merge.
    void PlayTakeCard() { PlayFxSound(m_clipTakeCard); }

private:
    engine::Ref<Zendra::SoundObject> m_soundEffect;
    // Nothing in the game plays music through it.
    engine::Ref<Zendra::SoundObject> m_soundMusic;
    Clip m_clipThrowFromHand;
    Clip m_clipHitOnGround;
    Clip m_clipHitOnCard;
    Clip m_clipTakeCard;
};

}  // namespace Moonfield
