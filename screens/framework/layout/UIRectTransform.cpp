/*
 * Keeps a panel's layout per orientation and loads the matching one when the orientation changes.
 * Awake captures the panel as placed for the default layout, so it must run before the first
 * apply, which Start makes and Update repeats each frame.
 */
#include "screens/framework/layout/UIRectTransform.h"

namespace Zendra {

void UIRectTransform::TransformSetting::LoadSetting(engine::RectTransform* transform) const {
    if (!transform) return;
    transform->setAnchorMin(m_anchorMin);
    transform->setAnchorMax(m_anchorMax);
    transform->setPivot(m_pivot);
    // The offsets are measured from the anchors, so they go in after them.
    transform->setOffsetMin(m_offsetMin);
    transform->setOffsetMax(m_offsetMax);
}

void UIRectTransform::TransformSetting::SaveSetting(ScreenOrientation orientation,
                                                    const engine::RectTransform* transform) {
    m_orientation = orientation;
    if (!transform) return;
    m_offsetMax = transform->offsetMax();
    m_offsetMin = transform->offsetMin();
    m_pivot = transform->pivot();
    m_anchorMax = transform->anchorMax();
    m_anchorMin = transform->anchorMin();
}

void UIRectTransform::Awake() {
    if (!m_transform) m_transform = dynamic_cast<engine::RectTransform*>(transform());
    m_defaultSetting.SaveSetting(m_defaultOrientation, m_transform.get());
}

void UIRectTransform::ApplyOrientationTransform(ScreenOrientation newOrientation) {
    // Update calls this every frame; returning here leaves changes made to the panel in place
    // until the next turn.
    if (newOrientation == m_currentOrientation) return;
    m_currentOrientation = newOrientation;
    const TransformSetting* picked = nullptr;
    // The default layout wins over a listed one for the same orientation; within the list the
    // first match is used.
    if (newOrientation == m_defaultSetting.m_orientation) {
        picked = &m_defaultSetting;
    } else {
        for (const TransformSetting& setting : m_arrSettings)
            if (setting.m_orientation == newOrientation) {
                picked = &setting;
                break;
            }
    }
    if (picked) picked->LoadSetting(m_transform.get());
}

}  // namespace Zendra
