#include "engine/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/Entity.h"

namespace engine {

namespace {

void CollectRects(RectTransform* rect, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    out.emplace_back(rect, rect->anchoredPosition());
    for (Transform* child : rect->children())
        if (auto* childRect = CachedCast<RectTransform>(child)) CollectRects(childRect, out);
}

}  // namespace

Entity* RectTransform::CreateEntity(std::string name, Entity* parent) {
    Entity* entity = Entity::Create(std::move(name), parent, std::make_unique<RectTransform>());
    // A new rectangle sits on its anchors, whatever its parent's pivot.
    static_cast<RectTransform*>(entity->transform())->setAnchoredPosition(Vector2::zero());
    return entity;
}

Rect RectTransform::ParentRect() const {
    auto* parentRect = CachedCast<const RectTransform>(parent());
    return parentRect ? parentRect->rect() : Rect::zero();
}

Vector2 RectTransform::AnchorReference() const {
    const Rect p = ParentRect();
    const Vector2 anchor = m_anchorMin + Vector2::Scale(m_anchorMax - m_anchorMin, m_pivot);
    return p.position() + Vector2::Scale(p.size(), anchor);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = localPosition();
    return Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::setAnchoredPosition(const Vector2& value) {
    const Vector2 at = AnchorReference() + value;
    setLocalPosition(Vector3(at.x, at.y, localPosition().z));
}

void RectTransform::ChangeLayout(const std::function<void()>& change) {
    // Positions are stored as local positions; the anchored ones are what a layout change must keep. Nothing
    // below calls out of the transforms, so one list serves every change.
    static thread_local std::vector<std::pair<RectTransform*, Vector2>> kept;
    kept.clear();
    CollectRects(this, kept);
    change();
    ShapeChanged();
    for (auto& [rect, anchored] : kept) rect->setAnchoredPosition(anchored);
}

// Setting what is already set changes nothing: layouts set the same values every frame they run.
void RectTransform::setAnchorMin(const Vector2& value) {
    if (m_anchorMin != value) ChangeLayout([&] { m_anchorMin = value; });
}
void RectTransform::setAnchorMax(const Vector2& value) {
    if (m_anchorMax != value) ChangeLayout([&] { m_anchorMax = value; });
}
void RectTransform::setPivot(const Vector2& value) {
    if (m_pivot != value) ChangeLayout([&] { m_pivot = value; });
}
void RectTransform::setSizeDelta(const Vector2& value) {
    if (m_sizeDelta != value) ChangeLayout([&] { m_sizeDelta = value; });
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(m_sizeDelta, m_pivot);
}

void RectTransform::setOffsetMin(const Vector2& value) {
    // The lower-left corner moves, the upper-right corner stays.
    const Vector2 shift = value - offsetMin();
    const Vector2 anchored = anchoredPosition() + Vector2::Scale(shift, Vector2::one() - m_pivot);
    setSizeDelta(m_sizeDelta - shift);
    setAnchoredPosition(anchored);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(m_sizeDelta, Vector2::one() - m_pivot);
}

void RectTransform::setOffsetMax(const Vector2& value) {
    const Vector2 shift = value - offsetMax();
    const Vector2 anchored = anchoredPosition() + Vector2::Scale(shift, m_pivot);
    setSizeDelta(m_sizeDelta + shift);
    setAnchoredPosition(anchored);
}

Rect RectTransform::rect() const {
    if (m_rectVersion == shapeVersion()) return m_rect;
    const Vector2 size = Vector2::Scale(ParentRect().size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    m_rect = Rect(-Vector2::Scale(size, m_pivot), size);
    m_rectVersion = shapeVersion();
    return m_rect;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) corner = TransformPoint(corner);
    return corners;
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screen, Vector2& local) const {
    const Vector3 scale = lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    const Vector3 point = InverseTransformPoint(Vector3(screen.x, screen.y, 0.0f));
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    local = Vector2(point.x, point.y);
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

}  // namespace engine
