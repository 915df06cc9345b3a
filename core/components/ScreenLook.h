#pragma once
// A drag-input stub: answers pointer down, drag and up without effect, and scales an input by its
// sensitivity.
#include "engine/Component.h"
#include "engine/math/Vector2.h"

namespace Zendra {

class ScreenLook : public engine::Component {
public:
    engine::Vector2 Sensitivity{1.0f, 1.0f};

    engine::Vector2 ApplySensitivity(const engine::Vector2& input) const {
        return engine::Vector2(input.x * Sensitivity.x, input.y * Sensitivity.y);
    }

    // The pointer's screen position; nothing is done with it.
    void OnPointerDown(const engine::Vector2& position) {}
    void OnDrag(const engine::Vector2& position) {}
    void OnPointerUp(const engine::Vector2& position) {}
};

}  // namespace Zendra
