// Runs of the program on players' data folders that share one cloud folder, as child processes: what a
// start finds is always one whole state of the player's progress, and of two copies the one written last.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "core/cloud/CloudData.h"
#include "game/play/RecordSave.h"
#include "services/CloudFolder.h"
#include "tests/app/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// The progress as a "saved:" line prints it.
struct Save {
    int level = 0;
    std::int64_t money = 0;
    int wins = 0;
    int losses = 0;

    bool sameRecord(const Save& other) const { return wins == other.wins && losses == other.losses; }
    bool operator==(const Save&) const = default;
};

// The progress a start loads: a save and the opponent's money.
struct Progress {
    Save save;
    std::int64_t opponent = 0;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Save& s) {
    return out << "level " << s.level << ", money " << s.money << ", record " << s.wins << "-" << s.losses;
}
std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << p.save << ", opponent " << p.opponent;
}

std::optional<Save> SavedLine(const std::string& line) {
    static const std::regex saved(R"(^saved: level (\d+), money (-?\d+), record (\d+)-(\d+)$)");
    std::smatch m;
    if (!std::regex_match(line, m, saved)) return std::nullopt;
    return Save{std::stoi(m[1]), std::stoll(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

// Every "saved:" line still to come from `run`, to the end of its output.
std::vector<Save> RemainingSaves(testing_support::ChildProcess& run) {
    std::vector<Save> saves;
    while (auto line = run.ReadLine())
        if (auto saved = SavedLine(*line)) saves.push_back(*saved);
    return saves;
}

// Two players' data folders ("a", "b") sharing one cloud folder.
class StoredProgressTest : public ::testing::Test {
protected:
    std::vector<std::string> Environment(const std::string& device) const {
        return {"GOSTOP_PERSISTENT_DIR=" + (folder / device).string(),
                "GOSTOP_CLOUD_DIR=" + (folder / "cloud").string()};
    }

    testing_support::ChildProcess Play(const std::string& device, int hands, int seed) const {
        return testing_support::ChildProcess(GOSTOP_PROGRAM,
                                             {"--headless", "--hands", std::to_string(hands), "--seed",
                                              std::to_string(seed), "--speed", "zero"},
                                             Environment(device));
    }

    // What a run started now on `device` loads: it plays no hand and prints it.
    std::optional<Progress> Started(const std::string& device) const {
        testing_support::ChildProcess run(GOSTOP_PROGRAM, {"--headless", "--hands", "0", "--speed", "zero"},
                                          Environment(device));
        static const std::regex levelLine(R"(^level (\d+), money (-?\d+), opponent (-?\d+)$)");
        static const std::regex recordLine(R"(^record: (\d+) wins, (\d+) losses.*$)");
        std::optional<Progress> progress;
        bool record = false;
        while (auto line = run.ReadLine()) {
            std::smatch m;
            if (std::regex_match(*line, m, levelLine)) {
                progress.emplace();
                progress->save.level = std::stoi(m[1]);
                progress->save.money = std::stoll(m[2]);
                progress->opponent = std::stoll(m[3]);
            } else if (progress && std::regex_match(*line, m, recordLine)) {
                progress->save.wins = std::stoi(m[1]);
                progress->save.losses = std::stoi(m[2]);
                record = true;
            }
        }
        EXPECT_EQ(run.Wait(), 0);
        if (!record) return std::nullopt;
        return progress;
    }

    // Which version of the cloud file is there (none without one): a backup replaces it.
    std::optional<std::tuple<ino_t, std::int64_t, off_t>> CloudFileVersion() const {
        struct stat info {};
        const std::filesystem::path path = folder / "cloud" / services::CloudFolder::FILE_NAME;
        if (::stat(path.c_str(), &info) != 0) return std::nullopt;
        return std::make_tuple(
            info.st_ino,
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
            info.st_size);
    }

    // The progress the cloud file holds.
    std::optional<Progress> Backup() const {
        services::CloudEntries entries;
        std::string error;
        if (!services::CloudFolder(folder / "cloud").Read(entries, error)) return std::nullopt;
        auto value = [&](const char* key) {
            return entries.count(key) ? entries.at(key).bytes : std::string();
        };
        const auto level = services::CloudCodec<std::int32_t>::Decode(value("CLOUD_LEVEL"));
        const auto money = services::CloudCodec<std::int64_t>::Decode(value("CLOUD_PLAYER_MONEY"));
        const auto opponent = services::CloudCodec<std::int64_t>::Decode(value("CLOUD_ENEMY_MONEY"));
        const auto record = Zendra::CloudStore::CloudData<Moonfield::RecordSave>::ToCloudValue(
            value("CLOUD_PLAY_RECORD"), nullptr);
        if (!level || !money || !opponent || !record) return std::nullopt;
        return Progress{{*level, *money, record->totalWin(), record->totalLose()}, *opponent};
    }

    testing_support::TempFolder folder;
};

}  // namespace

TEST_F(StoredProgressTest, AKillJustAfterALevelUpsBackupComesBackAsOneSave) {
    // Each round plays until a level up's backup replaces the cloud file and is killed at once, before
    // the next hand is stored; the next round goes on from what its start loaded.
    constexpr int ROUNDS = 3;
    std::vector<Save> saves{Save{1, 10000, 0, 0}};
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto before = CloudFileVersion();
        testing_support::ChildProcess run = Play("a", 40, round + 1);
        ASSERT_TRUE(run.started());
        bool killed = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!killed && std::chrono::steady_clock::now() < until) {
            if (auto line = run.ReadLine(std::chrono::milliseconds(1))) {
                if (auto saved = SavedLine(*line)) saves.push_back(*saved);
            } else if (CloudFileVersion() != before) {
                run.Kill();
                killed = true;
            }
        }
        ASSERT_TRUE(killed) << "no backup within the run";
        const std::vector<Save> printed = RemainingSaves(run);
        saves.insert(saves.end(), printed.begin(), printed.end());
        run.Wait();

        const std::optional<Progress> started = Started("a");
        ASSERT_TRUE(started) << "the stored progress reads whole";
        const Save* match = nullptr;
        for (const Save& save : saves)
            if (save.sameRecord(started->save)) match = &save;
        if (!match) {
            // Stored but killed before its line: the only newer state there can be.
            EXPECT_EQ(started->save.wins + started->save.losses, saves.back().wins + saves.back().losses + 1)
                << *started;
            continue;
        }
        // That save, or the same one level up with the new opponent: the backup of its level up.
        const bool sameSave = started->save == *match;
        const bool levelledUp = started->save.level == match->level + 1 &&
                                started->save.money == match->money && started->opponent > 0;
        EXPECT_TRUE(sameSave || levelledUp) << *started << " after the save " << *match;
        saves = {started->save};
    }
}

