/*
 * Turns pointer positions into a stick direction: FollowPointer scales the local point by the area
 * size that Start measured once, and SetInput limits, stores and shows it.
 */
#include "screens/framework/widgets/VirtualPad.h"

#include <cmath>

namespace Zendra {

void VirtualPad::Start() {
    if (!m_tranTouchArea) m_tranTouchArea = dynamic_cast<engine::RectTransform*>(transform());
    if (m_tranTouchArea) m_vecTouchAreaSize = m_tranTouchArea->sizeDelta();
}

void VirtualPad::FollowPointer(const engine::PointerEventData& data) {
    engine::Vector2 local;
    if (!m_tranTouchArea || !m_tranTouchArea->ScreenPointToLocalPoint(data.position, local)) return;
    // An empty touch area has no direction to give.
    if (m_vecTouchAreaSize.x == 0 || m_vecTouchAreaSize.y == 0) return;
    // Maps 0 to the full size onto -1 to 1: in an area 200 wide, x 150 gives 0.5.
    SetInput({2 * (local.x / m_vecTouchAreaSize.x) - 1, 2 * (local.y / m_vecTouchAreaSize.y) - 1});
}

void VirtualPad::SetInput(engine::Vector2 p) {
    const float squared = p.x * p.x + p.y * p.y;
    // Only longer vectors are shortened, so (1, 1) becomes about (0.71, 0.71) while (0.5, 0)
    // stays.
    if (squared > 1) {
        const float length = std::sqrt(squared);
        p = {p.x / length, p.y / length};
    }
    m_vecInput = {p.x, p.y, 0};
    if (m_tranStick)
        m_tranStick->setAnchoredPosition({m_vecTouchAreaSize.x / 3 * p.x, m_vecTouchAreaSize.y / 3 * p.y});
}

}  // namespace Zendra
