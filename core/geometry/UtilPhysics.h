#pragma once
// Closed-form motion under constant acceleration, in single precision; t is a time in seconds. Only
// GetSpeed, GetTime and the horizontal speed of GetThrowSpeed guard against a zero divisor (+infinity);
// every other division follows plain floating-point rules.
#include "core/geometry/JumpData.h"
#include "engine/math/Vector2.h"

namespace Zendra {

class UtilPhysics {
public:
    // Where a thrown body is after t: (speed.x·t, speed.y·t + gravity·t²/2).
    static engine::Vector2 GetThrowPosition(float t, float gravity, const engine::Vector2& speed);
    // The same with an acceleration in both axes.
    static engine::Vector2 GetThrowPosition(float t, const engine::Vector2& accel, const engine::Vector2& speed);
    // The start speed (distance.x / t, power) of a throw that starts upwards at `power` and covers
    // `distance` in t, and in `gravity` the vertical acceleration that brings it there.
    static engine::Vector2 GetThrowSpeed(float t, float power, const engine::Vector2& distance, float& gravity);
    static engine::Vector2 GetThrowSpeed(const JumpData& jump, const engine::Vector2& distance, float& gravity);

    static float GetDistance(float t, float speed);
    static float GetSpeed(float t, float distance);
    static float GetTime(float distance, float speed);
    // The distance after t from `speed` under `accel`.
    static float GetAccelDistance(float t, float accel, float speed);
    // The start speed that covers `distance` in t under `accel`.
    static float GetAccelSpeed(float t, float accel, float distance);
    // The acceleration that covers `distance` in t from `speed`.
    static float GetAccel(float speed, float t, float distance);
};

}  // namespace Zendra
