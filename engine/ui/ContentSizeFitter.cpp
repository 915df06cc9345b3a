/*
 * Resizes a rectangle to its content's minimum or preferred size, one axis at a time.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

void ContentSizeFitter::Fit() {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect) return;
    Vector2 delta = rect->sizeDelta();
    const Vector2 size = rect->rect().size();
    const FitMode modes[2] = {m_horizontal, m_vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        const LayoutSizes sizes = LayoutSizesOf(*entity(), axis);
        // With a size of 120, a delta of 20 and 150 wanted, the delta becomes 50.
        const float wanted = modes[axis] == FitMode::MinSize ? sizes.min : sizes.preferred;
        // The size delta is what the rectangle adds to its anchors' span.
        if (axis == 0)
            delta.x += wanted - size.x;
        else
            delta.y += wanted - size.y;
    }
    // Writes only a real change, since this runs in every late update.
    if (!(delta == rect->sizeDelta())) rect->setSizeDelta(delta);
}

}  // namespace engine
