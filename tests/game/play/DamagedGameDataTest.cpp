// The game's own data damaged: the level table and the computer's bankroll lists. A table or list that
// cannot be played with refuses every game with an error naming its file, and nothing is stored; a bad
// entry alone is left out.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/storage/EncryptPrefs.h"
#include "engine/Application.h"
#include "engine/Entity.h"
#include "game/ai/AIPlayManager.h"
#include "game/play/PlayManagerRunner.h"
#include "tests/game/play/PlayFixture.h"

namespace game_testing {
namespace {

using Moonfield::AIPlayManager;
using Moonfield::BaseMoney;
using Moonfield::Level;
using Moonfield::PlayManager;
using Moonfield::RandomBaseMoney;

// The computer's manager with the level table text the scene would give, counting the hands it starts.
class TableManager : public AIPlayManager {
public:
    // Static because Place adds the component without constructor arguments, so the text has to be
    // waiting here beforehand. With nullopt no table is given and the manager goes to levels.csv
    // in the data folder.
    static inline std::optional<std::string> s_table;
    int started = 0;

    // The text is copied once, at construction: a later change of s_table does not reach a manager
    // that is already placed.
    TableManager() { m_table = s_table; }

protected:
    // Replaces the start of a hand by a count, so a test can tell an accepted request (1) from a
    // refused one (0) without a hand being played.
    void RecvStartPlay(bool, int) override { ++started; }
};

// The shipped data folder copied, so that a test can damage a file of it.
class CopiedDataFolder {
public:
    CopiedDataFolder() {
        // The shipped folder is read through dataPath() before the next statement redirects that
        // path; in the other order the copy would have itself as its source.
        std::filesystem::copy(engine::Application::dataPath(), data.path(),
                              std::filesystem::copy_options::recursive);
        engine::Application::SetDataPath(data.path().string());
    }
    // This body runs before the member data is destroyed, so the path is already off the copy when
    // the folder object goes.
    ~CopiedDataFolder() { engine::Application::SetDataPath(""); }

    // `name` (under game/) as a folder in place of its file.
    void MakeFolder(const std::string& name) const {
        // The file has to go first, because create_directories fails where a regular file has the
        // name. Afterwards the path exists but cannot be read as a text.
        std::filesystem::remove(data / ("game/" + name));
        std::filesystem::create_directories(data / ("game/" + name));
    }
    void Write(const std::string& name, const std::string& text) const { data.Write("game/" + name, text); }
    std::string PathOf(const std::string& name) const { return (data / ("game/" + name)).string(); }

    testing_support::TempFolder data;
};

class DamagedGameDataTest : public PlayTest {
protected:
    // The static text outlives the fixture. Left set, it would be taken up by the next manager
    // built from this class.
    ~DamagedGameDataTest() override { TableManager::s_table.reset(); }

