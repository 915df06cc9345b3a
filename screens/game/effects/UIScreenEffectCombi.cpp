/*
 * Listens to the calculators' shared event and reserves the announcement when its own rule is
 * made. Initialize subscribes, OnAddNewCombi filters by name, and Clear unsubscribes.
 * CheckConflictReserved then thins out the queue before this one joins it.
 */
#include "screens/game/effects/UIScreenEffectCombi.h"

#include <algorithm>

#include "game/board/CardGroup.h"
#include "game/scoring/Calculator.h"

namespace Moonfield {

void UIScreenEffectCombi::Initialize(Zendra::EventEx::On<UIScreenEffect*> onEnoughCondition) {
    UIScreenEffect::Initialize(onEnoughCondition);
    if (!m_combiCheck) return;
    // The handler is made once and kept, so that Clear can delete the same one that was added.
    if (m_onAddNewCombi.isEmpty())
        m_onAddNewCombi = Zendra::EventEx::On<Calculator*, CombiInfoPtr>(
            [self = engine::Ref<UIScreenEffectCombi>(this)](Calculator* calculator, CombiInfoPtr info) {
                if (self) self->OnAddNewCombi(calculator, info);
            });
    Calculator::onAddNewCombi.Add(m_onAddNewCombi);
}

void UIScreenEffectCombi::Clear() {
    Calculator::onAddNewCombi.Delete(m_onAddNewCombi);
}

void UIScreenEffectCombi::OnAddNewCombi(Calculator* calculator, CombiInfoPtr newInfo) {
    (void)calculator;
    // Rules are matched by name, not by pointer, here and in Cancels.
    if (m_combiCheck && newInfo && newInfo->name() == m_combiCheck->name()) Reserve();
}

bool UIScreenEffectCombi::Cancels(const UIScreenEffectCombi& queued) const {
    if (!queued.m_combiCheck) return false;
    return std::any_of(m_combiCancel.begin(), m_combiCancel.end(), [&](const CombinationPtr& rule) {
        return rule && rule->name() == queued.m_combiCheck->name();
    });
}

void UIScreenEffectCombi::CheckConflictReserved(ScreenEffectQueue& reservedEffects) {
    std::erase_if(reservedEffects, [this](const engine::Ref<UIScreenEffect>& queued) {
        // Null for a destroyed entry and for any other kind of effect, so those stay in the queue.
        auto* combi = dynamic_cast<UIScreenEffectCombi*>(queued.get());
        return combi && Cancels(*combi);
    });
}

}  // namespace Moonfield
