#pragma once
// Switches the canvas scaler beside it between matching the width and matching the height, by the
// screen's aspect against the reference resolution, whenever the screen size changes.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasScaler.h"

namespace Zendra {

class UICanvasScaler : public engine::Component {
public:
    // Height over width of the reference and of a size; width over height for the reverse. 0 for an empty
    // divisor, so an empty screen or reference never divides by zero.
    static float GetReferenceAspectRatio();
    static float GetAspectRatio(const engine::Vector2& r);
    static float GetReferenceReverseAspectRatio();
    static float GetReverseAspectRatio(const engine::Vector2& r);
    // Reference height over screen height when the reference is relatively taller, else reference width
    // over screen width; 0 on an empty screen.
    static float GetAspectRatioMultiplier();
    // 1 (match the height) when the reference is relatively taller than `screen`, else 0.
    static float MatchFor(const engine::Vector2& screen);

    static inline engine::Vector2 s_referenceResolution{0, 0};
    static inline float s_fReferenceAspectRatio = 1;

    engine::Ref<engine::CanvasScaler> m_canvasScaler;

protected:
    void Awake() override;
    void Start() override { Apply(); }
    void Update() override;

private:
    void Apply();
    engine::Vector2 m_seenSize;
};

}  // namespace Zendra