    // Sets the static text first and adds the component second, as the constructor reads it. The
    // returned pointer holds until the entity is destroyed.
    TableManager* Place(std::optional<std::string> table) {
        TableManager::s_table = std::move(table);
        return engine::Entity::Create("PlayManager")->AddComponent<TableManager>();
    }
    static bool Stored(const char* key) { return Zendra::EncryptPrefs::HasKey(key); }
};

TEST_F(DamagedGameDataTest, ALevelTableThatCannotBePlayedRefusesEveryGameAndTheFirstLoadStoresNothing) {
    // The texts are an empty one, bytes that form no table, a row without numbers, a row of lowest
    // integers, and a table whose rows are well formed but begin at level 2. That last one is
    // refused as a whole because a new player has no level 1 to start from.
    for (const std::string table :
         {std::string(), std::string("\x01\xff garbage\r\n"), std::string("LEVEL,BET\r\nabc,1x\r\n"),
          std::string("LEVEL,BET\r\n-2147483648,-2147483648\r\n"),
          std::string("LEVEL,BET\r\n2,310\r\n3,930\r\n")}) {
        // Emptied for each table, so that the key checks below speak of this round's load alone.
        StoredValues::Reset();
        TableManager* manager = Place(table);
        EXPECT_NE(PlayManager::notReadyReason().find("the level table given to the play manager"),
                  std::string::npos)
            << table;
        EXPECT_TRUE(log.Contains("no game can be played", engine::LogLevel::Error)) << table;
        LoadLocal();
        EXPECT_FALSE(Stored("CLOUD_PLAYER_MONEY")) << table;
        EXPECT_FALSE(Stored("CLOUD_LEVEL")) << table;
        EXPECT_FALSE(Stored("CLOUD_ENEMY_MONEY")) << table;
        // The level stays 0 instead of becoming the 1 of a first run.
        EXPECT_EQ(PlayManager::userLevel().Value(), 0) << table;
        EXPECT_FALSE(PlayManager::ReqReadyGame()) << table;
        EXPECT_EQ(manager->started, 0) << table;
        EXPECT_EQ(PlayManager::currentStatus.value(), PlayManager::STATUS::WAITING) << table;
        // The old manager's entity goes and a frame passes before the next round places its own,
        // so the rounds do not share a manager.
        engine.Destroy(manager->entity());
        Frames(1);
    }
}

// The counterpart of the refusals: the same steps with nothing damaged give an empty reason and
// reach RecvStartPlay once. Without it, a manager that refused everything would pass the other
// tests.
TEST_F(DamagedGameDataTest, TheShippedDataLetsTheGamesBeReadied) {
    TableManager* manager = Place(std::nullopt);
    EXPECT_EQ(PlayManager::notReadyReason(), "");
    LoadLocal();
    EXPECT_TRUE(PlayManager::ReqReadyGame());
    EXPECT_EQ(manager->started, 1);
}

TEST_F(DamagedGameDataTest, AFolderInPlaceOfTheLevelTableIsNamedInTheReason) {
    // Has to stand before Place, since the manager looks for its files through the redirected
    // path.
    CopiedDataFolder data;
    data.MakeFolder("levels.csv");
    Place(std::nullopt);
    EXPECT_EQ(PlayManager::notReadyReason(),
              "the level table " + data.PathOf("levels.csv") + " is missing or unreadable");
    EXPECT_TRUE(Level::levels().empty());
}

TEST_F(DamagedGameDataTest, BankrollListsThatCannotBeDrawnFromRefuseEveryGame) {
    // In order: no text, JSON cut off, a number where an object belongs, a weight written as a
    // string, an over-level list whose only value is the lowest integer, and a first list whose
    // only weight is 0. In the last two the other list is good, which shows that one unusable list
    // is enough for a refusal.
    for (const std::string lists :
         {std::string(), std::string("{\"m_randBaseMoney\": "), std::string("{\"m_randBaseMoney\": 3}"),
          std::string(R"({"m_randBaseMoney": {"m_lstBetMoney": [{"m_fProportion": "50", "m_value": 100}]}})"),
          std::string(R"({"m_randBaseMoney": {"m_lstBetMoney": [{"m_fProportion": 50, "m_value": 100}]},
                          "m_randBaseMoneyOverLevel": {"m_lstBetMoney": [{"m_fProportion": 5, "m_value": -2147483648}]}})"),
          std::string(R"({"m_randBaseMoney": {"m_lstBetMoney": [{"m_fProportion": 0, "m_value": 100}]},
                          "m_randBaseMoneyOverLevel": {"m_lstBetMoney": [{"m_fProportion": 5, "m_value": 100}]}})")}) {
        StoredValues::Reset();
        // A fresh copy each round, so only enemy_money.json differs from the shipped data. It
        // lives to the end of the round, past the manager's destruction.
        CopiedDataFolder data;
        data.Write("enemy_money.json", lists);
        TableManager* manager = Place(std::nullopt);
        EXPECT_EQ(PlayManager::notReadyReason(),
                  "the opponent bankrolls " + data.PathOf("enemy_money.json") + " are missing or unreadable")
            << lists;
        LoadLocal();
        EXPECT_FALSE(Stored("CLOUD_PLAYER_MONEY")) << lists;
        EXPECT_FALSE(PlayManager::ReqReadyGame()) << lists;
        engine.Destroy(manager->entity());
        Frames(1);
    }
}

TEST(BaseMoneyListTest, EntriesOutOfRangeAreLeftOutWithTheirPlaceAndTheRestIsKept) {
    testing_support::LogCapture log;
    RandomBaseMoney::Record record;
    // Arguments are weight, then value. Places count from 0: 1 has a negative weight, 2 and 3 a
    // value below 1, 4 a weight far too large and 6 a value too large. Place 5 stays, as a weight
    // of 0 is allowed in a list that has other weights. The lowest integer is written as a
    // subtraction because the literal 2147483648 does not fit an int.
    record.m_lstBetMoney = {
        BaseMoney(50, 100),    BaseMoney(-1, 150), BaseMoney(10, 0),      BaseMoney(10, -2147483647 - 1),
        BaseMoney(1e30f, 200), BaseMoney(0, 300),  BaseMoney(5, 2000000), BaseMoney(20, 250)};
    const std::optional<RandomBaseMoney::Record> checked =
        RandomBaseMoney::CheckedEntries(record, "bankrolls.json", "the list");
    ASSERT_TRUE(checked);
    std::vector<int> kept;
    for (const BaseMoney& entry : checked->m_lstBetMoney) kept.push_back(entry.value());
    EXPECT_EQ(kept, (std::vector<int>{100, 300, 250}));
    // The places are those of the list as given, not of the shortened one, so a message points to
    // the entry in the file.
    for (int place : {1, 2, 3, 4, 6})
        EXPECT_TRUE(
            log.Contains("bankrolls.json: entry " + std::to_string(place) + " of the list is left out",
                         engine::LogLevel::Error))
            << place;
    // Nothing with a weight left to draw.
    record.m_lstBetMoney = {BaseMoney(0, 100), BaseMoney(-5, 100)};
    // The -5 is left out and the 0 is kept, which leaves a total weight of 0 and so nothing to
    // draw: the whole list is refused.
    EXPECT_FALSE(RandomBaseMoney::CheckedEntries(record, "bankrolls.json", "the list"));
    EXPECT_TRUE(log.Contains("the list holds no entry with a weight above 0", engine::LogLevel::Error));
}

TEST_F(DamagedGameDataTest, ABadEntryOfTheShippedListsIsLeftOutAndTheGameGoesOn) {
    CopiedDataFolder data;
    // The bad entry carries 9 of the 10 parts of the weight, so if it were kept most draws would
    // land on it. With it gone 150 is the only multiplier left, and the bankroll below can be
    // checked exactly.
    data.Write("enemy_money.json",
               R"({"m_randBaseMoney": {"m_lstBetMoney": [{"m_fProportion": 1, "m_value": 150},
                                                         {"m_fProportion": 9, "m_value": -5}]},
                   "m_randBaseMoneyOverLevel": {"m_lstBetMoney": [{"m_fProportion": 1, "m_value": 300}]}})");
    TableManager* manager = Place(std::nullopt);
    EXPECT_EQ(PlayManager::notReadyReason(), "");
    EXPECT_TRUE(log.Contains("entry 1 of m_randBaseMoney is left out", engine::LogLevel::Error));
    ASSERT_TRUE(manager->m_randBaseMoney);
    EXPECT_EQ(manager->GetBaseMoney(Level::GetLevel(2).get()), 150 * Level::GetLevel(2)->betMoney());
}

