/*
 * Pins the arithmetic of the two- and three-component vectors. Equality compares exact values, and
 * a separate function allows for rounding. Vectors too short to have a direction must give zero
 * and not NaN or huge numbers, and interpolation and stepping must end exactly on the target. The
 * axes follow the convention in which up cross forward is right.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tests/support/MathPrint.h"

using engine::Vector2;
using engine::Vector3;
using testing_support::Near;

TEST(VectorTest, EqualityIsExactAndApproximatelyCarriesTheTolerance) {
    // It is z that differs: 0.3f * 3 rounds to the float just above 0.9f, while x and y come out
    // equal.
    const Vector3 sum = Vector3(0.1f, 0.2f, 0.3f) * 3.0f;
    const Vector3 expected(0.3f, 0.6f, 0.9f);
    EXPECT_FALSE(sum == expected);  // float round-off shows
    EXPECT_TRUE(Vector3::Approximately(sum, expected));
    EXPECT_FALSE(Vector3::Approximately(Vector3::zero(), Vector3(0.0f, 0.0f, 1e-4f)));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 withNaN(nan, 0.0f, 0.0f);
    // NaN is unequal to itself, so a vector that holds one does not even equal its own copy. Zeros
    // of different sign do compare equal, as the last check shows.
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
    EXPECT_FALSE(Vector3::Approximately(withNaN, withNaN));
    EXPECT_FALSE(Vector2(nan, 1.0f) == Vector2(nan, 1.0f));
    EXPECT_TRUE(Vector3(-0.0f, 0.0f, 0.0f) == Vector3::zero());
}

TEST(VectorTest, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12.0f);
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 0, -1)), Vector3(2, 0, -3));
}

TEST(VectorTest, LengthsAndDirectionsOfShortVectorsStayFinite) {
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).magnitude(), 13.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).sqrMagnitude(), 169.0f);
    EXPECT_TRUE(Near(Vector3(0, 0, -5).normalized(), Vector3::back()));
    // A vector this short counts as having no direction; dividing by its length would magnify
    // rounding noise into a unit vector.
    EXPECT_EQ(Vector3(0, 1e-6f, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);

    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3(0, 0, -3)), 180.0f, 1e-4f);
    // Near 0 degrees an arc cosine turns one rounding step into about 0.02 degrees, hence the
    // wider tolerance.
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 1, 0), Vector3(2, 2, 0)), 0.0f, 0.05f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    EXPECT_NEAR(Vector2::Angle(Vector2(1, 0), Vector2(-1, 1)), 135.0f, 1e-4f);
}

TEST(VectorTest, InterpolationAndSteppingLandOnTheTarget) {
    const Vector3 a(0, 0, 0), b(10, -10, 4);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5, -5, 2));
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20, -20, 8));
    EXPECT_EQ(Vector2::Lerp(Vector2(0, 0), Vector2(2, 4), 0.25f), Vector2(0.5f, 1.0f));

    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3(0, 0, 10), 3.0f), Vector3(0, 0, 3)));
    // The distance left is 1, less than the step of 3, so the target itself is returned. In the
    // next check the distance is 0, which must not be divided by.
    EXPECT_EQ(Vector3::MoveTowards(Vector3(0, 0, 9), Vector3(0, 0, 10), 3.0f), Vector3(0, 0, 10));
    EXPECT_EQ(Vector3::MoveTowards(b, b, 0.0f), b);
    // The distance is 5, so a step of 2.5 covers half of it.
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero(), Vector2(3, 4), 2.5f), Vector2(1.5f, 2.0f)));
}

TEST(VectorTest, PlaneAndSpaceVectorsConvertByDroppingOrZeroingZ) {
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(static_cast<Vector2>(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(1, 2), Vector3(1, 2, 0));

    Vector3 v(1, 2, 3);
    // In turn: (2, 3, 4), (4, 6, 8), (4, 6, 0), (1, 1.5, 0).
    v += Vector3::one();
    v *= 2.0f;
    v -= Vector3(0, 0, 8);
    v /= 4.0f;
    EXPECT_EQ(v, Vector3(1.0f, 1.5f, 0.0f));
    EXPECT_EQ(-v * 2.0f, 2.0f * Vector3(-1.0f, -1.5f, -0.0f));
}
