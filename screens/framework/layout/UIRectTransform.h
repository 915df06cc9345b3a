#pragma once
// Swaps a panel's anchors, pivot and offsets per screen orientation; an orientation without a layout of
// its own keeps the one it has.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "screens/framework/layout/ScreenFacts.h"

namespace Zendra {

class UIRectTransform : public engine::Component {
public:
    using ScreenOrientation = ScreenFacts::Orientation;

    struct TransformSetting {
        ScreenOrientation m_orientation = ScreenOrientation::LandscapeLeft;
        engine::Vector2 m_offsetMax, m_offsetMin, m_pivot, m_anchorMax, m_anchorMin;

        void LoadSetting(engine::RectTransform* transform) const;
        void SaveSetting(ScreenOrientation orientation, const engine::RectTransform* transform);
    };

    void ApplyOrientationTransform(ScreenOrientation newOrientation);

    ScreenOrientation m_defaultOrientation = ScreenOrientation::LandscapeLeft;
    TransformSetting m_defaultSetting;
    std::vector<TransformSetting> m_arrSettings;
    engine::Ref<engine::RectTransform> m_transform;
    ScreenOrientation m_currentOrientation = ScreenOrientation::Unknown;

protected:
    void Awake() override;
    void Start() override { ApplyOrientationTransform(ScreenFacts::orientation()); }
    void Update() override { ApplyOrientationTransform(ScreenFacts::orientation()); }
};

}  // namespace Zendra