// The headless run, on the game's scene with its own engine: the player's data loads, yet the runner's
// wait for it gives up and nothing reaches the store.
class DamagedDataRunTest : public ::testing::Test {
protected:
    // The members are built before this body, so leaderboards already exists when it is made the
    // default instance.
    DamagedDataRunTest() {
        StoredValues::Bind();
        services::ILeaderboards::SetDefaultInstance(leaderboards);
        StoredValues::Reset();
    }
    // Runs while leaderboards is still alive, so the default instance is cleared before this
    // fixture's own hold on it ends.
    ~DamagedDataRunTest() override {
        StoredValues::Reset();
        services::ILeaderboards::SetDefaultInstance(nullptr);
    }

    testing_support::PlayerDataFolder playerData;
    std::shared_ptr<services::LocalLeaderboards> leaderboards =
        std::make_shared<services::LocalLeaderboards>();
};

TEST_F(DamagedDataRunTest, TheRunnerDoesNotWaitForAGameThatCannotBePlayedAndNothingIsStored) {
    CopiedDataFolder data;
    // The table is damaged before the runner is built. Its only row has level 0 and bet 0, neither
    // of which is accepted, so no row remains.
    data.Write("levels.csv", "LEVEL,BET\r\n0,0\r\n");
    Moonfield::PlayManagerRunner runner;
    // Answers are handed over before each tick, and the count of 100 keeps a load that never ends
    // from hanging the test.
    for (int i = 0; i < 100 && !PlayManager::isDataLoaded; ++i) {
        StoredValues::service()->DeliverAnswers();
        runner.Tick();
    }
    ASSERT_TRUE(PlayManager::isDataLoaded);
    // The data is already loaded at this point, so the false comes from the refused table and not
    // from a load still under way.
    EXPECT_FALSE(runner.WaitForData(5.0));
    EXPECT_NE(PlayManager::notReadyReason().find(data.PathOf("levels.csv")), std::string::npos);
    // The cloud flow keeps its copies of what it loaded; the first run's money and level are not written.
    const auto storedState = [] {
        return std::make_pair(Zendra::EncryptPrefs::GetInt("CLOUD_LEVEL"),
                              Zendra::EncryptPrefs::GetLong("CLOUD_PLAYER_MONEY"));
    };
    // The same pair is read again after PlayHand: equal values before and after show that the
    // refused hand wrote neither.
    EXPECT_EQ(storedState(), std::make_pair(0, std::int64_t{0}));
    EXPECT_FALSE(runner.PlayHand(50).finished);
    EXPECT_EQ(storedState(), std::make_pair(0, std::int64_t{0}));
}

}  // namespace
}  // namespace game_testing
