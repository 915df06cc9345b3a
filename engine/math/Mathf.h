#pragma once
// Single-precision scalar helpers shared by the vector, rotation and colour types and by the code above:
// clamping, interpolation, stepping towards a value, wrapping and the angle-unit constants.
#include <cmath>
#include <limits>

namespace engine {

class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), the floor of the tolerance in `Approximately`.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // `min` when `value` is below it, `max` when above; a NaN value stays NaN.
    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // `t` is clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where `value` lies between `a` (0) and `b` (1), clamped; 0 when `a` equals `b`.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // Equal up to a relative tolerance of one millionth of the larger magnitude, so that values
    // that went through a few float operations still compare equal. NaN is never approximately
    // anything, an infinity only itself.
    static bool Approximately(float a, float b) {
        if (a == b) return true;
        const float tolerance = 1e-6f * std::fmax(std::fabs(a), std::fabs(b));
        return std::fabs(b - a) < std::fmax(tolerance, Epsilon * 8.0f);
    }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // `current` moved towards `target` by at most `maxDelta`, never past it.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        const float difference = target - current;
        if ((difference < 0 ? -difference : difference) <= maxDelta) return target;
        return current + Sign(difference) * maxDelta;
    }

    // `t` wrapped into [0, length). A length of zero or less has no range to wrap into: 0.
    static float Repeat(float t, float length) {
        if (!(length > 0.0f)) return 0.0f;
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // `t` going from 0 up to `length` and back down again, repeating; 0 for a length of zero or less.
    static float PingPong(float t, float length) {
        if (!(length > 0.0f)) return 0.0f;
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }

    // Interpolation from `from` to `to` that eases in and out (Hermite), `t` clamped to [0, 1].
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
};

}  // namespace engine
