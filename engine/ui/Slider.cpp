/*
 * Turns pointer positions and code calls into one clamped value and mirrors it in the anchors of a
 * fill and a handle. A press or drag becomes a fraction of the bar's width, then a value in the
 * range, and Set decides whether anything changed. On a change Set moves the visuals before it
 * runs the listeners, so they find the new value and layout.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
    m_min = minValue;
    m_max = std::max(minValue, maxValue);
    Set(m_value, true);
}

void Slider::setWholeNumbers(bool value) {
    m_wholeNumbers = value;
    Set(m_value, true);
}

float Slider::normalizedValue() const {
    return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.0f;
}

void Slider::setNormalizedValue(float fraction) {
    setValue(m_min + (m_max - m_min) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::setFillRect(RectTransform* fill) {
    m_fill = fill;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* handle) {
    m_handle = handle;
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    // NaN would pass through the clamp and never equal the old value, so it has to stop here.
    if (!std::isfinite(value)) return;
    value = std::clamp(value, m_min, m_max);
    if (m_wholeNumbers) value = std::round(value);
    // A listener that sets the same value again ends here instead of looping.
    if (value == m_value) return;
    m_value = value;
    UpdateVisuals();
    if (notify) m_onValueChanged.Invoke(value);
}

void Slider::SetFromPointer(const Vector2& screen) {
    auto* bar = dynamic_cast<RectTransform*>(transform());
    Vector2 local;
    if (!bar || !bar->ScreenPointToLocalPoint(screen, local)) return;
    const Rect r = bar->rect();
    if (r.width <= 0) return;
    // On a bar 200 wide with its left edge at local x -100, a pointer at x 50 gives (50 + 100) /
    // 200 = 0.75; past either end the fraction is held to 0 or 1.
    setNormalizedValue((local.x - r.xMin()) / r.width);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::UpdateVisuals() {
    const float at = normalizedValue();
    if (RectTransform* fill = m_fill.get()) {
        fill->setAnchorMin(Vector2(0, fill->anchorMin().y));
        fill->setAnchorMax(Vector2(at, fill->anchorMax().y));
    }
    if (RectTransform* handle = m_handle.get()) {
        handle->setAnchorMin(Vector2(at, handle->anchorMin().y));
        handle->setAnchorMax(Vector2(at, handle->anchorMax().y));
    }
}

}  // namespace engine
