#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// The player's progress as the program prints it: after each completed save, and at the end of a run.
struct Progress {
    int level = 0;
    std::int64_t money = 0;
    int wins = 0;
    int losses = 0;

    int played() const { return wins + losses; }
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "level " << p.level << ", money " << p.money << ", record " << p.wins << "-" << p.losses;
}

std::optional<Progress> SavedLine(const std::string& line) {
    static const std::regex saved(R"(^saved: level (\d+), money (-?\d+), record (\d+)-(\d+)$)");
    std::smatch m;
    if (!std::regex_match(line, m, saved)) return std::nullopt;
    return Progress{std::stoi(m[1]), std::stoll(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

// A fresh player's data folder and cloud folder, shared by every run of one test.
class HeadlessKillTest : public ::testing::Test {
protected:
    std::vector<std::string> Environment() const {
        return {"GOSTOP_PERSISTENT_DIR=" + (folder / "data").string(),
                "GOSTOP_CLOUD_DIR=" + (folder / "cloud").string()};
    }

    // What a run started now finds in the store: it plays no hand and prints the progress it loaded.
    std::optional<Progress> Stored() const {
        testing_support::ChildProcess run(GOSTOP_PROGRAM, {"--headless", "--hands", "0", "--speed", "zero"},
                                          Environment());
        static const std::regex levelLine(R"(^level (\d+), money (-?\d+), opponent (-?\d+)$)");
        static const std::regex recordLine(R"(^record: (\d+) wins, (\d+) losses.*$)");
        std::optional<Progress> progress;
        bool record = false;
        while (auto line = run.ReadLine()) {
            std::smatch m;
            if (std::regex_match(*line, m, levelLine)) {
                progress.emplace();
                progress->level = std::stoi(m[1]);
                progress->money = std::stoll(m[2]);
            } else if (progress && std::regex_match(*line, m, recordLine)) {
                progress->wins = std::stoi(m[1]);
                progress->losses = std::stoi(m[2]);
                record = true;
            }
        }
        EXPECT_EQ(run.Wait(), 0) << "the program starts on what the killed run left";
        if (!record) return std::nullopt;
        return progress;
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
