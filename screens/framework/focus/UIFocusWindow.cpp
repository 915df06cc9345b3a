/*
 * Keeps a list of focus windows, latest focus first, and tells windows and listeners when the
 * front changes. Enabling, disabling and destroying edit the list, and Settle then compares its
 * front with s_announced and sends the notifications. A change of the front that should be heard
 * needs a Settle after it.
 */
#include "screens/framework/focus/UIFocusWindow.h"

#include <algorithm>

#include "core/log/DebugEmpty.h"
#include "engine/Entity.h"
#include "engine/Transform.h"

namespace Zendra {

namespace {

// Notifications that keep moving the focus (windows that open one another for ever) give up here.
constexpr int MAX_SETTLE_STEPS = 256;

}  // namespace

UIFocusWindow* UIFocusWindow::GetFocusedWindow() {
    std::erase_if(s_lstFocusedUI, [](const engine::Ref<UIFocusWindow>& window) { return !window; });
    return s_lstFocusedUI.empty() ? nullptr : s_lstFocusedUI.front().get();
}

bool UIFocusWindow::isFocused() const {
    return GetFocusedWindow() == this;
}

void UIFocusWindow::OpenWindow() {
    // Moved before activation, since OnEnable focuses the window only when no active sibling comes
    // after it.
    transform()->SetAsLastSibling();
    if (entity()->activeSelf())
        Focus();
    else
        entity()->SetActive(true);
}

void UIFocusWindow::CloseWindow() {
    entity()->SetActive(false);
}

void UIFocusWindow::CloseAllWindow() {
    const std::vector<engine::Ref<UIFocusWindow>> listed = s_lstFocusedUI;
    for (const engine::Ref<UIFocusWindow>& window : listed)
        if (window && window->m_bCloseAll) window->CloseWindow();
}

void UIFocusWindow::ClearFocusedUI() {
    s_lstFocusedUI.clear();
    // Forgotten too, or the next Settle would announce a loss for a window of the cleared list.
    s_announced = nullptr;
}

void UIFocusWindow::OnEnable() {
    if (IsOnTop()) Focus();
}

void UIFocusWindow::OnDisable() {
    Unlist();
    Settle();
}

void UIFocusWindow::OnDestroy() {
    Unlist();
    Settle();
}

bool UIFocusWindow::IsOnTop() {
    engine::Entity* parent = entity()->parent();
    if (!parent) return true;
    const std::vector<engine::Entity*> siblings = parent->children();
    const auto self = std::find(siblings.begin(), siblings.end(), entity());
    if (self == siblings.end()) return true;
    bool later = false;
    for (auto it = self + 1; it != siblings.end(); ++it) {
        if ((*it)->activeSelf()) return false;
        later = true;
    }
    // With siblings A, this and B, where B is inactive, the window counts as on top and moves to
    // the end; with B active the loop has already returned false.
    if (later) transform()->SetAsLastSibling();
    return true;
}

void UIFocusWindow::Focus() {
    if (GetFocusedWindow() == this) return;
    Unlist();
    s_lstFocusedUI.insert(s_lstFocusedUI.begin(), engine::Ref<UIFocusWindow>(this));
    Settle();
}

void UIFocusWindow::Unlist() {
    std::erase_if(s_lstFocusedUI, [this](const engine::Ref<UIFocusWindow>& window) {
        return !window || window.get() == this;
    });
}

void UIFocusWindow::Settle() {
    for (int step = 0; step < MAX_SETTLE_STEPS; ++step) {
        UIFocusWindow* front = GetFocusedWindow();
        UIFocusWindow* announced = s_announced.get();
        if (announced == front) return;
        if (announced) {
            // Cleared before the calls, so a handler that changes the focus does not have the same
            // loss sent twice. The loop then looks at the front again, as a handler may have moved
            // it.
            s_announced = nullptr;
            announced->onUnfocused.Call();
            onWindowUnfocused.Call(announced);
            continue;
        }
        s_announced = front;
        front->onFocused.Call();
        onWindowFocused.Call(front);
    }
    Debug::LogError("UIFocusWindow - the focus kept moving from inside its own notifications; left as it is");
}

}  // namespace Zendra
