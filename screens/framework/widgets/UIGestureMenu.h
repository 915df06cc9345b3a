#pragma once
// A swipe detector: a drag longer than a fraction of the screen height fires one direction event, at
// most one per drag; a press and a click fire their own events. The axis is the one the finger moved
// most along (horizontal on a tie), and both axes are measured against the screen height. Inverted (the
// default), a finger moving up fires the down event and one moving right fires the left event.
#include <string>

#include "engine/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/SceneEvent.h"

namespace Zendra {

class UIGestureMenu : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler {
public:
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;

    float m_fThreshold = 0.1f;
    bool m_bInverse = true;
    engine::SceneEvent<> m_eventBtnDown;
    engine::SceneEvent<> m_eventBtnClick;
    engine::SceneEvent<> m_eventUp;
    engine::SceneEvent<> m_eventDown;
    engine::SceneEvent<> m_eventLeft;
    engine::SceneEvent<> m_eventRight;
    bool m_bEventInvoked = false;

private:
    void Fire(engine::SceneEvent<>& event, const char* name, const engine::PointerEventData& data);
    static std::string Describe(const engine::PointerEventData& data);
};

}  // namespace Zendra
