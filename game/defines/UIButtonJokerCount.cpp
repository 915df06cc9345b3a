/*
 * Ties a button to the shared bonus-card count, subscribing in Start and unsubscribing in
 * OnDestroy.
 */
#include "game/defines/UIButtonJokerCount.h"

#include <cstdint>

#include "core/components/EntityExtensions.h"
#include "core/events/EventEx.h"
#include "game/play/PlayManager.h"

namespace Moonfield {

void UIButtonJokerCount::OnClick() {
    // Only stores the count; the marks follow from the change event.
    PlayManager::bonesPeeCount.setValue(m_iBonusPeeCount);
}

void UIButtonJokerCount::OnBonusPeeCount(int iCount) {
    // With 3 set here, a stored 3 shows the mark and 2 hides it.
    Zendra::EntityExtensions::SafeSetActive(m_objOn.get(), iCount == m_iBonusPeeCount);
}

void UIButtonJokerCount::Start() {
    PlayManager::bonesPeeCount.Subscribe(
        Zendra::EventEx::On<std::int32_t>(this, &UIButtonJokerCount::OnBonusPeeCount), true);
}

void UIButtonJokerCount::OnDestroy() {
    PlayManager::bonesPeeCount.Unsubscribe(
        Zendra::EventEx::On<std::int32_t>(this, &UIButtonJokerCount::OnBonusPeeCount));
}

}  // namespace Moonfield
