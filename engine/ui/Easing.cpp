/*
 * Maps a fraction of elapsed time to a fraction of motion. The in curves are written as formulas
 * and the templates Out and InOut build the others from them, apart from the in-out back curve,
 * which needs a stronger constant. Evaluate pins both ends before it picks a curve, so the
 * formulas need not be exact there.
 */
#include "engine/ui/Easing.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// The overshoot of the back curves (about 10 % past the target).
constexpr float kBack = 1.70158f;
// InOut halves its in curve, which would also halve the overshoot; the factor doubles it
// beforehand, so the in-out curve still passes its ends by about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
// Negative until t reaches kBack / (kBack + 1), about 0.63: the motion first backs away from its
// start.
float InBack(float t) {
    return t * t * ((kBack + 1) * t - kBack);
}
// Ends on 1 at t = 1, but at t = 0 it would give about -0.0005, so the exact 0 comes from
// Evaluate.
float InElastic(float t) {
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}

// The out curve mirrors the in curve; the in-out curve runs the in curve for the first half and the out
// curve for the second.
template <float (*In)(float)>
float Out(float t) {
    return 1 - In(1 - t);
}
// With InQuad, t = 0.75 gives 1 - InQuad(0.5) / 2 = 0.875; the halves meet at 0.5.
template <float (*In)(float)>
float InOut(float t) {
    return t < 0.5f ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

float InOutBack(float t) {
    auto in = [](float u) { return u * u * ((kBackInOut + 1) * u - kBackInOut); };
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Written as a negation so that a NaN also gives 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return Out<InQuad>(t);
        case Ease::InOutQuad:
            return InOut<InQuad>(t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out<InCubic>(t);
        case Ease::InOutCubic:
            return InOut<InCubic>(t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out<InBack>(t);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return Out<InElastic>(t);
        case Ease::InOutElastic:
            return InOut<InElastic>(t);
    }
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The size must equal the number of entries: a spare one would be value-initialised and match
    // an empty name as Linear.
    static constexpr std::array<std::pair<std::string_view, Ease>, 13> kNames{{
        {"Linear", Ease::Linear},
        {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},
        {"InBack", Ease::InBack},
        {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},
        {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic},
    }};
    for (const auto& [n, e] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace engine
