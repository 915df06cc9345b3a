#pragma once
// A value picked along a bar from left to right: between a minimum and a maximum, whole numbers if asked.
// A press or drag on the bar sets the value under the pointer; the fill and the handle follow the value.
#include "engine/Object.h"
#include "engine/ui/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    // A maximum below the minimum is taken as equal to it.
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void setWholeNumbers(bool value);

    float value() const { return m_value; }
    // Clamped to the range (and rounded with whole numbers); a change raises onValueChanged.
    void setValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float fraction);
    SceneEvent<float>& onValueChanged() { return m_onValueChanged; }

    // The fill spans the bar up to the value; the handle sits at it. Either may be null.
    void setFillRect(RectTransform* fill);
    void setHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    void SetFromPointer(const Vector2& screen);
    void UpdateVisuals();

    float m_min = 0;
    float m_max = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
    SceneEvent<float> m_onValueChanged;
};

}  // namespace engine
