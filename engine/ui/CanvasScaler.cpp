/*
 * Works out a canvas's scale factor for a given screen size.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::FactorFor(const Vector2& screen) const {
    float factor = m_scaleFactor;
    if (m_mode == ScaleMode::ScaleWithScreenSize) {
        const float match = std::clamp(m_match, 0.0f, 1.0f);
        const float logWidth = std::log2(screen.x / m_referenceResolution.x);
        const float logHeight = std::log2(screen.y / m_referenceResolution.y);
        // With reference 800x600, screen 1600x600 and match 0.5, the logs are 1 and 0, giving
        // 2^0.5, about 1.41.
        factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

}  // namespace engine
