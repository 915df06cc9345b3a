#pragma once
// A bar whose handle shows which part of a scroll view's content is in sight: the handle's length is the
// visible fraction (`size`) of the track, its place the scroll position (`value`: 0 at the bottom or left,
// 1 at the top or right). Dragging along the track moves the value; a scroll view given the bar follows it
// and sets it as the content moves.
#include "engine/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable, public IDragHandler {
public:
    enum class Direction { BottomToTop, LeftToRight };

    Direction direction() const { return m_direction; }
    void setDirection(Direction direction);
    // A child of the track, stretched by the bar across it and placed along it.
    RectTransform* handleRect() const { return m_handle.get(); }
    void setHandleRect(RectTransform* handle);

    float value() const { return m_value; }
    // Clamped to [0, 1]; a change raises onValueChanged.
    void setValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The handle's share of the track, within [0, 1].
    float size() const { return m_size; }
    void setSize(float size);
    SceneEvent<float>& onValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    // Sets the value that puts the handle's middle under the pointer.
    void SetFromPointer(const Vector2& screen);
    void PlaceHandle();

    Direction m_direction = Direction::BottomToTop;
    Ref<RectTransform> m_handle;
    float m_value = 0;
    float m_size = 0.2f;
    SceneEvent<float> m_onValueChanged;
};

}  // namespace engine
