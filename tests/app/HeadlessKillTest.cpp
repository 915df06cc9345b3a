#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ChildProcess.h"
#include "tests/app/HeadlessRun.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Progress;
using testing_support::SavedLine;

// A fresh player's data folder and cloud folder, shared by every run of one test.
class HeadlessKillTest : public ::testing::Test {
protected:
    std::vector<std::string> Environment() const {
        return {"GOSTOP_PERSISTENT_DIR=" + (folder / "data").string(),
                "GOSTOP_CLOUD_DIR=" + (folder / "cloud").string()};
    }

    // What a run started now finds in the store: it plays no hand and prints the progress it loaded.
    std::optional<Progress> Stored() const {
        const testing_support::FinishedRun run = testing_support::RunToEnd(
            {"--headless", "--hands", "0", "--speed", "zero"}, Environment(), "/dev/null");
        EXPECT_EQ(run.status, 0) << "the program starts on what the killed run left";
        return run.Final();
    }

    testing_support::TempFolder folder;
};

}  // namespace

TEST_F(HeadlessKillTest, AKilledRunLeavesTheProgressOfItsLastCompletedSave) {
    // The kill points are random but repeatable: after a number of completed saves, and then a short
    // spin that lands somewhere in the next hand or its save.
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> savesBeforeKill(1, 12);
    std::uniform_int_distribution<int> spinMicroseconds(0, 20000);
    std::optional<Progress> lastKnown;
    constexpr int ROUNDS = 8;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int killAfter = savesBeforeKill(random);
        const int spin = spinMicroseconds(random);
        // Every save the killed run printed, by the number of hands it records.
        std::map<int, Progress> saves;
        std::optional<Progress> lastSaved;
        {
            testing_support::ChildProcess run(
                GOSTOP_PROGRAM,
                {"--headless", "--hands", "50", "--seed", std::to_string(round + 1), "--speed", "zero"},
                Environment());
            ASSERT_TRUE(run.started());
            int seen = 0;
            while (auto line = run.ReadLine()) {
                const std::optional<Progress> saved = SavedLine(*line);
                if (!saved) continue;
                saves[saved->played()] = *saved;
                lastSaved = saved;
                if (++seen == killAfter) break;
            }
            ASSERT_EQ(seen, killAfter) << "the run ended before its saves were seen";
            std::this_thread::sleep_for(std::chrono::microseconds(spin));
            run.Kill();
            run.Wait();
            // A hand is quick: the run may have printed further saves between the last line read and
            // its end. They are in the pipe still.
            while (auto line = run.ReadLine(std::chrono::seconds(5)))
                if (const std::optional<Progress> saved = SavedLine(*line)) {
                    saves[saved->played()] = *saved;
                    lastSaved = saved;
                }
        }

        const std::optional<Progress> stored = Stored();
        ASSERT_TRUE(stored) << "the stored progress reads whole";
        // Not older than the last save the killed run finished; a save it finished without printing is
        // the only newer state there can be.
        EXPECT_GE(stored->played(), lastSaved->played()) << *stored << " after " << *lastSaved;
        if (auto printed = saves.find(stored->played()); printed != saves.end())
            EXPECT_EQ(*stored, printed->second) << "every part of the progress comes from one save";
        else
            EXPECT_EQ(stored->played(), lastSaved->played() + 1) << *stored << " after " << *lastSaved;
        EXPECT_GE(stored->level, 1);
        EXPECT_GE(stored->money, 0);
        if (lastKnown)
            EXPECT_GE(stored->played(), lastKnown->played()) << "a run goes on from the stored progress";
        lastKnown = stored;
    }
}
