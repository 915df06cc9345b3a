/*
 * Forwards open and close requests to the focus window and relays that window's focus events to
 * the virtual methods; without a window the requests do nothing.
 */
#include "screens/framework/focus/UIWindowComponent.h"

#include "engine/Entity.h"

namespace Zendra {

void UIWindowComponent::OpenWindow() {
    if (m_focusWindow) m_focusWindow->OpenWindow();
}

void UIWindowComponent::EscapeWindow() {
    if (m_focusWindow) m_focusWindow->CloseWindow();
}

void UIWindowComponent::CloseWindow() {
    if (m_focusWindow) m_focusWindow->CloseWindow();
}

void UIWindowComponent::Awake() {
    if (!m_focusWindow) m_focusWindow = entity()->GetComponent<UIFocusWindow>();
    if (!m_focusWindow) return;
    m_focusWindow->onFocused.Add(EventEx::On<>(this, &UIWindowComponent::OnFocused));
    m_focusWindow->onUnfocused.Add(EventEx::On<>(this, &UIWindowComponent::OnUnfocused));
    // The window may have announced its focus before this component subscribed, so the missed call
    // is made up here.
    if (m_focusWindow->isFocused()) OnFocused();
}

void UIWindowComponent::OnDestroy() {
    if (!m_focusWindow) return;
    m_focusWindow->onFocused.Delete(EventEx::On<>(this, &UIWindowComponent::OnFocused));
    m_focusWindow->onUnfocused.Delete(EventEx::On<>(this, &UIWindowComponent::OnUnfocused));
}

}  // namespace Zendra
