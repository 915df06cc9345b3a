#pragma once
// A full-screen announcement (a new combination, a go, a stop, a cleaned board): hidden while idle or
// queued, shown while it plays. It is never played when its cause happens but reserves itself in the
// screen-effect queue, which the board plays at fixed points of a turn.
#include <deque>

#include "core/behaviours/CachedBehaviour.h"
#include "core/events/EventEx.h"
#include "engine/Object.h"

namespace Moonfield {

class UIScreenEffect;
// The queue of reserved announcements, first in first out; an announcement destroyed while queued reads
// as empty and is passed over.
using ScreenEffectQueue = std::deque<engine::Ref<UIScreenEffect>>;

class UIScreenEffect : public Zendra::CachedBehaviour {
public:
    // Seconds it stays shown; 0 or less: nothing hides it on a timer.
    float m_fPlayTime = 2.0f;
    // The reservation callbacks; the manager adds its own.
    Zendra::EventEx::Type<UIScreenEffect*> m_onEnoughCondition;

    virtual void Initialize(Zendra::EventEx::On<UIScreenEffect*> onEnoughCondition);
    // Removes from the queue what this one replaces, before it is appended.
    virtual void CheckConflictReserved(ScreenEffectQueue& reservedEffects) { (void)reservedEffects; }
    virtual void Clear() {}

    bool isPlaying();
    // Shows it from the start and, with a play time, hides it that many seconds of game time later.
    void PlayEffect();
    // Hides it at once; a timed stop still pending is withdrawn, so that a later showing runs its full time.
    void StopEffect();

protected:
    void OnDestroy() override;
    // Reserves this announcement through the reservation callbacks.
    void Reserve() { m_onEnoughCondition.Call(this); }

private:
    int m_iTimedStop = 0;
};

}  // namespace Moonfield
