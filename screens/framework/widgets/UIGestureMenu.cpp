/*
 * Turns pointer callbacks into scene events. Press and click are passed straight on, while a drag
 * is measured at every OnDrag until one direction passes the threshold. m_bEventInvoked carries
 * that state: OnBeginDrag clears it and Fire sets it, so the swipe fires while the finger is still
 * down, not on release.
 */
#include "screens/framework/widgets/UIGestureMenu.h"

#include <cmath>

#include "core/log/DebugEmpty.h"
#include "engine/text/Format.h"
#include "screens/framework/layout/ScreenFacts.h"

namespace Zendra {

std::string UIGestureMenu::Describe(const engine::PointerEventData& data) {
    return engine::FormatArgs("position: ({0}, {1}), pressPosition: ({2}, {3})", data.position.x,
                              data.position.y, data.pressPosition.x, data.pressPosition.y);
}

void UIGestureMenu::OnPointerDown(engine::PointerEventData& data) {
    Debug::LogFormat("OnPointerDown({0})", Describe(data));
    m_eventBtnDown.Invoke();
}

void UIGestureMenu::OnPointerUp(engine::PointerEventData& data) {
    Debug::LogFormat("OnPointerUp({0})", Describe(data));
}

void UIGestureMenu::OnPointerClick(engine::PointerEventData& data) {
    Debug::LogFormat("OnPointerClick({0})", Describe(data));
    m_eventBtnClick.Invoke();
}

void UIGestureMenu::OnBeginDrag(engine::PointerEventData& data) {
    Debug::LogFormat("OnBeginDrag({0})", Describe(data));
    m_bEventInvoked = false;
}

void UIGestureMenu::OnDrag(engine::PointerEventData& data) {
    if (m_bEventInvoked) return;
    // Measured from the press, not from the previous call, so a slow drag adds up to a swipe too.
    const engine::Vector2 moved = data.position - data.pressPosition;
    // Both axes count in screen heights; an empty screen measures no swipe.
    const float height = ScreenFacts::size().y;
    const float sign = m_bInverse ? -1.0f : 1.0f;
    if (std::fabs(moved.y) > std::fabs(moved.x)) {
        // With a height of 1000, a move of 150 up gives 0.15, or -0.15 when inverted, which is
        // below -0.1 and fires the down event. A move of exactly the threshold fires nothing.
        const float amount = sign * ScreenFacts::SafeDivide(moved.y, height);
        if (amount > m_fThreshold)
            Fire(m_eventUp, "eventUp", data);
        else if (amount < -m_fThreshold)
            Fire(m_eventDown, "eventDown", data);
    } else {
        // A move of 80 to the right at the same height gives only 0.08, so the drag goes on being
        // measured.
        const float amount = sign * ScreenFacts::SafeDivide(moved.x, height);
        if (amount > m_fThreshold)
            Fire(m_eventRight, "eventRight", data);
        else if (amount < -m_fThreshold)
            Fire(m_eventLeft, "eventLeft", data);
    }
}

void UIGestureMenu::Fire(engine::SceneEvent<>& event, const char* name,
                         const engine::PointerEventData& data) {
    Debug::LogFormat("OnEndDrag({0}) - {1}", Describe(data), name);
    // Set first: a listener that drags on (or fails) cannot fire a second swipe in this drag.
    m_bEventInvoked = true;
    event.Invoke();
}

}  // namespace Zendra