TEST_F(StoredProgressTest, ABackupWhoseLocalSavesFailComesBackWhole) {
    {
        testing_support::ChildProcess good = Play("a", 10, 1);
        ASSERT_FALSE(RemainingSaves(good).empty());
        good.Wait();
    }
    // From here no local save can replace the store's file; the level ups' backups still reach the cloud.
    std::filesystem::create_directories(folder / "a" / "prefs.dat.tmp");
    const auto before = CloudFileVersion();
    {
        testing_support::ChildProcess failing = Play("a", 5, 2);
        RemainingSaves(failing);
        failing.Wait();
    }
    ASSERT_NE(CloudFileVersion(), before) << "the run backed up";
    const std::optional<Progress> backup = Backup();
    ASSERT_TRUE(backup);
    EXPECT_EQ(Started("a"), backup) << "every part of the progress comes from the last backup";
}

TEST_F(StoredProgressTest, HandsPlayedOnOneDeviceAfterAnothersBackupSurviveItsNextStart) {
    // B starts and plays a hand; A plays to level ups and their backups meanwhile; then B plays on (no
    // level up, so no backup of its own) and quits.
    testing_support::ChildProcess b = Play("b", 4, 2);
    ASSERT_TRUE(b.started());
    std::optional<Save> first;
    while (!first) {
        const auto line = b.ReadLine();
        ASSERT_TRUE(line) << "B printed no save";
        first = SavedLine(*line);
    }
    b.Kill(SIGSTOP);
    {
        testing_support::ChildProcess a = Play("a", 8, 1);
        const std::vector<Save> saves = RemainingSaves(a);
        ASSERT_FALSE(saves.empty());
        EXPECT_GT(saves.back().level, 1) << "A levelled up";
        EXPECT_EQ(a.Wait(), 0);
    }
    const std::optional<Progress> backupOfA = Backup();
    ASSERT_TRUE(backupOfA) << "A backed up";
    b.Kill(SIGCONT);
    const std::vector<Save> rest = RemainingSaves(b);
    ASSERT_EQ(b.Wait(), 0);
    ASSERT_EQ(rest.size(), 3u);
    const Save& last = rest.back();
    ASSERT_EQ(last.level, 1) << "B made no backup";
    ASSERT_FALSE(last.sameRecord(backupOfA->save));

    const std::optional<Progress> started = Started("b");
    ASSERT_TRUE(started);
    EXPECT_TRUE(started->save.sameRecord(last)) << *started << " after B's last save " << last;
    EXPECT_EQ(started->save.money, last.money) << "written last";
    EXPECT_EQ(started->save.level, backupOfA->save.level) << "the higher level";
}
