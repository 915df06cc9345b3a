/*
 * Shows an announcement by switching its entity on and off, so the active flag is also the playing
 * state. PlayEffect schedules the timed stop, and m_iTimedStop holds its id, 0 meaning none
 * pending. Replaying, stopping and destroying all withdraw it first.
 */
#include "screens/game/effects/UIScreenEffect.h"

#include "engine/ui/DelayedCall.h"

namespace Moonfield {

void UIScreenEffect::Initialize(Zendra::EventEx::On<UIScreenEffect*> onEnoughCondition) {
    m_onEnoughCondition.Add(onEnoughCondition);
}

bool UIScreenEffect::isPlaying() {
    engine::Entity* own = entity();
    return own && own->activeSelf();
}

void UIScreenEffect::PlayEffect() {
    engine::Entity* own = entity();
    if (!own) return;
    if (m_iTimedStop) engine::DelayedCall::Cancel(m_iTimedStop);
    m_iTimedStop = 0;
    // Off and then on, so that an effect already showing begins anew.
    own->SetActive(false);
    own->SetActive(true);
    if (m_fPlayTime > 0)
        m_iTimedStop = engine::DelayedCall::Schedule(
            this,
            [this] {
                // The call is already running, so its id is dropped before StopEffect could cancel
                // it.
                m_iTimedStop = 0;
                StopEffect();
            },
            m_fPlayTime);
}

void UIScreenEffect::StopEffect() {
    if (m_iTimedStop) engine::DelayedCall::Cancel(m_iTimedStop);
    m_iTimedStop = 0;
    if (engine::Entity* own = entity()) own->SetActive(false);
}

void UIScreenEffect::OnDestroy() {
    if (m_iTimedStop) engine::DelayedCall::Cancel(m_iTimedStop);
    m_iTimedStop = 0;
    Clear();
}

}  // namespace Moonfield
