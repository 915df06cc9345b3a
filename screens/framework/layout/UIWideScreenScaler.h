#pragma once
// Gives portrait screens a fixed match on the listed canvas scalers and announces orientation and size
// changes (a plain rotation that swaps width and height is no size change).
#include <vector>

#include "core/events/EventEx.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasScaler.h"
#include "screens/framework/layout/ScreenFacts.h"

namespace Zendra {

class UIWideScreenScaler : public engine::Component {
public:
    static inline EventEx::Type<> onChangedOrientation;
    static inline EventEx::Type<> onChangedResolution;

    void ScalePortraitScreen();
    void ScaleWideScreen();

    float defaultWidth = 1280;
    float defaultHeight = 720;
    std::vector<engine::Ref<engine::CanvasScaler>> m_arrCanvasScaler;
    float portraitMatch = 0.25f;
    ScreenFacts::Orientation m_curOrientation = ScreenFacts::Orientation::Unknown;
    engine::Vector2 m_curResolution{0, 0};

protected:
    void Start() override { OnRectTransformDimensionsChange(); }
    // Stands for the engine's report that the component's rectangle changed size.
    void Update() override;

private:
    void OnRectTransformDimensionsChange();
    void SetMatch(float match);
    engine::Vector2 m_seenSize{-1, -1};
};

}  // namespace Zendra
