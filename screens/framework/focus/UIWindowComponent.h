#pragma once
// Base of the components that live on a focus window and hear its focus changes: it takes the window on
// its own entity when none was set, and hears at once when that window already has the focus.
#include "core/behaviours/CachedBehaviour.h"
#include "engine/Object.h"
#include "screens/framework/focus/UIFocusWindow.h"

namespace Zendra {

class UIWindowComponent : public CachedBehaviour {
public:
    // Scene data; set before the component wakes.
    void setFocusWindow(UIFocusWindow* window) { m_focusWindow = window; }
    UIFocusWindow* focusWindow() const { return m_focusWindow.get(); }
    bool isFocused() const { return m_focusWindow && m_focusWindow->isFocused(); }

    virtual void OnFocused() {}
    virtual void OnUnfocused() {}
    virtual void OpenWindow();
    // The back key's answer; the same as a plain close here.
    virtual void EscapeWindow();
    virtual void CloseWindow();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<UIFocusWindow> m_focusWindow;
};

}  // namespace Zendra
