#include "engine/ui/Image.h"

#include "engine/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect || m_nativeSize.x <= 0 || m_nativeSize.y <= 0) return;
    // Anchors spread apart would add the parent's span to the size: bring them together first.
    const Vector2 anchor =
        rect->anchorMin() + Vector2::Scale(rect->anchorMax() - rect->anchorMin(), rect->pivot());
    if (!(rect->anchorMin() == rect->anchorMax())) {
        const Vector3 world = rect->position();
        rect->setAnchorMin(anchor);
        rect->setAnchorMax(anchor);
        rect->setPosition(world);
    }
    rect->setSizeDelta(m_nativeSize);
}

}  // namespace engine
