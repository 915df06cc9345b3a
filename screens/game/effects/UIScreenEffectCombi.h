#pragma once
// The announcement of one named combination, made by either seat; it replaces the queued announcements
// of the rules it outranks (a five-brights announcement removes a waiting three-brights one).
#include <vector>

#include "game/scoring/CombiInfo.h"
#include "game/scoring/Combination.h"
#include "screens/game/effects/UIScreenEffect.h"

namespace Moonfield {

class Calculator;

class UIScreenEffectCombi : public UIScreenEffect {
public:
    CombinationPtr m_combiCheck;
    std::vector<CombinationPtr> m_combiCancel;

    void Initialize(Zendra::EventEx::On<UIScreenEffect*> onEnoughCondition) override;
    void CheckConflictReserved(ScreenEffectQueue& reservedEffects) override;
    void Clear() override;

private:
    void OnAddNewCombi(Calculator* calculator, CombiInfoPtr newInfo);
    bool Cancels(const UIScreenEffectCombi& queued) const;
    // Bound through a handle, as the go announcement's.
    Zendra::EventEx::On<Calculator*, CombiInfoPtr> m_onAddNewCombi;
};

}  // namespace Moonfield
