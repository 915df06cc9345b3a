#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/RectTransform.h"

namespace engine {

void Scrollbar::setDirection(Direction direction) {
    m_direction = direction;
    PlaceHandle();
}

void Scrollbar::setHandleRect(RectTransform* handle) {
    m_handle = handle;
    PlaceHandle();
}

void Scrollbar::setSize(float size) {
    m_size = std::clamp(size, 0.0f, 1.0f);
    if (!(m_size == m_size)) m_size = 0;  // NaN
    PlaceHandle();
}

void Scrollbar::Set(float value, bool notify) {
    const float v = value == value ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    const bool changed = v != m_value;
    m_value = v;
    PlaceHandle();
    if (changed && notify) m_onValueChanged.Invoke(m_value);
}

void Scrollbar::PlaceHandle() {
    RectTransform* handle = m_handle.get();
    if (!handle) return;
    const float from = m_value * (1 - m_size);
    const bool vertical = m_direction == Direction::BottomToTop;
    handle->setAnchorMin(vertical ? Vector2(0, from) : Vector2(from, 0));
    handle->setAnchorMax(vertical ? Vector2(1, from + m_size) : Vector2(from + m_size, 1));
    handle->setSizeDelta(Vector2::zero());
    handle->setAnchoredPosition(Vector2::zero());
}

void Scrollbar::SetFromPointer(const Vector2& screen) {
    auto* track = dynamic_cast<RectTransform*>(transform());
    Vector2 local;
    if (!track || !track->ScreenPointToLocalPoint(screen, local)) return;
    const Rect r = track->rect();
    const bool vertical = m_direction == Direction::BottomToTop;
    const float length = vertical ? r.height : r.width;
    const float room = length * (1 - m_size);
    if (room <= 0) return;
    const float along = vertical ? local.y - r.yMin() : local.x - r.xMin();
    setValue((along - length * m_size / 2) / room);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace engine
