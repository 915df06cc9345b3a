#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Along(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content pulled `over` past an edge lies past it: less and less the further it is pulled, never
// more than the viewport's size.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target` that arrives in about `smoothTime`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        speed = 0;
    }
    return result;
}

}  // namespace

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

void ScrollRect::setHorizontalScrollbar(Scrollbar* bar) {
    m_horizontalBar = bar;
    if (!bar) return;
    bar->setDirection(Scrollbar::Direction::LeftToRight);
    Ref<ScrollRect> self(this);
    bar->onValueChanged().AddListener([self, bar](float value) {
        ScrollRect* view = self.get();
        if (view && !view->m_settingBars && view->m_horizontalBar.get() == bar)
            view->setHorizontalNormalizedPosition(value);
    });
    UpdateScrollbars();
}

void ScrollRect::setVerticalScrollbar(Scrollbar* bar) {
    m_verticalBar = bar;
    if (!bar) return;
    bar->setDirection(Scrollbar::Direction::BottomToTop);
    Ref<ScrollRect> self(this);
    bar->onValueChanged().AddListener([self, bar](float value) {
        ScrollRect* view = self.get();
        if (view && !view->m_settingBars && view->m_verticalBar.get() == bar)
            view->setVerticalNormalizedPosition(value);
    });
    UpdateScrollbars();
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
    MoveContentTo(Limit(s.viewMin - Vector2::Scale(n, room), s), s);
    StopMovement();
}

Vector2 ScrollRect::Limit(Vector2 min, const Span& s) const {
    const bool scrolls[2] = {m_horizontal, m_vertical};
    for (int axis = 0; axis < 2; ++axis) {
        const float room = Along(s.contentSize, axis) - Along(s.viewSize, axis);
        const float viewMin = Along(s.viewMin, axis);
        if (!scrolls[axis] || room <= 0)
            Along(min, axis) = Along(s.contentMin, axis);
        else
            Along(min, axis) = std::clamp(Along(min, axis), viewMin - room, viewMin);
    }
    return min;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    Span s;
    RectTransform* view = viewport();
    Vector2 local;
    if (!Measure(s) || !view || !view->ScreenPointToLocalPoint(data.pressPosition, local)) return;
    m_dragging = true;
    m_dragPointerStart = local;
    m_dragContentStart = s.contentMin;
    StopMovement();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    Span s;
    RectTransform* view = viewport();
    Vector2 local;
    if (!m_dragging || !Measure(s) || !view || !view->ScreenPointToLocalPoint(data.position, local)) return;
    const Vector2 wanted = m_dragContentStart + (local - m_dragPointerStart);
    const Vector2 limited = Limit(wanted, s);
    Vector2 target = limited;
    const bool scrolls[2] = {m_horizontal, m_vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!scrolls[axis] || m_movementType == MovementType::Clamped) continue;
        const float over = Along(wanted, axis) - Along(limited, axis);
        if (m_movementType == MovementType::Unrestricted)
            Along(target, axis) = Along(wanted, axis);
        else if (Along(s.contentSize, axis) > Along(s.viewSize, axis))  // a content that fits stays
            Along(target, axis) = Along(limited, axis) + RubberDelta(over, Along(s.viewSize, axis));
    }
    MoveContentTo(target, s);
}

void ScrollRect::OnScroll(PointerEventData& data) {
    Span s;
    if (!Measure(s)) return;
    // The wheel turned up (away) shows what lies above: the content goes down.
    const Vector2 shift = data.scrollDelta * -m_scrollSensitivity;
    const Vector2 wanted = s.contentMin + shift;
    MoveContentTo(m_movementType == MovementType::Unrestricted ? wanted : Limit(wanted, s), s);
    StopMovement();
}

void ScrollRect::LateUpdate() {
    Span s;
    const float dt = Time::unscaledDeltaTime();
    if (!Measure(s) || dt <= 0) return UpdateScrollbars();
    const Vector2 min = s.contentMin;
    const Vector2 limited = Limit(min, s);
    if (m_dragging) {
        // While dragged the speed follows the movement, smoothed over a few frames.
        if (m_inertia && m_hasLastMin) {
            const Vector2 now = (min - m_lastMin) / dt;
            m_velocity = m_velocity + (now - m_velocity) * std::min(1.0f, dt * 10);
        }
    } else {
        Vector2 next = min;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Along(m_velocity, axis);
            const float out = Along(limited, axis) - Along(min, axis);
            if (m_movementType == MovementType::Elastic && out != 0) {
                speed = 0;
                float& spring = Along(m_springSpeed, axis);
                Along(next, axis) =
                    SmoothDamp(Along(min, axis), Along(limited, axis), spring, m_elasticity, dt);
                if (std::fabs(Along(next, axis) - Along(limited, axis)) < 0.5f)
                    Along(next, axis) = Along(limited, axis);
                continue;
            }
            Along(m_springSpeed, axis) = 0;
            if (!m_inertia) {
                speed = 0;
                continue;
            }
            speed *= std::pow(m_decelerationRate, dt);
            if (std::fabs(speed) < 1) speed = 0;
            Along(next, axis) += speed * dt;
        }
        if (m_movementType == MovementType::Clamped) {
            const Vector2 held = Limit(next, s);
            if (held.x != next.x) m_velocity.x = 0;
            if (held.y != next.y) m_velocity.y = 0;
            next = held;
        }
        if (!(next == min)) MoveContentTo(next, s);
    }
    Measure(s);
    m_lastMin = s.contentMin;
    m_hasLastMin = true;
    UpdateScrollbars();
}

void ScrollRect::MoveContentTo(Vector2 min, const Span& s) {
    const Vector2 shift = min - s.contentMin;
    if (shift == Vector2::zero()) return;
    RectTransform* content = m_content.get();
    // The content is the viewport's child: its local position moves by the shift.
    content->setLocalPosition(content->localPosition() + Vector3(shift.x, shift.y, 0));
    UpdateScrollbars();
    m_onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::UpdateScrollbars() {
    Span s;
    if (!Measure(s)) return;
    const Vector2 at = normalizedPosition();
    m_settingBars = true;
    Scrollbar* bars[2] = {m_horizontalBar.get(), m_verticalBar.get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        const float content = Along(s.contentSize, axis);
        bar->setSize(content > 0 ? Along(s.viewSize, axis) / content : 1);
        bar->SetValueWithoutNotify(Along(at, axis));
    }
    m_settingBars = false;
}

}  // namespace engine
