#pragma once
// A view that scrolls a larger content rectangle inside its viewport by dragging and by the mouse wheel.
// The content is a child of the viewport. The normalised position is 0 at the left and bottom edge of
// the content, 1 at the right and top; an axis on which the content is no larger than the viewport does
// not scroll. The viewport clips the content (it is given a mask when it has none).
//
// How the content keeps to the viewport: clamped (never a gap at an edge), elastic (a drag may pull it
// past an edge against a growing resistance, and once let go it springs back within about `elasticity`
// seconds), or unrestricted. With inertia, content let go keeps its speed and slows by the deceleration
// rate (the share of speed left after one second). The motion runs on unscaled time, so a paused game
// still scrolls. Scroll bars given to the view show the visible share and the position, and move the
// content when dragged.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/SceneEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return m_content.get(); }
    void setContent(RectTransform* content) { m_content = content; }
    // Its own rectangle unless one is set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport);
    bool horizontal() const { return m_horizontal; }
    void setHorizontal(bool value) { m_horizontal = value; }
    bool vertical() const { return m_vertical; }
    void setVertical(bool value) { m_vertical = value; }

    MovementType movementType() const { return m_movementType; }
    void setMovementType(MovementType type) { m_movementType = type; }
    float elasticity() const { return m_elasticity; }
    void setElasticity(float seconds) { m_elasticity = seconds > 0 ? seconds : 0; }
    bool inertia() const { return m_inertia; }
    void setInertia(bool value) { m_inertia = value; }
    float decelerationRate() const { return m_decelerationRate; }
    void setDecelerationRate(float rate) { m_decelerationRate = rate > 0 ? (rate < 1 ? rate : 1) : 0; }
    // Content pixels per line of the wheel.
    float scrollSensitivity() const { return m_scrollSensitivity; }
    void setScrollSensitivity(float pixels) { m_scrollSensitivity = pixels; }
    // The content's speed in viewport units per second.
    Vector2 velocity() const { return m_velocity; }
    void setVelocity(const Vector2& velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = Vector2::zero(); }

    Scrollbar* horizontalScrollbar() const { return m_horizontalBar.get(); }
    void setHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* verticalScrollbar() const { return m_verticalBar.get(); }
    void setVerticalScrollbar(Scrollbar* bar);

    Vector2 normalizedPosition() const;
    // Clamped to [0, 1] on each axis; raises onValueChanged when the content moved.
    void setNormalizedPosition(const Vector2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }
    SceneEvent<Vector2>& onValueChanged() { return m_onValueChanged; }

    bool isDragging() const { return m_dragging; }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData&) override { m_dragging = false; }
    void OnScroll(PointerEventData& data) override;

protected:
    void Awake() override { MaskViewport(); }
    void LateUpdate() override;

private:
    void MaskViewport();
    struct Span {
        Vector2 contentMin, contentSize, viewMin, viewSize;
    };
    // The content's and the viewport's rectangles in the viewport's space; false without a content.
    bool Measure(Span& span) const;
    // Where the content's lower-left corner may lie nearest to `min` on the scrolling axes (the other
    // axes keep it where it is).
    Vector2 Limit(Vector2 min, const Span& span) const;
    // Moves the content's lower-left corner to `min` (already limited as the caller wants).
    void MoveContentTo(Vector2 min, const Span& span);
    void UpdateScrollbars();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    Ref<Scrollbar> m_horizontalBar;
    Ref<Scrollbar> m_verticalBar;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Clamped;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 20.0f;
    bool m_dragging = false;
    Vector2 m_dragPointerStart;  // in viewport units
    Vector2 m_dragContentStart;
    Vector2 m_velocity;
    Vector2 m_springSpeed;  // the spring back's own speed
    Vector2 m_lastMin;
    bool m_hasLastMin = false;
    bool m_settingBars = false;
    SceneEvent<Vector2> m_onValueChanged;
};

}  // namespace engine
