#pragma once
// The transform of a user-interface entity: a rectangle laid out against its parent's rectangle by
// anchors (fractions of the parent's rectangle), a pivot (a fraction of its own rectangle), the pivot's
// offset from the anchors and the size beyond the anchors' span.
#include <array>
#include <functional>

#include "engine/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Entity;

class RectTransform : public Transform {
public:
    RectTransform() = default;

    // An entity whose transform is a RectTransform (at the root of the active scene, or under `parent`),
    // its pivot on its anchors.
    static Entity* CreateEntity(std::string name, Entity* parent = nullptr);

    // The layout values. Changing one keeps the anchored positions of this rectangle and of every rectangle
    // inside it, so children stay where their anchors put them when their parent's rectangle changes.
    Vector2 anchorMin() const { return m_anchorMin; }
    void setAnchorMin(const Vector2& value);
    Vector2 anchorMax() const { return m_anchorMax; }
    void setAnchorMax(const Vector2& value);
    Vector2 pivot() const { return m_pivot; }
    void setPivot(const Vector2& value);
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void setSizeDelta(const Vector2& value);

    // Where the pivot lies relative to the anchors' reference point, in the parent's space. It moves with
    // the local position: setting one changes the other.
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(const Vector2& value);

    // The lower-left and upper-right corners of the rectangle relative to the lower-left and upper-right
    // anchors.
    Vector2 offsetMin() const;
    void setOffsetMin(const Vector2& value);
    Vector2 offsetMax() const;
    void setOffsetMax(const Vector2& value);

    // The rectangle in its own space, the pivot at the origin.
    Rect rect() const;

    // The four corners in its own space and in the world: lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // A point of the screen (pixels from the lower-left corner, y up, which is the world of the user
    // interface) in this rectangle's own space; false, and `local` untouched, when the rectangle is scaled
    // to nothing.
    bool ScreenPointToLocalPoint(const Vector2& screen, Vector2& local) const;
    // Whether the screen point lies in the rectangle (half-open, as Rect::Contains).
    bool ContainsScreenPoint(const Vector2& screen) const;

private:
    // The rectangle of the parent when the parent is a RectTransform, else an empty one at the origin.
    Rect ParentRect() const;
    // The point of the parent's space that the anchors and the pivot give, before the anchored position.
    Vector2 AnchorReference() const;
    void ChangeLayout(const std::function<void()>& change);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta = Vector2::zero();
    // The rectangle as last computed, valid while the shape version is the one it was computed at.
    mutable Rect m_rect;
    mutable std::uint64_t m_rectVersion = 0;
};

}  // namespace engine
