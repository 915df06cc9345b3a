#pragma once
// A focus window: while enabled on top of its siblings (or opened) it is listed, the front of the list
// being the focused window. Enabling a window over its siblings focuses it; disabling the focused one
// hands the focus to the window focused before it. Every window hears its focus and its loss exactly in
// turn, also when windows open and close from inside those notifications. Main thread only.
#include <vector>

#include "core/behaviours/CachedBehaviour.h"
#include "core/events/EventEx.h"
#include "engine/Object.h"

namespace Zendra {

class UIFocusWindow : public CachedBehaviour {
public:
    static inline EventEx::Type<UIFocusWindow*> onWindowFocused;
    static inline EventEx::Type<UIFocusWindow*> onWindowUnfocused;
    EventEx::Type<> onFocused;
    EventEx::Type<> onUnfocused;
    // Whether CloseAllWindow may close this window.
    bool m_bCloseAll = true;

    static UIFocusWindow* GetFocusedWindow();
    bool isFocused() const;

    // Moves the window to the last sibling and focuses it, activating it when it is inactive.
    void OpenWindow();
    // Deactivates the window, which hands the focus on.
    void CloseWindow();
    // Closes every listed window that allows it, over a copy of the list.
    static void CloseAllWindow();
    // Empties the list without closing or notifying anything.
    static void ClearFocusedUI();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Lists the window at the front.
    void Focus();
    void Unlist();
    bool IsOnTop();
    // Brings the notifications up to the list: the window that heard its focus last hears its loss once
    // it is no longer the front, then the front hears its focus.
    static void Settle();

    static inline std::vector<engine::Ref<UIFocusWindow>> s_lstFocusedUI;
    // The window whose focus was announced and not yet taken back.
    static inline engine::Ref<UIFocusWindow> s_announced;
};

}  // namespace Zendra
