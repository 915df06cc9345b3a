// What a settled hand and a third ppeok move and write: the money, the result, the record, the
// analytics event and the super-bet history.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "core/cloud/CloudData.h"
#include "engine/Entity.h"
#include "game/ai/AIPlayManager.h"
#include "services/ScriptedAnalytics.h"
#include "services/ScriptedRemoteConfig.h"
#include "services/ServiceApp.h"
#include "shell/services/ServerConfig.h"
#include "shell/services/ServiceManager.h"
#include "tests/game/play/PlayFixture.h"

namespace game_testing {
namespace {

using Moonfield::PlayManager;
using Moonfield::RecordSave;
using Moonfield::ResultInfo;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// One row of the settlement table: the outcome and both balances before the hand, then what must
// hold after it. The amount owed is score x multiplier x bet, and earn is what really moves, which
// is the smaller of the debt and the loser's balance.
struct SettleCase {
    const char* name;
    int level;  // 1 bets 100 a point
    PlayManager::StopOutcome outcome;
    std::int64_t playerMoney, enemyMoney;
    // Expected.
    std::int64_t multiplier, earn, playerAfter, enemyAfter;
    int recordScore;  // of a win; for a loss the record's lost money
    // A loss is recorded as the full debt, not as the money that moved: 12400 in the row where the
    // player could pay only 1000. Winning rows leave it 0 and the test does not read it.
    std::int64_t recordLoss;
};

// googletest finds this overload through the argument's namespace and uses it to name the row in a
// failure message; without it the struct would be printed as raw bytes.
void PrintTo(const SettleCase& c, std::ostream* os) {
    *os << c.name;
}

class SettleStopTest : public PlayTest, public testing::WithParamInterface<SettleCase> {};

// Settles one hand per row and checks the same figures in three places: the returned ResultInfo,
// the live values of PlayManager and the values stored on the device.
TEST_P(SettleStopTest, MovesWhatTheLoserCanPayAndRecordsTheHand) {
    const SettleCase& c = GetParam();
    LoadLocal();
    // The level and both balances are set after the load, so the hand is settled with the row's
    // numbers and not with loaded ones.
    PlayManager::userLevel().setValue(c.level);
    PlayManager::playerMoney().setValue(c.playerMoney);
    PlayManager::enemyMoney().setValue(c.enemyMoney);
    const ResultInfo info = PlayManager::SettleStop(c.outcome);
    EXPECT_EQ(info.isPlayerWin(), c.outcome.bPlayerWin);
    // The result keeps the score before any multiplier: 8 for the super bet row, whose factor of 3
    // shows only in multiplier() and in the money.
    EXPECT_EQ(info.score(), c.outcome.iScore);
    EXPECT_EQ(info.multiplier(), c.multiplier);
    EXPECT_EQ(info.earnMoeny(), c.earn);
    EXPECT_EQ(PlayManager::playerMoney().Value(), c.playerAfter);
    EXPECT_EQ(PlayManager::enemyMoney().Value(), c.enemyAfter);
    const RecordSave& record = PlayManager::playRecord();
    if (c.outcome.bPlayerWin) {
        EXPECT_EQ(record.totalWin(), 1);
        EXPECT_EQ(record.topScore(), c.recordScore);
        EXPECT_EQ(record.totalEarnMoney(), c.earn);
    } else {
        EXPECT_EQ(record.totalLose(), 1);
        EXPECT_EQ(record.totalLossMoney(), c.recordLoss);
    }
    // A single settlement adds one entry to the history, and the entry is the player's side of the
    // result: true for a win, false for a loss.
    EXPECT_EQ(PlayManager::superBetStatus(), std::vector<bool>{c.outcome.bPlayerWin});
    // Both money values and both written records are on the device at once.
    EXPECT_EQ(Zendra::EncryptPrefs::GetLong("CLOUD_PLAYER_MONEY"), c.playerAfter);
    EXPECT_EQ(Zendra::EncryptPrefs::GetLong("CLOUD_ENEMY_MONEY"), c.enemyAfter);
    using Stored = Zendra::CloudStore::CloudData<RecordSave>;
    // The stored text is turned back into a RecordSave, so the comparison is between values and
    // does not depend on how the record is written.
    const auto stored = Stored::ToCloudValue(Zendra::EncryptPrefs::GetString("CLOUD_PLAY_RECORD"), nullptr);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, record);
}

// Builds an outcome from its five fields so that a table row stays short. The expected multiplier
// is iMultiply x iBetMultiplier, 2 x 2 = 4 in the loss row. iSuperBet is no further factor: with
// iBetMultiplier 3 and iSuperBet 3 the multiplier is 3, not 9.
PlayManager::StopOutcome Outcome(bool bPlayerWin, int iScore, std::int64_t iMultiply,
                                 std::int64_t iBetMultiplier, int iSuperBet) {
    PlayManager::StopOutcome outcome;
    outcome.bPlayerWin = bPlayerWin;
    outcome.iScore = iScore;
    outcome.iMultiply = iMultiply;
    outcome.iBetMultiplier = iBetMultiplier;
    outcome.iSuperBet = iSuperBet;
    return outcome;
}

// The rows cover a debt paid in full, one cut to the loser's balance (700 owed, 300 held, 300
// paid) and a loser with nothing. In the last row kMax + 700 would overflow, so the winner's
// balance stays at kMax while the loser still pays the 700.
INSTANTIATE_TEST_SUITE_P(
    Hands, SettleStopTest,
    testing::Values(
        SettleCase{"player wins 7 x1 at bet 100", 1, Outcome(true, 7, 1, 1, 1), 1000, 5000, 1, 700, 1700,
                   4300, 7, 0},
        SettleCase{"the opponent holds only 300", 1, Outcome(true, 7, 1, 1, 1), 1000, 300, 1, 300, 1300, 0, 7,
                   0},
        // Bet 310 at level 2: 10 points x2 after one draw (x2) owes 40 x 310 = 12400 of a player with 1000.
        SettleCase{"the computer wins more than the player holds", 2, Outcome(false, 10, 2, 2, 1), 1000, 50,
                   4, 1000, 0, 1050, 0, 12400},
        // A super bet of 3: the total is 24, the record keeps 8.
        SettleCase{"super bet x3", 1, Outcome(true, 8, 1, 3, 3), 0, 100000, 3, 2400, 2400, 97600, 8, 0},
        SettleCase{"a loser without money pays nothing", 1, Outcome(true, 7, 1, 1, 1), 100, 0, 1, 0, 100, 0,
                   7, 0},
        SettleCase{"the winner stays at the largest value", 1, Outcome(true, 7, 1, 1, 1), kMax, 5000, 1, 700,
                   kMax, 4300, 7, 0}));

// The history holds five hands. The hand settled on a full history adds no entry of its own:
// afterwards the list is empty and not {true}.
TEST_F(PlayTest, FiveSettlementsFillTheHistoryAndTheSixthEmptiesIt) {
    LoadLocal();
    PlayManager::playerMoney().setValue(100000);
    PlayManager::enemyMoney().setValue(100000);
    std::vector<std::vector<bool>> seen;
    // Each announced list is copied at once, because the test looks at it only after later hands
    // have changed the history.
    PlayManager::onSuperBetStatus.Add(Zendra::EventEx::On<const std::vector<bool>*>(
        [&](const std::vector<bool>* h) { seen.push_back(*h); }));
    for (bool bWin : {true, false, true, true, false}) PlayManager::SettleStop(Outcome(bWin, 7, 1, 1, 1));
    EXPECT_EQ(PlayManager::superBetStatus(), (std::vector<bool>{true, false, true, true, false}));
    PlayManager::SettleStop(Outcome(true, 7, 1, 1, 5));
    EXPECT_TRUE(PlayManager::superBetStatus().empty());
    // Six settlements give six announcements, so the emptying is announced too, with an empty
    // list. The assertion also guards the call to back() below.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_TRUE(seen.back().empty());
    // Emptying the history does not touch the record, which still counts the wins and losses of
    // the six hands.
    EXPECT_EQ(PlayManager::playRecord().totalPlayCount(), 6);
}

// One row for SettleThreeShit: who wins, the bet multiplier and the balances before, then the
// money moved and the balances after.
struct ThreeShitCase {
    bool bPlayerWin;
    std::int64_t betMultiplier, playerMoney, enemyMoney;
    std::int64_t earn, playerAfter, enemyAfter;
};

TEST_F(PlayTest, AThirdPpeokPaysSevenPointsTimesTheBetMultiplierUpToTheLosersMoney) {
    LoadLocal();
    // At level 1 a point is worth 100, so the debt is 7 x betMultiplier x 100. The second row owes
    // 1400 but the opponent holds 1000, so 1000 moves; the third owes 700 and the player pays the
    // 500 he has.
    for (const ThreeShitCase& c : {ThreeShitCase{true, 1, 1000, 5000, 700, 1700, 4300},
                                   ThreeShitCase{true, 2, 1000, 1000, 1000, 2000, 0},
                                   ThreeShitCase{false, 1, 500, 1000, 500, 0, 1500}}) {
        PlayManager::userLevel().setValue(1);
        // The rows share PlayManager's static state. Without clearing the history and the record
        // here, the single history entry and the record figures checked below would include the
        // rows before.
        PlayManager::ClearSuperBetStatus();
        PlayManager::playRecord() = Moonfield::RecordSave();
        PlayManager::playerMoney().setValue(c.playerMoney);
        PlayManager::enemyMoney().setValue(c.enemyMoney);
        const ResultInfo info = PlayManager::SettleThreeShit(c.bPlayerWin, c.betMultiplier, 1);
        EXPECT_EQ(info.score(), 7);
        EXPECT_EQ(info.multiplier(), c.betMultiplier);
        EXPECT_EQ(info.earnMoeny(), c.earn);
        EXPECT_EQ(PlayManager::playerMoney().Value(), c.playerAfter);
        EXPECT_EQ(PlayManager::enemyMoney().Value(), c.enemyAfter);
        // The two settlements record a loss differently: SettleStop writes the debt even when less
        // was paid, while this one writes the 500 that moved out of 700 owed.
        const RecordSave& record = PlayManager::playRecord();
        if (c.bPlayerWin) {
            EXPECT_EQ(record.topScore(), 7);
            EXPECT_EQ(record.topGo(), 0);
        } else {
            // The money paid, not what was owed.
            EXPECT_EQ(record.totalLossMoney(), c.earn);
        }
        EXPECT_EQ(PlayManager::superBetStatus(), std::vector<bool>{c.bPlayerWin});
    }
}

TEST_F(PlayTest, TheLevelEndEventCarriesTheHandWithThePlayCountAfterItsRecord) {
    // The scripted analytics installed for this test only.
    struct Installed {
        // Runs at the end of the scope, also when a failed assertion leaves the test early, so the
        // scripted services do not stay installed for the tests that follow.
        ~Installed() {
            Zendra::ServiceManager::ResetState();
            Zendra::ServerConfig::ResetState();
            services::ServiceApp::SetDefaultInstance(nullptr);
        }
    } installed;
    auto analytics = std::make_shared<services::ScriptedAnalytics>();
    Zendra::ServiceManager::ResetState();
    // The scripted app becomes the default instance before InitServices runs, and the checks are
    // completed and isInitialized updated before the first hand is settled.
    services::ServiceApp::SetDefaultInstance(std::make_shared<services::ServiceApp>(
        analytics, std::make_shared<services::ScriptedRemoteConfig>()));
    Zendra::ServiceManager::InitServices();
    analytics->CompleteChecks();
    Zendra::ServiceManager::isInitialized.Update();
    LoadLocal();
    PlayManager::userLevel().setValue(1);
    PlayManager::playerMoney().setValue(1000);
    PlayManager::enemyMoney().setValue(100000);
    PlayManager::SettleStop(Outcome(true, 8, 1, 3, 3));
    PlayManager::SettleStop(Outcome(false, 7, 1, 1, 1));
    std::vector<std::vector<services::AnalyticsParameter>> ends;
    for (const auto& record : analytics->records())
        if (record.name == "level_end") ends.push_back(record.parameters);
    ASSERT_EQ(ends.size(), 2u);
    // Parameters are compared in order. Here the score is the total, 8 x 3 = 24, unlike
    // ResultInfo's 8. The money change is 24 x 100 = 2400, the balance is the one after payment,
    // 1000 + 2400 = 3400, and the play count of 1 already includes this hand.
    const std::vector<services::AnalyticsParameter> win = {{"success", "승리"},
                                                           {"level", std::int64_t{1}},
                                                           {"score", std::int64_t{24}},
                                                           {"고", std::int64_t{0}},
                                                           {"현금변화량", std::int64_t{2400}},
                                                           {"대박판", std::int64_t{3}},
                                                           {"현금보유량", std::int64_t{3400}},
                                                           {"총플레이횟수", std::int64_t{1}}};
    EXPECT_EQ(ends[0], win);
    // A loss sends the change with a minus sign: 7 x 100 = 700 leaves the player, who held 3400
    // and so pays in full. Index 4 is the money change and index 7 the play count.
    EXPECT_EQ(ends[1][4], services::AnalyticsParameter("현금변화량", std::int64_t{-700}));
    EXPECT_EQ(ends[1][7], services::AnalyticsParameter("총플레이횟수", std::int64_t{2}));
}

// PayFirstShit differs from the settlements: the mover receives the full 7 x 100 even when the
// payer holds less, and the payer's balance stops at 0.
TEST_F(PlayTest, AFirstRoundPpeokPaysTheMoverSevenBetsWhateverThePayerHolds) {
    // The expected amount is seen from the player's side: negative when the opponent is the mover
    // and the player pays.
    struct Case {
        bool bPlayerMover;
        std::int64_t playerMoney, enemyMoney;
        std::int64_t amount, playerAfter, enemyAfter;
    };
    LoadLocal();
    PlayManager::userLevel().setValue(1);
    // In the first row the payer holds 300 and drops to 0 while the mover gains 700, so the two
    // balances together grow from 1300 to 1700.
    for (const Case& c : {Case{false, 300, 1000, -700, 0, 1700}, Case{true, 300, 1000, 700, 1000, 300},
                          Case{true, 0, 200, 700, 700, 0}}) {
        PlayManager::playerMoney().setValue(c.playerMoney);
        PlayManager::enemyMoney().setValue(c.enemyMoney);
        EXPECT_EQ(PlayManager::PayFirstShit(c.bPlayerMover), c.amount);
        EXPECT_EQ(PlayManager::playerMoney().Value(), c.playerAfter);
        EXPECT_EQ(PlayManager::enemyMoney().Value(), c.enemyAfter);
    }
    // Nothing is recorded and the history does not grow.
    EXPECT_EQ(PlayManager::playRecord().totalPlayCount(), 0);
    EXPECT_TRUE(PlayManager::superBetStatus().empty());
}

}  // namespace
}  // namespace game_testing
