/*
 * Prepares the go announcement from the count the board reports, then reserves it. Initialize and
 * Clear add and delete the handler on PlayBoard's shared event, and OnGo does the work in between.
 */
#include "screens/game/effects/UIScreenEffectGo.h"

#include <algorithm>

#include "game/board/PlayBoard.h"
#include "game/defines/Defines.h"
#include "game/sound/SoundManager.h"

namespace Moonfield {

void UIScreenEffectGo::Initialize(Zendra::EventEx::On<UIScreenEffect*> onEnoughCondition) {
    UIScreenEffect::Initialize(onEnoughCondition);
    if (m_onGo.isEmpty())
        m_onGo = Zendra::EventEx::On<int>([self = engine::Ref<UIScreenEffectGo>(this)](int iGoCount) {
            if (self) self->OnGo(iGoCount);
        });
    PlayBoard::onGo.Add(m_onGo);
}

void UIScreenEffectGo::Clear() {
    PlayBoard::onGo.Delete(m_onGo);
}

std::string UIScreenEffectGo::SpriteFor(const std::vector<std::string>& sprites, int iGoCount) {
    // Counts below 1 must leave here: a negative one would turn into a huge index below and pick
    // the last sprite.
    if (sprites.empty() || iGoCount < 1) return {};
    // With 13 entries, count 3 takes entry 3 and count 15 takes entry 12.
    const std::size_t index = std::min(static_cast<std::size_t>(iGoCount), sprites.size() - 1);
    return sprites[index];
}

void UIScreenEffectGo::OnGo(int iGoCount) {
    if (CountImage) CountImage->setSprite(SpriteFor(CountSprite, iGoCount));
    if (m_txtCount) m_txtCount->setText(std::to_string(iGoCount) + Defines::Text::GO);
    if (!m_audioClips.empty() && SoundManager::IsInstantiated()) {
        const int last = static_cast<int>(m_audioClips.size()) - 1;
        // With three clips, count 1 plays clip 0 and count 5 plays clip 2.
        SoundManager::Instance()->PlayFxSound(m_audioClips[std::clamp(iGoCount - 1, 0, last)]);
    }
    // Comes last, so the picture and text are already set when the effect enters the queue.
    Reserve();
}

}  // namespace Moonfield
