/*
 * Opens and closes notices by name through the popup registry, counts open waits and fades the
 * layer. The wait count is static, so waits can be added and taken back without an instance;
 * Update compares it with m_bIndicating and touches the indicator only when the two disagree.
 */
#include "screens/framework/popups/GlobalTopUI.h"

#include <algorithm>

#include "engine/ui/RoutineTween.h"
#include "engine/ui/Tween.h"
#include "screens/framework/focus/UIWindowManager.h"
#include "screens/framework/popups/UIPopupSingle.h"

namespace Zendra {

void GlobalTopUI::OpenOkPopUp(const std::string& popupName, const std::string& title, const std::string& text,
                              const EventEx::On<>& onOk, bool bForceShowOnTopUI) {
    // Without a template nothing opens and onOk is not passed on.
    if (templateOkPopup.empty()) return;
    engine::Transform* parent = UIWindowManager::PopupRootTransform();
    if (!parent || bForceShowOnTopUI) parent = transformParentPanel.get();
    UIPopupSingle::CreatePopup(templateOkPopup, parent, popupName, title, text, onOk);
}

void GlobalTopUI::OpenOkPopUp(const std::string& text, const EventEx::On<>& onOk, bool bForceShowOnTopUI) {
    OpenOkPopUp(DEFAULT_OK_POPUP_NAME, "Notice", text, onOk, bForceShowOnTopUI);
}

void GlobalTopUI::CloseOkPopup() {
    UIPopup::ClosePopup(DEFAULT_OK_POPUP_NAME);
}

void GlobalTopUI::CloseYesNoPopup() {
    UIPopup::ClosePopup(DEFAULT_YES_NO_POPUP_NAME);
}

void GlobalTopUI::IncWaiting(int amount, const std::string& name) {
    if (amount <= 0) return;
    // A name already in the set drops the whole call, whatever its amount.
    if (!name.empty() && !s_waitingSet.insert(name).second) return;
    s_waitingCount += amount;
}

void GlobalTopUI::DecWaiting(int amount, const std::string& name) {
    if (amount <= 0 || s_waitingCount <= 0) return;
    if (!name.empty() && s_waitingSet.erase(name) == 0) return;
    // The name is forgotten at the first take-back, so it must give the full amount: after 2 added
    // under "load", taking back 1 leaves 1, and a second take-back under "load" is ignored.
    s_waitingCount = std::max(0, s_waitingCount - amount);
}

void GlobalTopUI::ResetWaiting() {
    s_waitingCount = 0;
    s_waitingSet.clear();
}

void GlobalTopUI::SetVisibility(float alpha, float duration) {
    // Stopped first, or two fades would write the same alpha.
    StopCoroutine(m_fade);
    m_fade = StartCoroutine(AlphaFade(alpha, duration));
}

engine::Routine GlobalTopUI::AlphaFade(float alpha, float duration) {
    const float target = std::clamp(alpha, 0.0f, 1.0f);
    engine::Ref<engine::CanvasGroup> group = m_objCanvasGroup;
    if (!group) co_return;
    if (duration <= 0) {
        group->setAlpha(target);
        co_return;
    }
    // Starts from the current alpha, so a fade that interrupts another goes on without a jump.
    engine::Tween* tween = engine::Tween::FadeTo(group->entity(), target, duration);
    const engine::RoutineTween fade(tween ? tween->setUnscaledTime(true)->setFrom({group->alpha(), 0, 0, 0})
                                          : nullptr);
    while (fade.running()) co_yield nullptr;
}

void GlobalTopUI::TestFunc() {
    Debug::Log("1 clicked!!");
}

void GlobalTopUI::TestFunc2() {
    Debug::Log("2 clicked!!");
}

void GlobalTopUI::OnAwake() {
    m_objCanvasGroup = entity()->GetComponentInChildren<engine::CanvasGroup>(true);
}

void GlobalTopUI::OnQuit() {
    UIPopup::ClearPopup();
}

void GlobalTopUI::Start() {
    if (!objIndicator) {
        Debug::LogWarning("GlobalTopUI - no waiting indicator is set");
        return;
    }
    // Taken from the scene, so that an indicator placed active with no wait open is hidden by the
    // first Update.
    m_bIndicating = objIndicator->activeSelf();
}

void GlobalTopUI::Update() {
    if (!objIndicator) return;
    if (s_waitingCount > 0 && !m_bIndicating) {
        objIndicator->SetActive(true);
        m_bIndicating = true;
    } else if (s_waitingCount == 0 && m_bIndicating) {
        objIndicator->SetActive(false);
        m_bIndicating = false;
    }
}

}  // namespace Zendra
