#pragma once
// The announcement of a go, by either seat: the picture of the go count, chosen when the go is called, and
// the voice of that count, which sounds at once while the picture waits for its turn in the queue.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/game/effects/UIScreenEffect.h"

namespace Moonfield {

class UIScreenEffectGo : public UIScreenEffect {
public:
    engine::Ref<engine::Image> CountImage;
    // Sprite names by the go count itself (entry 1 for the first go); a larger count shows the last one.
    std::vector<std::string> CountSprite;
    // The count as text ("1고"), beside the picture; optional.
    engine::Ref<engine::Label> m_txtCount;
    // Voices by the go count minus one, clamped to the list.
    std::vector<engine::AudioSource::Clip> m_audioClips;

    void Initialize(Zendra::EventEx::On<UIScreenEffect*> onEnoughCondition) override;
    void Clear() override;

    // The sprite shown for a go count: its own entry, the last entry beyond the list, none below 1 or
    // without sprites.
    static std::string SpriteFor(const std::vector<std::string>& sprites, int iGoCount);

private:
    void OnGo(int iGoCount);
    // Bound through a handle: an announcement that never woke (placed hidden) and so is never told of
    // its destruction leaves a handler that calls nothing.
    Zendra::EventEx::On<int> m_onGo;
};

}  // namespace Moonfield
