#pragma once
// Plays the reserved announcements one at a time when the board asks, at fixed points of a turn, and
// tells the board when the last has ended. The queue is static so that announcements reserve themselves
// without knowing the manager; the manager empties it when a hand starts and when it is destroyed (a
// scene reload leaves no destroyed announcement behind).
#include "core/events/EventEx.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/game/effects/UIScreenEffect.h"

namespace Moonfield {

class UIScreenEffectManager : public engine::Component {
public:
    // Reserved when the board is cleaned; optional.
    engine::Ref<UIScreenEffect> m_effectCleanBoard;

    static void Reserve(UIScreenEffect* newEffect);
    static void Cancel(UIScreenEffect* newEffect);
    static void ClearEffectQueue();
    // Stops what still plays; then starts the next queued announcement (false when none is left).
    static bool PlayNext();
    static bool isQueuePlaying();
    static const ScreenEffectQueue& queue() { return s_queueEffects; }
    static UIScreenEffect* playing() { return s_fxPlaying.get(); }

    void OnPlayScreenEffects(Zendra::EventEx::On<> onFinished);
    void OnStartPlay() { ClearEffectQueue(); }
    void OnCleanBoard();
    void InitEffect(UIScreenEffect* effect);
    void ClearEffect(UIScreenEffect* effect);

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine CoPlayScreenEffects(Zendra::EventEx::On<> onFinished);
    std::vector<UIScreenEffect*> Effects() const;
    void Finish();

    static inline ScreenEffectQueue s_queueEffects;
    static inline engine::Ref<UIScreenEffect> s_fxPlaying;

    bool m_bSubscribed = false;
    // The board's continuation while a play of the queue runs.
    Zendra::EventEx::On<> m_onFinished;
};

}  // namespace Moonfield
