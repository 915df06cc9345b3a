/*
 * Evaluates distance = speed * t + accel * t * t / 2 and solves it for the start speed or the
 * acceleration; nothing is kept between calls.
 */
#include "core/geometry/UtilPhysics.h"

#include <limits>

namespace Zendra {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}

engine::Vector2 UtilPhysics::GetThrowPosition(float t, float gravity, const engine::Vector2& speed) {
    return {speed.x * t, speed.y * t + gravity * 0.5f * t * t};
}

engine::Vector2 UtilPhysics::GetThrowPosition(float t, const engine::Vector2& accel, const engine::Vector2& speed) {
    return {speed.x * t + accel.x * 0.5f * t * t, speed.y * t + accel.y * 0.5f * t * t};
}

engine::Vector2 UtilPhysics::GetThrowSpeed(float t, float power, const engine::Vector2& distance, float& gravity) {
    // The vertical part solved for the acceleration: power 5, distance.y 0 and t 2 give -5, and
    // GetThrowPosition with that is back at y 0 after 2 seconds.
    gravity = 2.0f * (distance.y - power * t) / (t * t);
    return {t == 0.0f ? kInfinity : distance.x / t, power};
}

engine::Vector2 UtilPhysics::GetThrowSpeed(const JumpData& jump, const engine::Vector2& distance, float& gravity) {
    return GetThrowSpeed(jump.duration(), jump.power(), distance, gravity);
}

float UtilPhysics::GetDistance(float t, float speed) { return t * speed; }

float UtilPhysics::GetSpeed(float t, float distance) { return t == 0.0f ? kInfinity : distance / t; }

// A speed of zero gives +infinity whatever the distance, so zero over zero is no NaN.
float UtilPhysics::GetTime(float distance, float speed) { return speed == 0.0f ? kInfinity : distance / speed; }

float UtilPhysics::GetAccelDistance(float t, float accel, float speed) { return speed * t + accel * 0.5f * t * t; }

// Undoes GetAccelDistance: distance 20, accel 4 and t 2 give 6, and 6 * 2 + 8 is 20 again.
float UtilPhysics::GetAccelSpeed(float t, float accel, float distance) { return (distance - accel * 0.5f * t * t) / t; }

float UtilPhysics::GetAccel(float speed, float t, float distance) { return 2.0f * (distance - speed * t) / (t * t); }

}  // namespace Zendra
