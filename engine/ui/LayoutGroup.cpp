/*
 * Measures a row or column of children and places them. Measure and SetLayout both start from
 * Children, which gathers the children that take part with their sizes already adjusted for the
 * control and expand settings. Sizes travel upwards, as a child's own group is measured to learn
 * what the child asks for; placement travels downwards, as a group sizes its children before their
 * groups lay out. The row axis shares out room between the children, while the other axis treats
 * each child alone.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"

namespace engine {

namespace {

float Along(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

float LayoutGroup::AlignmentFraction(int axis) const {
    // Relies on the anchors being numbered row by row, three to a row: 5 gives column 2 and row 1,
    // so 1 across and 0.5 down.
    const int a = static_cast<int>(m_childAlignment);
    return static_cast<float>(axis == 0 ? a % 3 : a / 3) / 2.0f;
}

std::vector<LayoutGroup::Child> LayoutGroup::Children() const {
    std::vector<Child> children;
    if (!entity()) return children;
    for (Entity* e : entity()->children()) {
        auto* rect = dynamic_cast<RectTransform*>(e->transform());
        if (!rect || !e->activeSelf()) continue;
        if (auto* element = e->GetComponent<LayoutElement>();
            element && element->enabled() && element->ignoreLayout())
            continue;
        Child child{rect, {}};
        for (int axis = 0; axis < 2; ++axis) {
            LayoutSizes sizes = LayoutSizesOf(*e, axis);
            // A child whose size is not controlled asks for exactly its present size, whatever its
            // layout element says, so it is never squeezed. Its flexible weight still counts.
            if (!Controls(axis)) sizes.min = sizes.preferred = Along(rect->rect().size(), axis);
            // Raises the weight to 1 but keeps a larger one, so a child of weight 3 still gets
            // three times the share.
            if (Expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
            child.sizes[axis] = sizes;
        }
        children.push_back(child);
    }
    return children;
}

LayoutSizes LayoutGroup::Measure(int axis) const {
    const std::vector<Child> children = Children();
    const float pad = axis == 0 ? m_padding.horizontal() : m_padding.vertical();
    // Starting from the padding makes a group without children ask for its padding alone.
    LayoutSizes total{pad, pad, 0};
    const bool main = axis == MainAxis();
    for (const Child& c : children) {
        const LayoutSizes& s = c.sizes[axis];
        // Along the row the children add up; across it the largest one decides. With padding 5 +
        // 5, spacing 8 and preferred widths 40 and 60, a horizontal group prefers 10 + 100 + 8 =
        // 118.
        if (main) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, pad + s.min);
            total.preferred = std::max(total.preferred, pad + s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    if (main && children.size() > 1) {
        const float gaps = m_spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    return total;
}

void LayoutGroup::SetLayout() {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect) return;
    // The fitter may resize this rectangle, so it has to run before the area is read below.
    if (auto* fitter = entity()->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled())
        fitter->Fit();
    const std::vector<Child> children = Children();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;

    const Vector2 area = rect->rect().size();
    // Per child and axis: the offset of its near edge from the group's left (top) edge, and its size.
    std::vector<float> offset[2] = {std::vector<float>(n), std::vector<float>(n)};
    std::vector<float> size[2] = {std::vector<float>(n), std::vector<float>(n)};
    for (int axis = 0; axis < 2; ++axis) {
        const float inner = Along(area, axis) - (axis == 0 ? m_padding.horizontal() : m_padding.vertical());
        const float start = axis == 0 ? m_padding.left : m_padding.top;
        const float fraction = AlignmentFraction(axis);
        if (axis == MainAxis()) {
            const float room = inner - m_spacing * static_cast<float>(n - 1);
            float sumMin = 0, sumPreferred = 0, sumFlexible = 0;
            for (const Child& c : children) {
                sumMin += c.sizes[axis].min;
                sumPreferred += c.sizes[axis].preferred;
                sumFlexible += c.sizes[axis].flexible;
            }
            std::vector<float> slot(n);
            float used = m_spacing * static_cast<float>(n - 1);
            for (int i = 0; i < n; ++i) {
                const LayoutSizes& s = children[i].sizes[axis];
                // Three cases. With minimums 20 and 20 and preferred sizes 60 and 100, a room of
                // 100 lies halfway between the sums 40 and 160, so the slots are 40 and 60. A room
                // of 200 with weights 1 and 3 leaves 40 to share, giving 70 and 130. At or below
                // 40 the slots stay at their minimums and may overflow the group. The middle case
                // divides only when sumPreferred is above sumMin, so never by zero.
                if (room <= sumMin)
                    slot[i] = s.min;
                else if (room < sumPreferred)
                    slot[i] = s.min + (s.preferred - s.min) * (room - sumMin) / (sumPreferred - sumMin);
                else
                    slot[i] = s.preferred +
                              (sumFlexible > 0 ? (room - sumPreferred) * s.flexible / sumFlexible : 0);
                used += slot[i];
            }
            // Room nobody took shifts the whole row: an inner width of 200 with 140 used starts 30
            // further in when centred. If the slots overflow, the shift is negative for any
            // alignment but the left or top.
            float at = start + (inner - used) * fraction;
            for (int i = 0; i < n; ++i) {
                size[axis][i] = Controls(axis) ? slot[i] : children[i].sizes[axis].preferred;
                // An uncontrolled child can be smaller than its slot and is aligned within it; a
                // controlled one fills it, so this adds nothing.
                offset[axis][i] = at + (slot[i] - size[axis][i]) * fraction;
                at += slot[i] + m_spacing;
            }
        } else {
            for (int i = 0; i < n; ++i) {
                const LayoutSizes& s = children[i].sizes[axis];
                float own = s.preferred;
                // The minimum wins over the inner room, so a child may stick out of the group
                // across the row.
                if (Controls(axis))
                    own = s.flexible > 0 ? std::max(s.min, inner)
                                         : std::max(s.min, std::min(inner, s.preferred));
                size[axis][i] = own;
                offset[axis][i] = start + (inner - own) * fraction;
            }
        }
    }

    for (int i = 0; i < n; ++i) {
        RectTransform* child = children[i].rect;
        // With both anchors on the parent's upper-left corner, sizeDelta is the child's size
        // itself and anchoredPosition is measured from that corner. The comparisons avoid setting
        // a value that has not changed, as this runs in every late update.
        const Vector2 corner(0, 1);
        if (!(child->anchorMin() == corner)) child->setAnchorMin(corner);
        if (!(child->anchorMax() == corner)) child->setAnchorMax(corner);
        const Vector2 sizeNow(size[0][i], size[1][i]);
        if (!(child->sizeDelta() == sizeNow)) child->setSizeDelta(sizeNow);
        const Vector2 pivot = child->pivot();
        // The position is that of the pivot, and y points up, hence the minus. Offsets 10 and 5
        // with size 100 by 40 and a centred pivot give (60, -25).
        const Vector2 position(offset[0][i] + sizeNow.x * pivot.x,
                               -(offset[1][i] + sizeNow.y * (1.0f - pivot.y)));
        if (!(child->anchoredPosition() == position)) child->setAnchoredPosition(position);
    }
    // The children's own groups lay out in the sizes just given.
    for (const Child& c : children)
        if (auto* group = c.rect->entity()->GetComponent<LayoutGroup>(); group && group->enabled())
            group->SetLayout();
}

}  // namespace engine
