/*
 * Checks formulas for motion at constant speed and constant acceleration, by worked numbers and by
 * feeding one result into another. A throw takes two steps: GetThrowSpeed returns the starting
 * speed and writes the vertical acceleration to its last argument, and GetThrowPosition turns both
 * into a point for a given time.
 */
#include "core/geometry/UtilPhysics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zendra;
using engine::Vector2;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(UtilPhysicsTest, ScalarFormulas) {
    EXPECT_FLOAT_EQ(UtilPhysics::GetDistance(2, 3), 6);
    EXPECT_FLOAT_EQ(UtilPhysics::GetSpeed(2, 6), 3);
    EXPECT_FLOAT_EQ(UtilPhysics::GetTime(6, 3), 2);
    EXPECT_FLOAT_EQ(UtilPhysics::GetAccelDistance(2, -4, 10), 12);  // 10·2 − 4·2
    // The line above solved for the starting speed: 12 / 2 + 4·2 / 2 = 10.
    EXPECT_FLOAT_EQ(UtilPhysics::GetAccelSpeed(2, -4, 12), 10);
    // Solved for the acceleration: 2·(12 − 10·2) / 2² = −4.
    EXPECT_FLOAT_EQ(UtilPhysics::GetAccel(10, 2, 12), -4);
    // The speed, acceleration and distance forms agree with one another.
    const float accel = UtilPhysics::GetAccel(3, 1.5f, 20);
    EXPECT_FLOAT_EQ(UtilPhysics::GetAccelDistance(1.5f, accel, 3), 20);
    EXPECT_FLOAT_EQ(UtilPhysics::GetAccelSpeed(1.5f, accel, 20), 3);
}

TEST(UtilPhysicsTest, OnlySpeedTimeAndHorizontalThrowSpeedGuardAgainstZero) {
    EXPECT_EQ(UtilPhysics::GetSpeed(0, 5), kInf);
    // Zero time gives plus infinity whatever the sign; plain division would give minus infinity
    // here.
    EXPECT_EQ(UtilPhysics::GetSpeed(0, -5), kInf);
    EXPECT_EQ(UtilPhysics::GetTime(5, 0), kInf);
    float gravity = 0;
    const Vector2 speed = UtilPhysics::GetThrowSpeed(0, 3, Vector2(-4, 1), gravity);
    EXPECT_EQ(speed.x, kInf);
    EXPECT_EQ(speed.y, 3);
    EXPECT_EQ(gravity, kInf);  // 2·(1 − 0) / 0 by plain floating-point rules
    // Unguarded: 0 / 0 gives NaN, which passes through.
    EXPECT_TRUE(std::isnan(UtilPhysics::GetAccelSpeed(0, 1, 0)));
}

TEST(UtilPhysicsTest, ThrowReachesItsDistanceAtTheEnd) {
    float gravity = 0;
    // JumpData takes the upward speed first and the time second, while the loose form below takes
    // the time first. The acceleration is 2·(0 − 10·1) / 1² = −20.
    const Vector2 speed = UtilPhysics::GetThrowSpeed(JumpData(10, 1), Vector2(4, 0), gravity);
    EXPECT_EQ(speed, Vector2(4, 10));
    EXPECT_FLOAT_EQ(gravity, -20);
    EXPECT_EQ(UtilPhysics::GetThrowPosition(0.5f, gravity, speed), Vector2(2, 2.5f));
    EXPECT_EQ(UtilPhysics::GetThrowPosition(1, gravity, speed), Vector2(4, 0));

    // Sideways −6 / 2 = −3, and the acceleration is 2·(−3 − 1·2) / 2² = −2.5.
    const Vector2 drop = UtilPhysics::GetThrowSpeed(2, 1, Vector2(-6, -3), gravity);
    const Vector2 end = UtilPhysics::GetThrowPosition(2, gravity, drop);
    EXPECT_FLOAT_EQ(end.x, -6);
    EXPECT_FLOAT_EQ(end.y, -3);
    // The two-axis form with the same vertical acceleration gives the same point.
    EXPECT_EQ(UtilPhysics::GetThrowPosition(1.25f, Vector2(0, gravity), drop),
              UtilPhysics::GetThrowPosition(1.25f, gravity, drop));
    // 1·2 + 2·2² / 2 = 6 along x.
    EXPECT_EQ(UtilPhysics::GetThrowPosition(2, Vector2(2, 0), Vector2(1, 0)), Vector2(6, 0));
}

}  // namespace
