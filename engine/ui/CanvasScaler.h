#pragma once
// How a root canvas scales with the screen: a constant factor, or with the screen's size against a
// reference resolution, blending between matching its width and its height in log space.
#include "engine/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode() const { return m_mode; }
    void setUiScaleMode(ScaleMode mode) { m_mode = mode; }
    // The factor of ConstantPixelSize.
    float scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(float factor) { m_scaleFactor = factor; }
    Vector2 referenceResolution() const { return m_referenceResolution; }
    void setReferenceResolution(const Vector2& size) { m_referenceResolution = size; }
    // 0 matches the width, 1 the height, between blends the two (clamped to [0, 1]).
    float matchWidthOrHeight() const { return m_match; }
    void setMatchWidthOrHeight(float match) { m_match = match; }

    // The factor for a screen of `screen` pixels. A factor that would be zero, negative or not finite (an
    // empty screen or reference) is 1, so the canvas never collapses.
    float FactorFor(const Vector2& screen) const;

private:
    ScaleMode m_mode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.0f;
    Vector2 m_referenceResolution{800, 600};
    float m_match = 0.0f;
};

}  // namespace engine
