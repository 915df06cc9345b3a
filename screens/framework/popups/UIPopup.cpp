/*
 * Looks popups up by name and hides them, leaving them registered for reuse until they are
 * destroyed or the registry is cleared.
 */
#include "screens/framework/popups/UIPopup.h"

namespace Zendra {

UIPopup* UIPopup::Registered(const std::string& popupName) {
    auto found = s_dicPopUp.find(popupName);
    // An unknown name and an emptied reference both give null.
    return found == s_dicPopUp.end() ? nullptr : found->second.get();
}

bool UIPopup::IsPopupOpened(const std::string& popupName) {
    UIPopup* popup = Registered(popupName);
    return popup && popup->isOpened();
}

void UIPopup::ClosePopup(const std::string& popupName) {
    if (UIPopup* popup = Registered(popupName)) popup->ClosePopup();
}

void UIPopup::ClearPopup() {
    s_dicPopUp.clear();
}

void UIPopup::ClosePopup() {
    entity()->SetActive(false);
    Clear();
}

void UIPopup::Clear() {
    m_uiPopup.ClearUIHandle();
}

void UIPopup::OnDestroy() {
    UIWindowComponent::OnDestroy();
    auto found = s_dicPopUp.find(m_szPopupName);
    // A different live popup registered under the same name keeps its entry.
    if (found != s_dicPopUp.end() && (!found->second || found->second.get() == this)) s_dicPopUp.erase(found);
}

}  // namespace Zendra
