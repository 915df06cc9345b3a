/*
 * Solves evenly changing speed for the acceleration and start speed that fit a given distance,
 * duration and end speed.
 */
#include "screens/framework/spinners/SpinMotion.h"

#include "core/geometry/UtilPhysics.h"
#include "engine/Time.h"

namespace Zendra {

// With distance 1, duration 3, end speed 1 and whole step 5, the start speed would be 2/3 - 1,
// below zero; one step makes the distance 6 and the start speed 4 - 1 = 3.
SpinMotion SpinMotion::Plan(float distance, float duration, float endSpeed, float wholeStep) {
    SpinMotion motion;
    motion.duration = duration;
    // The start speed is 2 D / T - v, negative while D < v T / 2.
    if (wholeStep > 0)
        while (2.0f * distance / duration - endSpeed < 0) distance += wholeStep;
    motion.distance = distance;
    const float a = UtilPhysics::GetAccel(endSpeed, duration, distance);
    motion.accel = -a;
    motion.startSpeed = UtilPhysics::GetAccelSpeed(duration, -a, distance);
    return motion;
}

float SpinMotion::DistanceAt(float t) const {
    return UtilPhysics::GetAccelDistance(t, accel, startSpeed);
}

float SpinMotion::Now(bool unscaledTime) {
    return unscaledTime ? engine::Time::unscaledTime() : engine::Time::time();
}

}  // namespace Zendra
