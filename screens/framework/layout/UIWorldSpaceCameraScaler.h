#pragma once
// Letterboxes or pillarboxes the camera beside it to the 1280 x 720 design aspect whenever the screen
// size changes.
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Zendra {

class UIWorldSpaceCameraScaler : public engine::Component {
public:
    // The viewport for a screen of `screen` pixels; the whole viewport for an empty screen or design.
    static engine::Rect ViewportFor(const engine::Vector2& screen, float designWidth, float designHeight);
    void Refresh();

    float defaultWidth = 1280;
    float defaultHeight = 720;
    engine::Ref<engine::Camera> uiCamera;
    float cachedWidth = 0;
    float cachedHeight = 0;

protected:
    void Awake() override;
    void LateUpdate() override { RefreshOnChange(); }

private:
    void RefreshOnChange();
};

}  // namespace Zendra
