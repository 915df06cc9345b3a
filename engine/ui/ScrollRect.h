#pragma once
// A view that scrolls a larger content rectangle inside its viewport by dragging. The content is a child
// of the viewport and stays within it: it never leaves a gap at an edge, and an axis on which the content
// is no larger than the viewport does not scroll. The normalised position is 0 at the left and bottom
// edge of the content, 1 at the right and top. The viewport clips the content (it is given a mask when it
// has none).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/SceneEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* content() const { return m_content.get(); }
    void setContent(RectTransform* content) { m_content = content; }
    // Its own rectangle unless one is set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport);
    bool horizontal() const { return m_horizontal; }
    void setHorizontal(bool value) { m_horizontal = value; }
    bool vertical() const { return m_vertical; }
    void setVertical(bool value) { m_vertical = value; }

    Vector2 normalizedPosition() const;
    // Clamped to [0, 1] on each axis; raises onValueChanged when the content moved.
    void setNormalizedPosition(const Vector2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }
    SceneEvent<Vector2>& onValueChanged() { return m_onValueChanged; }

    bool isDragging() const { return m_dragging; }
    void OnBeginDrag(PointerEventData&) override { m_dragging = true; }
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData&) override { m_dragging = false; }

protected:
    void Awake() override { MaskViewport(); }

private:
    void MaskViewport();
    struct Span {
        Vector2 contentMin, contentSize, viewMin, viewSize;
    };
    // The content's and the viewport's rectangles in the viewport's space; false without a content.
    bool Measure(Span& span) const;
    // Moves the content's lower-left corner to `min` on the scrolling axes, within the limits.
    void MoveContentTo(Vector2 min, const Span& span);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    bool m_dragging = false;
    SceneEvent<Vector2> m_onValueChanged;
};

}  // namespace engine
