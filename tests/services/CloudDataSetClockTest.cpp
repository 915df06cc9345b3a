#include <gtest/gtest.h>

#include <memory>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "services/CloudVariable.h"

using namespace services;

// The game's clock may be a manual one that starts at the same moment in every run (headless); the
// write times of the data set, which decide the Latest merges between runs and devices, follow the
// device's own clock whatever the game's says.
TEST(CloudDataSetClockTest, WritesAreStampedByTheDeviceClockNotTheGames) {
    engine::Engine game(std::make_unique<engine::ManualClock>());
    game.manualClock()->SetUtcTicks(engine::SystemClock().utcNowTicks() + 1'000'000'000'000);
    CloudDataSet dataSet;
    CloudLong money(std::shared_ptr<CloudDataSet>(&dataSet, [](CloudDataSet*) {}), "MONEY", MergeRule::Latest,
                    0, 0);
    const std::int64_t before = engine::SystemClock().utcNowTicks();
    money.setValue(5);
    const std::int64_t stamp = dataSet.Find("MONEY")->writeTime;
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, engine::SystemClock().utcNowTicks());
}
