#pragma once
// The announcement of a stop, by either seat.
#include "screens/game/effects/UIScreenEffect.h"

namespace Moonfield {

class UIScreenEffectStop : public UIScreenEffect {
public:
    void Initialize(Zendra::EventEx::On<UIScreenEffect*> onEnoughCondition) override;
    void Clear() override;

private:
    // Bound through a handle, as the go announcement's.
    Zendra::EventEx::On<> m_onStop;
};

}  // namespace Moonfield
