/*
 * Keeps the shared list of enabled focus objects and sends the back key down it. Enabling puts an
 * object in front; disabling or destroying takes it out.
 */
#include "screens/framework/focus/UIFocusObject.h"

#include <algorithm>

namespace Zendra {

bool UIFocusObject::ProcessEscapeObjects() {
    // A copy: the escape event may enable or disable focus objects.
    const std::vector<engine::Ref<UIFocusObject>> listed = s_lstFocusedUI;
    for (const engine::Ref<UIFocusObject>& object : listed)
        if (object && object->hasEscapeEvent) return object->ProcessEscape();
    return false;
}

bool UIFocusObject::ProcessEscape() {
    if (!hasEscapeEvent) return false;
    m_onEscapeKey.Invoke();
    return true;
}

UIFocusObject* UIFocusObject::GetFocusedObject() {
    // References to destroyed objects test false; they go first, so the front is a live object or
    // the list is empty.
    std::erase_if(s_lstFocusedUI, [](const engine::Ref<UIFocusObject>& object) { return !object; });
    return s_lstFocusedUI.empty() ? nullptr : s_lstFocusedUI.front().get();
}

void UIFocusObject::ClearFocusedObjects() {
    s_lstFocusedUI.clear();
}

void UIFocusObject::Unlist() {
    std::erase_if(s_lstFocusedUI, [this](const engine::Ref<UIFocusObject>& object) {
        return !object || object.get() == this;
    });
}

void UIFocusObject::OnEnable() {
    // Taken out first, so an object is listed once and moves to the front when enabled again.
    Unlist();
    s_lstFocusedUI.insert(s_lstFocusedUI.begin(), engine::Ref<UIFocusObject>(this));
}

void UIFocusObject::OnDisable() {
    Unlist();
}

void UIFocusObject::OnDestroy() {
    Unlist();
}

}  // namespace Zendra
