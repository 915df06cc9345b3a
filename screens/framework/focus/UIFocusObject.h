#pragma once
// A receiver of the back key: while enabled it is listed, the most recently enabled first, and the first
// listed object with an escape event takes the key (even when that event has no listener), shadowing the
// ones behind it and UIEventManager.onInputEscape. Main thread only.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/SceneEvent.h"

namespace Zendra {

class UIFocusObject : public engine::Component {
public:
    // Scene data: whether the object has an escape event at all, and its listeners.
    bool hasEscapeEvent = true;
    engine::SceneEvent<>& onEscapeKey() { return m_onEscapeKey; }

    // The back key to the first listed object with an escape event; false when no listed object has one.
    static bool ProcessEscapeObjects();
    // This object's escape event; false when it has none.
    bool ProcessEscape();
    static UIFocusObject* GetFocusedObject();
    static void ClearFocusedObjects();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unlist();

    engine::SceneEvent<> m_onEscapeKey;
    static inline std::vector<engine::Ref<UIFocusObject>> s_lstFocusedUI;
};

}  // namespace Zendra
