/*
 * Ties a button to one stored flag, which a touch flips and whose change event updates the mark.
 */
#include "game/defines/UIButtonBoolRule.h"

#include "core/components/EntityExtensions.h"
#include "core/events/EventEx.h"

namespace Moonfield {

void UIButtonBoolRule::OnClick() {
    Zendra::PrefsBool& stored = rule();
    // Leaves the mark alone; it follows through the subscription made in Start.
    stored.setValue(!stored.Value());
}

void UIButtonBoolRule::SetMark(bool bRule) {
    Zendra::EntityExtensions::SafeSetActive(m_objOn.get(), !bRule);
}

void UIButtonBoolRule::Start() {
    rule().Subscribe(Zendra::EventEx::On<bool>(this, &UIButtonBoolRule::SetMark), true);
}

void UIButtonBoolRule::OnDestroy() {
    rule().Unsubscribe(Zendra::EventEx::On<bool>(this, &UIButtonBoolRule::SetMark));
}

}  // namespace Moonfield
