// The level table and its lookups, the opponent's bankroll, the level up and the bankruptcy restore.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/io/Resources.h"
#include "game/ai/AIPlayManager.h"
#include "game/defines/Defines.h"
#include "services/LeaderboardIds.h"
#include "tests/game/play/PlayFixture.h"

namespace game_testing {
namespace {

using Moonfield::AIPlayManager;
using Moonfield::BaseMoney;
using Moonfield::Level;
using Moonfield::PlayManager;
using Moonfield::RandomBaseMoney;
using Zendra::EventEx::On;

// Builds the list straight from the entries without calling CheckedEntries, so a test can also use
// values that a file's list would lose, such as 0.
RandomBaseMoney List(std::vector<BaseMoney> entries) {
    RandomBaseMoney::Record record;
    record.m_lstBetMoney = std::move(entries);
    return RandomBaseMoney(record);
}

TEST(LevelTableTest, TheShippedTableRunsFromOneToFiftyWithCarriageReturnLineEndsAndRisesSmoothly) {
    const std::optional<std::string> text = engine::Resources::LoadText(Level::RESOURCE_PATH);
    ASSERT_TRUE(text);
    // The line ends matter: LoadLevelData refuses a table whose lines end in a bare line feed, as
    // a test below shows.
    EXPECT_TRUE(text->ends_with("\r\n"));
    // Loading never lowers the highest level, so without the reset a larger one left from earlier
    // would hide this table's own.
    Level::ResetTable();
    ASSERT_TRUE(Level::LoadLevelData(*text));
    EXPECT_EQ(Level::maxLevel(), 50);
    ASSERT_EQ(Level::levels().size(), 50u);
    EXPECT_EQ(Level::GetLevel(1)->betMoney(), 100);
    for (int n = 2; n <= 50; ++n) {
        ASSERT_TRUE(Level::GetLevel(n)) << n;
        EXPECT_GT(Level::GetLevel(n)->betMoney(), Level::GetLevel(n - 1)->betMoney()) << n;
    }
    // The made-up rows past the end carry on from the last one without a jump either way.
    const int last = Level::GetLevel(50)->betMoney();
    // Level 50 bets 500000, which is 10000 for each level, and the made-up rows keep that rate: 51
    // * 10000 = 510000. The step of 10000 has to be smaller than the one from 49 to 50.
    const int next = Level::GetLevelNoLimit(51)->betMoney();
    EXPECT_EQ(next, 510000);
    EXPECT_GT(next, last);
    EXPECT_LT(next - last, last - Level::GetLevel(49)->betMoney());
    EXPECT_TRUE(Level::GetLevelNoLimit(51)->isOverMaxLevel());
    EXPECT_FALSE(Level::GetLevel(50)->isOverMaxLevel());
}

TEST(LevelTableTest, EachBadRowIsSkippedWithItsLineAndTheRestIsRead) {
    testing_support::LogCapture log;
    Level::ResetTable();
    // Only levels 1, 2 and 8 survive. The load still succeeds, as a bad row costs only itself.
    ASSERT_TRUE(
        Level::LoadLevelData("LEVEL,BET\r\n"
                             "1,100\r\n"
                             "2,300\r\n"
                             "2,999\r\n"                    // line 4: a repeated level
                             "3,\r\n"                       // line 5: no bet
                             "abc,100\r\n"                  // line 6: no number
                             "-2147483648,-2147483648\r\n"  // line 7
                             "0,50\r\n"                     // line 8: no level 0
                             "4,-5\r\n"                     // line 9
                             "5,0\r\n"                      // line 10: no stake
                             "6,2000000000\r\n"             // line 11: above the largest bet
                             "100001,10\r\n"                // line 12: above the largest level
                             "7,1e3\r\n"                    // line 13
                             ",\r\n"                        // an empty line is passed over
                             "8,800\r\n",
                             "levels under test"));
    for (int line = 4; line <= 13; ++line)
        EXPECT_TRUE(
            log.Contains("row = [" + std::to_string(line - 1) + "]\nerror = line " + std::to_string(line)))
            << line;
    EXPECT_TRUE(log.Contains("table = [levels under test]"));
    EXPECT_FALSE(log.Contains("line 14"));
    EXPECT_EQ(Level::levels().size(), 3u);
    // Of two rows for the same level the first one counts: 300 stays and 999 is refused.
    EXPECT_EQ(Level::GetLevel(2)->betMoney(), 300);
    EXPECT_EQ(Level::GetLevel(8)->betMoney(), 800);
    EXPECT_EQ(Level::maxLevel(), 8);
    // A later, shorter table never lowers the highest level.
    ASSERT_TRUE(Level::LoadLevelData("LEVEL,BET\r\n1,100\r\n"));
    EXPECT_EQ(Level::maxLevel(), 8);
    // A load replaces the table as a whole. Level 2 is gone although the highest level still reads
    // 8, so a level up to maxLevel() may have no row.
    EXPECT_FALSE(Level::GetLevel(2));
    // The table is shared by the whole program, so it is emptied here for the tests that follow.
    Level::ResetTable();
}

TEST(LevelTableTest, ATextThatIsNoTableOrHoldsNoValidRowIsRefusedAndLeavesNoTable) {
    const std::string allLowest = "LEVEL,BET\r\n-2147483648,-2147483648\r\n-2147483648,-2147483648\r\n";
    // Besides empty and unreadable texts there are a heading without rows, rows without numbers,
    // rows of lowest integers, and two tables with good numbers: one is split by semicolons, the
    // other lacks the carriage returns.
    for (const std::string text :
         {std::string(), std::string("\x01\xff\xfe garbage"), std::string("LEVEL,BET\r\n"),
          std::string("LEVEL,BET\r\nabc,def\r\n"), allLowest, std::string("LEVEL;BET\r\n1;100\r\n"),
          std::string("LEVEL,BET\n1,100\n2,310\n")}) {
        testing_support::LogCapture log;
        Level::ResetTable();
        EXPECT_FALSE(Level::LoadLevelData(text, "damaged.csv")) << text;
        EXPECT_TRUE(Level::levels().empty()) << text;
        // With no last row to carry on from, the lookup without a limit cannot make up a row
        // either.
        EXPECT_FALSE(Level::GetLevelNoLimit(1)) << text;
        EXPECT_TRUE(log.Contains("[damaged.csv]", engine::LogLevel::Error)) << text;
    }
    Level::ResetTable();
}

TEST(LevelTableTest, WithoutATableEveryLookupGivesNone) {
    Level::ResetTable();
    EXPECT_FALSE(Level::LoadLevelData(""));
    EXPECT_FALSE(Level::GetLevel(1));
    EXPECT_FALSE(Level::GetLevelNoLimit(51));
}

class LevelTest : public PlayTest {
protected:
    // Placing the manager brings in the shipped level table and bankroll lists, which the tests
    // below use unless they load or set their own.
    LevelTest() { manager = engine::Entity::Create("PlayManager")->AddComponent<AIPlayManager>(); }
    AIPlayManager* manager = nullptr;
};

TEST_F(LevelTest, TheBetFollowsTheLevelAndIsTenWithoutARow) {
    struct Case {
        int level;
        std::int64_t bet;
    };
    // Level 0 has no row and bets 10. Levels 51 and 200 lie past the table and bet 10000 for each
    // level. The starting money is seven bets, so 3570000 at level 51.
    for (const Case& c :
         {Case{0, 10}, Case{1, 100}, Case{50, 500000}, Case{51, 510000}, Case{200, 2000000}}) {
        PlayManager::userLevel().setValue(c.level);
        EXPECT_EQ(PlayManager::currentBet(), c.bet) << c.level;
        EXPECT_EQ(PlayManager::defaultGameMoney(), c.bet * 7) << c.level;
    }
    // A gap in the table.
    ASSERT_TRUE(Level::LoadLevelData("LEVEL,BET\r\n1,100\r\n3,1000\r\n"));
    PlayManager::userLevel().setValue(2);
    // Level 2 lies between two rows but has none itself: the bet falls back to 10 and is not taken
    // from a neighbour.
    EXPECT_EQ(PlayManager::currentBet(), 10);
    PlayManager::userLevel().setValue(3);
    EXPECT_EQ(PlayManager::defaultGameMoney(), 7000);
}

TEST_F(LevelTest, TheShippedListsLoadAndTheOverLevelListCanDrawAMultiplier) {
    const std::optional<AIPlayManager::BaseMoneyLists> lists = AIPlayManager::LoadBaseMoneyLists();
    ASSERT_TRUE(lists);
    EXPECT_FALSE(lists->m_randBaseMoney.m_lstBetMoney.empty());
    bool bAboveZero = false;
    // One entry with both a weight and a value above 0 is enough: it can be drawn and gives a
    // bankroll.
    for (const BaseMoney& entry : lists->m_randBaseMoneyOverLevel.m_lstBetMoney)
        bAboveZero |= entry.value() > 0 && entry.proportion() > 0;
    EXPECT_TRUE(bAboveZero);
    ASSERT_TRUE(manager->m_randBaseMoney);
    EXPECT_EQ(manager->m_randBaseMoney->listValues()->size(), lists->m_randBaseMoney.m_lstBetMoney.size());
}

TEST_F(LevelTest, TheBankrollIsTheBetTimesTheMultiplierOfTheLevelsList) {
    // One entry in each list makes the draw certain, and the different values 150 and 300 show
    // which list was used.
    manager->m_randBaseMoney = List({BaseMoney(1, 150)});
    manager->m_randBaseMoneyOverLevel = List({BaseMoney(1, 300)});
    EXPECT_EQ(manager->GetBaseMoney(nullptr), 0);
    // Level 1 gets 100 bets, not the 150 of the list: its opponent does not depend on the draw.
    EXPECT_EQ(manager->GetBaseMoney(Level::GetLevel(1).get()), 100 * 100);
    // The last level of the table still draws from the first list, 150 * 500000 = 75000000. One
    // level further the over-level list takes over with 300 * 510000 = 153000000.
    EXPECT_EQ(manager->GetBaseMoney(Level::GetLevel(50).get()), 150 * 500000);
    EXPECT_EQ(manager->GetBaseMoney(Level::GetLevelNoLimit(51).get()), 300 * 510000);
    // Every pick of the local list is 0: the default multiplier.
    manager->m_randBaseMoney = List({BaseMoney(1, 0), BaseMoney(2, 0)});
    EXPECT_EQ(manager->GetBaseMoney(Level::GetLevel(2).get()), 100 * Level::GetLevel(2)->betMoney());
    manager->m_iDefaultMoneyMultiplier = 40;
    EXPECT_EQ(manager->GetBaseMoney(Level::GetLevel(1).get()), 40 * 100);
    // An empty over-level list gives no bankroll.
    manager->m_randBaseMoneyOverLevel = RandomBaseMoney();
    // No fallback here: neither the other list nor the default multiplier steps in for an empty
    // over-level list.
    EXPECT_EQ(manager->GetBaseMoney(Level::GetLevelNoLimit(60).get()), 0);
}

TEST_F(LevelTest, FinishingAGameWithTheOpponentBrokeRaisesTheLevelOnceAndAsksForABackup) {
    LoadLocal();
    // A single multiplier of 200 makes the new bankroll exact, so it can be compared after the
    // level up.
    manager->m_randBaseMoney = List({BaseMoney(1, 200)});
    PlayManager::userLevel().setValue(4);
    PlayManager::enemyMoney().setValue(0);
    PlayManager::playerMoney().setValue(5000);
    std::vector<std::pair<int, int>> levels;
    On<> confirm;
    // The handler keeps the confirmation and does not run it, as a popup still open would. That
    // holds the next game back until the test calls it.
    PlayManager::onChangedLevel.Add(On<std::shared_ptr<const Level>, std::shared_ptr<const Level>, On<>>(
        [&](std::shared_ptr<const Level> pre, std::shared_ptr<const Level> next, On<> onConfirm) {
            levels.emplace_back(pre->no(), next->no());
            confirm = onConfirm;
        }));
    // The sign-in is complete only once the answers are delivered, and without it the backup
    // counts below would have nothing to measure.
    service()->SignIn(nullptr);
    service()->DeliverAnswers();
    ASSERT_TRUE(Zendra::CloudStore::CloudManager::isSignedIn());
    // Counted after the sign-in, so that only backups made from here on are compared.
    const int saves = service()->saveCount();
    PlayManager::ReqFinishGame();
    EXPECT_EQ(levels, (std::vector<std::pair<int, int>>{{4, 5}}));
    EXPECT_EQ(PlayManager::userLevel().Value(), 5);
    // The bankroll is reckoned with the bet of the new level 5, not of the level 4 just finished.
    EXPECT_EQ(PlayManager::enemyMoney().Value(), 200 * Level::GetLevel(5)->betMoney());
    // Stored at once.
    EXPECT_EQ(Zendra::EncryptPrefs::GetInt("CLOUD_LEVEL"), 5);
    EXPECT_EQ(Zendra::EncryptPrefs::GetLong("CLOUD_ENEMY_MONEY"), PlayManager::enemyMoney().Value());
    EXPECT_EQ(leaderboards->history(services::LeaderboardIds::IdOf(services::LeaderboardIds::TOP_LEVEL)),
              std::vector<std::int64_t>{5});
    // One full backup, made by the next local save (the next settlement's or the exit's).
    EXPECT_EQ(service()->saveCount(), saves);
    // The level up itself made no backup but left one due, and this save carries it out: the count
    // goes up by exactly one.
    ASSERT_EQ(Zendra::CloudStore::CloudManager::SaveLocal(), Zendra::CloudStore::RESULT_CODE::SUCCESS);
    EXPECT_EQ(service()->saveCount(), saves + 1);
    // The next game waits for the popup's OK.
    EXPECT_EQ(PlayManager::currentStatus.value(), PlayManager::STATUS::WAITING);
    confirm();
    EXPECT_EQ(PlayManager::currentStatus.value(), PlayManager::STATUS::PLAYING);
}

TEST_F(LevelTest, WithoutANextLevelTheOpponentIsRefilledAtTheSameLevelAndTheGameGoesOn) {
    // Level 3 is missing, so level 2 has no next level although a row for 4 exists. The gap is not
    // jumped over.
    ASSERT_TRUE(Level::LoadLevelData("LEVEL,BET\r\n1,100\r\n2,200\r\n4,400\r\n"));
    manager->m_randBaseMoney = List({BaseMoney(1, 150)});
    PlayManager::userLevel().setValue(2);
    PlayManager::playerMoney().setValue(5000);
    int raised = 0;
    PlayManager::onChangedLevel.Add(On<std::shared_ptr<const Level>, std::shared_ptr<const Level>, On<>>(
        [&](std::shared_ptr<const Level>, std::shared_ptr<const Level>, On<>) { ++raised; }));
    PlayManager::ReqFinishGame();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(PlayManager::userLevel().Value(), 2);
    // 150 times the bet of 200 gives 30000 at the unchanged level.
    EXPECT_EQ(PlayManager::enemyMoney().Value(), 150 * 200);
    // With no level change announced there is nothing to confirm, and the next game starts
    // straight away.
    EXPECT_EQ(PlayManager::currentStatus.value(), PlayManager::STATUS::PLAYING);
}

TEST_F(LevelTest, ABankruptPlayerIsGivenSevenBetsAndTheNoticeRunsTheContinuation) {
    PlayManager::userLevel().setValue(3);
    PlayManager::playerMoney().setValue(0);
    std::vector<std::string> titles;
    int continued = 0;
    // The handler confirms as soon as the notice appears. RestorePlayerMoney hands its
    // continuation on through that confirmation, so a listener that never ran ok would leave the
    // count at 0.
    Moonfield::CommonUI::onShowNotice.Add(
        On<std::string, std::string, On<>>([&](std::string title, std::string, On<> ok) {
            titles.push_back(title);
            ok();
        }));
    PlayManager::RestorePlayerMoney(On<>([&] { ++continued; }));
    EXPECT_EQ(PlayManager::playerMoney().Value(), 7 * Level::GetLevel(3)->betMoney());
    // Comparing the whole list also shows that the notice came up just once.
    EXPECT_EQ(titles, std::vector<std::string>{Moonfield::Defines::Text::PLAYER_MONEY_RESTORE_TITLE});
    EXPECT_EQ(continued, 1);
}

}  // namespace
}  // namespace game_testing
