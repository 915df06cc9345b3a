/*
 * Checks two generators: one shared by the whole process through static calls, and one whose
 * objects each keep a sequence of their own. Tests of the shared one set a seed before they draw,
 * because earlier tests have moved it on. Repeatability is shown by seeding again and making the
 * same calls in the same order. How the environment supplies a seed can be seen just once per
 * process, so that test starts child processes and judges them by their exit code.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/math/Random.h"

using engine::Random;
using engine::SeededRandom;

namespace {

// Takes the next count values from the shared generator and so moves it on; two calls match only
// if the same seed was set before each.
std::vector<int> Draws(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::Range(0, 1'000'000));
    return values;
}

TEST(RandomTest, PointsInsideTheUnitSphereRepeatWithTheSeed) {
    engine::Random::SetSeed(99);
    engine::Vector3 first[50];
    for (auto& p : first) {
        p = engine::Random::insideUnitSphere();
        EXPECT_LE(p.sqrMagnitude(), 1.0f);
    }
    engine::Random::SetSeed(99);
    // Exact equality is right here, as the same seed and the same calls must repeat the very same
    // floats.
    for (const auto& p : first) EXPECT_EQ(engine::Random::insideUnitSphere(), p);
}

}  // namespace

TEST(RandomTest, ASeedRepeatsTheSharedSequence) {
    Random::SetSeed(1234);
    EXPECT_TRUE(Random::hasFixedSeed());
    // The replay below makes these three kinds of draw in the same order, since each may move the
    // shared sequence on.
    const std::vector<int> first = Draws(20);
    const float firstFloat = Random::value();
    const int firstTimeSeed = Random::TimeSeed();
    Random::SetSeed(1234);
    EXPECT_EQ(Draws(20), first);
    EXPECT_EQ(Random::value(), firstFloat);
    EXPECT_EQ(Random::TimeSeed(), firstTimeSeed);  // the clock seed follows the fixed seed
    Random::SetSeed(1235);
    EXPECT_NE(Draws(20), first);
    Random::InitState(1234);
    EXPECT_EQ(Draws(20), first);
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    Random::SetSeed(7);
    std::array<int, 3> buckets{};
    for (int i = 0; i < 30'000; ++i) {
        const int v = Random::Range(0, 3);
        // These two must stop the test, not just report, because v is used as an index right
        // after.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++buckets[v];
    }
    // Each bucket expects 30000 / 3 = 10000 with a standard deviation of about 82, so 500 is a
    // wide margin, and the fixed seed keeps the counts the same in each run.
    for (int count : buckets) EXPECT_NEAR(count, 10'000, 500);

    for (int i = 0; i < 2'000; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int, so it must be computed in a
        // wider or unsigned type.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        const int negative = Random::Range(-10, -5);
        EXPECT_GE(negative, -10);
        EXPECT_LT(negative, -5);
        const float f = Random::Range(-6.0f, 6.0f);
        EXPECT_GE(f, -6.0f);
        EXPECT_LE(f, 6.0f);
        // Float bounds may come in either order, while reversed int bounds give the first one, as
        // Range(5, 2) shows below.
        const float reversed = Random::Range(1.0f, 0.0f);
        EXPECT_GE(reversed, 0.0f);
        EXPECT_LE(reversed, 1.0f);
        const float unit = Random::value();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LE(unit, 1.0f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(4, 5), 4);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

// GOSTOP_SEED is read at the first draw of a process, so each case runs in a fresh child process.
TEST(RandomDeathTest, TheEnvironmentSeedFixesTheRunAtFirstUse) {
    // In this style the child starts the program afresh. A plain fork would inherit a generator
    // that earlier tests had already seeded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto child = [](const char* seedText, bool expectFixed) {
        setenv("GOSTOP_SEED", seedText, 1);
        std::string logged;
        engine::Log::SetSink([&](engine::LogLevel, const std::string& text) { logged += text; });
        const std::vector<int> fromEnvironment = Draws(10);
        const bool fixed = Random::hasFixedSeed();
        Random::SetSeed(4321);
        const bool sameAsSetSeed = Draws(10) == fromEnvironment;
        const bool warned = logged.find("GOSTOP_SEED") != std::string::npos;
        // A good seed must be reported as fixed, match SetSeed(4321) and log no complaint; a
        // malformed one must do the opposite on all three counts. Any mix ends with 1.
        std::exit(fixed == expectFixed && sameAsSetSeed == expectFixed && warned != expectFixed ? 0 : 1);
    };
    EXPECT_EXIT(child("4321", true), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(child("43x21", false), testing::ExitedWithCode(0), "");
    unsetenv("GOSTOP_SEED");
}

TEST(SeededRandomTest, ASeedGivesItsSequenceEverywhere) {
    // The sequence of a seed is part of the contract: saved shuffles depend on it.
    SeededRandom zero(0);
    EXPECT_EQ(zero.Next(), 1559595546);
    EXPECT_EQ(zero.Next(), 1755192844);
    EXPECT_EQ(zero.Next(), 1649316166);

    SeededRandom a(99), b(99), c(100);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.Next(1000));
        fromB.push_back(b.Next(1000));
        fromC.push_back(c.Next(1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    // A seed and its negation start alike; the smallest int counts as the largest.
    EXPECT_EQ(SeededRandom(-99).Next(), SeededRandom(99).Next());
    // The negation of INT_MIN does not fit in an int, so it needs a rule of its own.
    EXPECT_EQ(SeededRandom(INT_MIN).Next(), SeededRandom(INT_MAX).Next());
}

TEST(SeededRandomTest, DrawsStayInTheirRanges) {
    SeededRandom r(12345);
    for (int i = 0; i < 5'000; ++i) {
        const int n = r.Next();
        EXPECT_GE(n, 0);
        EXPECT_LT(n, INT_MAX);
        const int below = r.Next(7);
        EXPECT_GE(below, 0);
        EXPECT_LT(below, 7);
        const int between = r.Next(-3, 4);
        EXPECT_GE(between, -3);
        EXPECT_LT(between, 4);
        const int wide = r.Next(INT_MIN, INT_MAX);  // a range past the int range
        EXPECT_LT(wide, INT_MAX);
        const double d = r.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    // Empty and reversed ranges give their lower bound, or 0 when just a limit is passed, and do
    // not fail.
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(-5), 0);
    EXPECT_EQ(r.Next(3, 3), 3);
    EXPECT_EQ(r.Next(9, 2), 9);
}
