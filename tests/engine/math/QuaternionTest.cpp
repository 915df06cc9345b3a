/*
 * Pins the rotation conventions and the numeric edge cases of the quaternion type. Expected turns
 * are given as axis directions or Euler angles, and results are compared with a tolerance except
 * where exact values or even exact bits are required. Because a quaternion and its negation are
 * the same turn, and different angle triples can describe one turn, many checks compare what a
 * rotation does and not the numbers that came back. Random inputs use fixed seeds, so a failure
 * can be repeated.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/math/Quaternion.h"
#include "tests/support/MathPrint.h"

using engine::Quaternion;
using engine::Vector3;
using testing_support::Near;

TEST(QuaternionTest, EulerTurnsAboutZThenXThenY) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // The single-axis rows fix the direction of a positive turn: yaw takes forward to right, pitch
    // takes forward to down and roll takes right to up. The two-axis rows fix the order, since
    // swapping the turns would give another axis.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{0, 180, 0}, Vector3::right(), Vector3::left()},
        // z before x: right -> up -> forward (x first would give up)
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},
        // z before y: right -> up, which y keeps (y first would give back)
        {{0, 90, 90}, Vector3::right(), Vector3::up()},
        // x before y: forward -> down, which y keeps (y first would give right)
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected))
            << ::testing::PrintToString(c.euler) << " on " << ::testing::PrintToString(c.input);
    }
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0)));
    // A zero axis has no direction to turn about, so the answer is no turn at all, even for 45
    // degrees.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
    EXPECT_EQ(Quaternion(), Quaternion::identity());
}

TEST(QuaternionTest, EulerAnglesComeBackInZeroTo360) {
    struct Case {
        Vector3 euler, expected;
    };
    // Negative angles come back with 360 added, as -45 gives 315. For -1e-5 that sum rounds to
    // exactly 360 in float, which lies outside the range, so it has to become 0. The last two rows
    // put x at a right angle, where y and z turn about the same line.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{30, 45, 60}, {30, 45, 60}},     {{-45, -30, 15}, {315, 330, 15}},
        {{10, 200, 300}, {10, 200, 300}}, {{89, 10, 20}, {89, 10, 20}},     {{0, 720 + 90, 0}, {0, 90, 0}},
        {{0, -1e-5f, 0}, {0, 0, 0}},      {{90, 30, 0}, {90, 30, 0}},       {{-90, 0, 0}, {270, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 back = Quaternion::Euler(c.euler).eulerAngles();
        EXPECT_NEAR(back.x, c.expected.x, 2e-3f) << ::testing::PrintToString(c.euler);
        EXPECT_NEAR(back.y, c.expected.y, 2e-3f) << ::testing::PrintToString(c.euler);
        EXPECT_NEAR(back.z, c.expected.z, 2e-3f) << ::testing::PrintToString(c.euler);
    }
}

TEST(QuaternionTest, EulerAnglesAlwaysRebuildTheSameRotation) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> degrees(-720.0f, 720.0f);
    for (int i = 0; i < 500; ++i) {
        // The angles span several full turns, so the triple that comes back usually differs from
        // the one put in. The test therefore checks the range of the angles and the rebuilt turn,
        // not the triple.
        const Quaternion q = Quaternion::Euler(degrees(random), degrees(random), degrees(random));
        const Vector3 angles = q.eulerAngles();
        for (float a : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        EXPECT_TRUE(Near(Quaternion::Euler(angles), q)) << ::testing::PrintToString(angles);
    }
    // Gimbal lock: with x at +-90 only y - z (or y + z) matters; the angles still rebuild the turn.
    for (const Vector3 locked : {Vector3(90, 30, 20), Vector3(-90, 30, 20), Vector3(90, 0, 45)}) {
        // (90, 30, 20) is the same turn as (90, 10, 0), and (-90, 30, 20) the same as (-90, 50,
        // 0), so the original y and z cannot be recovered.
        const Quaternion q = Quaternion::Euler(locked);
        EXPECT_TRUE(Near(Quaternion::Euler(q.eulerAngles()), q)) << ::testing::PrintToString(locked);
    }
}

// Asked again and again among many others, a turn comes back bit for bit as its three turns give it.
TEST(QuaternionTest, EulerAnswersStayTheSameAmongManyOthers) {
    // Comparing memory tells -0.0 from 0.0, which == does not. It needs both arguments to have the
    // same type, because the size is taken from the first.
    auto sameBits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::mt19937 random(11);
    std::uniform_real_distribution<float> degrees(-360.0f, 360.0f);
    // The fixed rows include zeros of both signs. They are equal under ==, so an answer looked up
    // by equality could be returned for the wrong one.
    std::vector<Vector3> inputs = {{0, 0, 0}, {-0.0f, 0, 0}, {0, -0.0f, 180}, {0, 0, 180}, {90, 0, 0}};
    for (int i = 0; i < 200; ++i) inputs.emplace_back(degrees(random), degrees(random), degrees(random));
    // The later rounds ask for the same 205 turns again after all the others have been asked, so
    // the answers must not depend on what came before.
    for (int round = 0; round < 3; ++round) {
        for (const Vector3& e : inputs) {
            const Quaternion q = Quaternion::Euler(e);
            // The rightmost factor turns first, which gives z, x, y. The grouping matters as well:
            // float products are not associative, so (y * x) * z and y * (x * z) may differ in
            // their last bits.
            const Quaternion direct = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                      Quaternion::AngleAxis(e.x, Vector3::right()) *
                                      Quaternion::AngleAxis(e.z, Vector3::forward());
            EXPECT_TRUE(sameBits(q, direct)) << ::testing::PrintToString(e);
        }
        // The angles of a rotation, asked again after many others, are the same bits.
        for (const Quaternion& q : {Quaternion(0, 0, 1, 0), Quaternion(-0.0f, 0, 1, 0),
                                    Quaternion(0, -0.0f, 1, -0.0f), Quaternion(0.5f, 0.5f, 0.5f, 0.5f)}) {
            const Vector3 first = q.eulerAngles();
            // The results are thrown away; the calls are there to put 205 other conversions
            // between the two that are compared.
            for (const Vector3& e : inputs) (void)Quaternion::Euler(e).eulerAngles();
            EXPECT_TRUE(sameBits(q.eulerAngles(), first)) << ::testing::PrintToString(q);
        }
    }
}

TEST(QuaternionTest, InverseAndProductsComposeRotations) {
    const Quaternion q = Quaternion::Euler(20, 70, -35);
    const Vector3 v(1, -2, 3);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(Near(q * Quaternion::Inverse(q), Quaternion::identity()));
    // (a * b) * v turns by b first.
    const Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    // Turning in the other order would end at forward: yaw leaves up alone and pitch then tips it
    // over.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::up(), Vector3::right()));  // up -> forward -> right
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::up(), yaw * (pitch * Vector3::up())));
    // A zero quaternion has no inverse, and dividing by its squared length would give NaN, so it
    // comes back unchanged.
    EXPECT_EQ(Quaternion::Inverse(Quaternion(0, 0, 0, 0)), Quaternion(0, 0, 0, 0));
}

TEST(QuaternionTest, EqualityIsExactWhileApproximatelyKnowsTheDoubleCover) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_FALSE(q == negated);
    EXPECT_TRUE(Quaternion::Approximately(q, negated));
    // Comparing with 0 this way leaves practically no tolerance. A dot product one rounding step
    // below 1 would already give about 0.04 degrees through an arc cosine, so nearly equal turns
    // must be reported as 0.
    EXPECT_FLOAT_EQ(Quaternion::Angle(q, negated), 0.0f);
    EXPECT_FALSE(Quaternion::Approximately(q, Quaternion::Euler(10, 20, 31)));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(90, Vector3::up())), 90.0f, 1e-3f);
    // A turn of 270 degrees one way is 90 the other way, and the angle reported is the smaller
    // one.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(270, Vector3::up())), 90.0f, 1e-3f);
    EXPECT_FALSE(Quaternion::Approximately(Quaternion(0, 0, 0, 0), Quaternion::identity()));
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpNearTheHint) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    // Looking back is a half turn about up, so right becomes left. A half turn about right would
    // also face back, but upside down.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::back()) * Vector3::right(), Vector3::left()));

    // The last two directions are parallel to the up hint, which then says nothing about the roll;
    // (0, -1, 0.01) comes close to that. The hint (1, 1, 0) is not of unit length, so its length
    // must not matter.
    const Vector3 directions[] = {{1, 2, 3}, {-4, 0.5f, -1}, {0, -1, 0.01f}, {0, 5, 0}, {0, -5, 0}};
    const Vector3 hints[] = {Vector3::up(), {1, 1, 0}, Vector3::back()};
    for (const Vector3& direction : directions) {
        for (const Vector3& hint : hints) {
            const Quaternion q = Quaternion::LookRotation(direction, hint);
            const std::string where = ::testing::PrintToString(direction) + " up " + ::testing::PrintToString(hint);
            EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f) << where;
            EXPECT_TRUE(Near(q * Vector3::forward(), direction.normalized())) << where;
            const Vector3 up = q * Vector3::up();
            // This is zero when the hint is parallel to the direction. For up and (0, -1, 0.01)
            // its squared length is 1e-4, still above the limit below, so the roll is checked
            // there as well.
            const Vector3 sideways = Vector3::Cross(hint, direction);
            // The up axis lies in the plane of forward and the hint, on the hint's side.
            if (sideways.sqrMagnitude() > 1e-6f) {
                EXPECT_NEAR(Vector3::Dot(up, sideways.normalized()), 0.0f, 1e-5f) << where;
                EXPECT_GT(Vector3::Dot(up, hint), 0.0f) << where;
            }
        }
    }
}

TEST(QuaternionTest, FromToRotationTakesTheShortestTurn) {
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()), Quaternion::Euler(0, 90, 0)));
    // The lengths 3 and 2 must not matter: this is forward to down, a pitch of 90 degrees.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3(0, 0, 3), Vector3(0, -2, 0)), Quaternion::Euler(90, 0, 0)));
    // Three of the pairs are exact opposites. Their cross product is zero and many axes would do,
    // so the checks ask where the vector lands and how far it turned, not about which axis.
    const Vector3 pairs[][2] = {{{1, 2, 3}, {-3, 1, 0.5f}}, {Vector3::forward(), Vector3::back()},
                                {Vector3::right(), Vector3::left()}, {{1, 1, 1}, {-1, -1, -1}}};
    for (const auto& pair : pairs) {
        const Quaternion q = Quaternion::FromToRotation(pair[0], pair[1]);
        EXPECT_TRUE(Near(q * pair[0].normalized(), pair[1].normalized())) << ::testing::PrintToString(pair[1]);
        // Landing on the target is not enough, since an added twist about it would land there too.
        // The size of the turn rules that out.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(pair[0], pair[1]), 0.05f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, InterpolationsStartAndEndOnTheirEndsAlongTheShorterArc) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 100, 0);
    const Quaternion bNegated(-b.x, -b.y, -b.z, -b.w);
    // Both functions are held in one list of pointers, so they must keep the same signature, and
    // an overload of either name would make this line ambiguous.
    for (auto interpolate : {&Quaternion::Slerp, &Quaternion::Lerp}) {
        EXPECT_TRUE(Near(interpolate(a, b, 0.0f), a));
        EXPECT_TRUE(Near(interpolate(a, b, 1.0f), b));
        EXPECT_TRUE(Near(interpolate(a, b, -3.0f), a));
        EXPECT_TRUE(Near(interpolate(a, b, 4.0f), b));
        // The negated end is the same turn but lies on the far side, so the blend has to flip its
        // sign. The midpoint is then (10 + 100) / 2 = 55; the long way round would give 235.
        EXPECT_TRUE(Near(interpolate(a, bNegated, 0.5f), Quaternion::Euler(0, 55, 0)));
        // A plain average of these two unit quaternions has a length of about 0.92, so the linear
        // blend must be normalised to pass.
        const Quaternion mid = interpolate(a, b, 0.5f);
        EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-5f);
    }
    // Slerp keeps an even pace, the normalised blend does not.
    EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 32.5f, 0)));
    // A quarter of the way, the normalised blend has reached about 31.6 degrees, where an even
    // pace gives 32.5.
    EXPECT_FALSE(Near(Quaternion::Lerp(a, b, 0.25f), Quaternion::Euler(0, 32.5f, 0)));
    // Nearly equal ends take the linear branch and stay a unit rotation.
    const Quaternion close = Quaternion::Euler(0, 10.001f, 0);
    EXPECT_TRUE(Near(Quaternion::Slerp(a, close, 0.5f), a));

    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30.0f)), 30.0f, 1e-2f);
    // The turn left is 90 degrees, so a step of 200 must stop at the end and return it exactly.
    // The next line has no turn left, which must not lead to a division by zero.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 200.0f), b);
    EXPECT_EQ(Quaternion::RotateTowards(b, b, 5.0f), b);
}
