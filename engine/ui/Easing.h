#pragma once
// Easing curves: how far a motion has come (0 at the start, 1 at the end) after a fraction t of its
// time. Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1; back and elastic overshoot between.
// A t outside [0, 1] is clamped.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

float Evaluate(Ease ease, float t);

// The curve of a name as data writes it ("Linear", "OutBack", ...); none for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
