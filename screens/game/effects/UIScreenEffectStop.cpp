/*
 * Reserves this effect whenever the board reports a stop; the handler is built once and kept, so
 * that Clear deletes the same one that Initialize added.
 */
#include "screens/game/effects/UIScreenEffectStop.h"

#include "game/board/PlayBoard.h"

namespace Moonfield {

void UIScreenEffectStop::Initialize(Zendra::EventEx::On<UIScreenEffect*> onEnoughCondition) {
    UIScreenEffect::Initialize(onEnoughCondition);
    if (m_onStop.isEmpty())
        m_onStop = Zendra::EventEx::On<>([self = engine::Ref<UIScreenEffectStop>(this)] {
            if (self) self->Reserve();
        });
    PlayBoard::onStop.Add(m_onStop);
}

void UIScreenEffectStop::Clear() {
    PlayBoard::onStop.Delete(m_onStop);
}

}  // namespace Moonfield
