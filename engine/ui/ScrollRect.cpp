#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/ui/Mask.h"

namespace engine {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* set = m_viewport.get()) return set;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::setViewport(RectTransform* viewport) {
    m_viewport = viewport;
    MaskViewport();
}

void ScrollRect::MaskViewport() {
    RectTransform* view = viewport();
    Entity* at = view ? view->entity() : nullptr;
    if (at && !at->GetComponent<Mask>()) at->AddComponent<Mask>();
}

bool ScrollRect::Measure(Span& span) const {
    RectTransform* content = m_content.get();
    RectTransform* view = viewport();
    if (!content || !view) return false;
    const Rect c = content->rect();
    const Vector3 at = view->InverseTransformPoint(content->TransformPoint(Vector3(c.xMin(), c.yMin(), 0)));
    const Vector3 far = view->InverseTransformPoint(content->TransformPoint(Vector3(c.xMax(), c.yMax(), 0)));
    const Rect v = view->rect();
    span = {Vector2(at.x, at.y), Vector2(far.x - at.x, far.y - at.y), v.position(), v.size()};
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Span s;
    if (!Measure(s)) return Vector2::zero();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        const float room = cSize - vSize;
        return room > 0 ? std::clamp((vMin - cMin) / room, 0.0f, 1.0f) : 0.0f;
    };
    return {axis(s.contentMin.x, s.contentSize.x, s.viewMin.x, s.viewSize.x),
            axis(s.contentMin.y, s.contentSize.y, s.viewMin.y, s.viewSize.y)};
}

void ScrollRect::setNormalizedPosition(const Vector2& position) {
    Span s;
    if (!Measure(s)) return;
    const Vector2 n(std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f));
    const Vector2 room = s.contentSize - s.viewSize;
    MoveContentTo(s.viewMin - Vector2::Scale(n, room), s);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    Span s;
    RectTransform* view = viewport();
    if (!Measure(s) || !view) return;
    // The pointer's movement in the viewport's own units.
    const Vector3 scale = view->lossyScale();
    if (scale.x == 0 || scale.y == 0) return;
    MoveContentTo(s.contentMin + Vector2(data.delta.x / scale.x, data.delta.y / scale.y), s);
}

void ScrollRect::MoveContentTo(Vector2 min, const Span& s) {
    auto limit = [](bool scrolls, float wanted, float now, float cSize, float vMin, float vSize) {
        const float room = cSize - vSize;
        if (!scrolls || room <= 0) return now;
        return std::clamp(wanted, vMin - room, vMin);
    };
    const Vector2 target(
        limit(m_horizontal, min.x, s.contentMin.x, s.contentSize.x, s.viewMin.x, s.viewSize.x),
        limit(m_vertical, min.y, s.contentMin.y, s.contentSize.y, s.viewMin.y, s.viewSize.y));
    const Vector2 shift = target - s.contentMin;
    if (shift == Vector2::zero()) return;
    RectTransform* content = m_content.get();
    // The content is the viewport's child: its local position moves by the shift.
    content->setLocalPosition(content->localPosition() + Vector3(shift.x, shift.y, 0));
    m_onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
