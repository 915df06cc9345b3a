// Many games in a row through the play manager, headless, on the game's scene with its services and the
// scripted game service: the money moves only as the rules say, levels, bankruptcy and the super bet come
// round, the record and the leaderboards follow, and a backup and a restore keep the player's progress.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/cloud/CloudData.h"
#include "engine/math/Random.h"
#include "game/board/PlayBoard.h"
#include "game/play/PlayManagerRunner.h"
#include "services/CloudEntry.h"
#include "services/LeaderboardIds.h"
#include "tests/game/play/PlayFixture.h"

namespace game_testing {
namespace {

using Moonfield::PlayManager;
using Moonfield::PlayManagerRunner;
using Moonfield::RecordSave;
using Zendra::CloudStore::CloudManager;
using Zendra::CloudStore::RESULT_CODE;

class ManyHandsTest : public ::testing::Test {
protected:
    ManyHandsTest() {
        StoredValues::Bind();
        services::ILeaderboards::SetDefaultInstance(leaderboards);
        StoredValues::Reset();
        engine::Random::SetSeed(20261227);
    }
    ~ManyHandsTest() override {
        StoredValues::Reset();
        services::ILeaderboards::SetDefaultInstance(nullptr);
    }

    static const std::shared_ptr<services::ScriptedGameService>& service() { return StoredValues::service(); }

    // Frames with the service's answers delivered, until `done` or a bound.
    template <class Done>
    bool RunUntil(PlayManagerRunner& runner, Done done, int frames = 100) {
        for (int i = 0; i < frames; ++i) {
            service()->DeliverAnswers();
            runner.Tick();
            if (done()) return true;
        }
        return false;
    }

    template <class T>
    static std::optional<T> CloudCopy(const std::string& key) {
        const services::CloudEntries cloud = service()->cloud()->cloud();
        const auto found = cloud.find(key);
        if (found == cloud.end()) return std::nullopt;
        return services::CloudCodec<T>::Decode(found->second.bytes);
    }

    struct State {
        int level;
        std::int64_t player, enemy;
        RecordSave record;
        std::vector<bool> history;
        bool operator==(const State&) const = default;
        friend void PrintTo(const State& state, std::ostream* os) {
            *os << "level " << state.level << ", money " << state.player << ", opponent " << state.enemy
                << ", " << state.record.totalPlayCount() << " hands, history of " << state.history.size();
        }
    };
    static State Now() {
        return {PlayManager::userLevel().Value(), PlayManager::playerMoney().Value(),
                PlayManager::enemyMoney().Value(), PlayManager::playRecord(), PlayManager::superBetStatus()};
    }

    testing_support::PlayerDataFolder playerData;
    std::shared_ptr<services::LocalLeaderboards> leaderboards =
        std::make_shared<services::LocalLeaderboards>();
};

TEST_F(ManyHandsTest, GamesAfterGamesMoveMoneyByTheRulesAndTheProgressSurvivesABackupAndARestore) {
    PlayManagerRunner runner;
    ASSERT_TRUE(RunUntil(runner, [] { return PlayManager::isDataLoaded; }));
    EXPECT_EQ(PlayManager::userLevel().Value(), 1);
    // A poor opponent and, now and then, a poor player bring the level up and the bankruptcy round soon.
    PlayManager::enemyMoney().setValue(500);

    const int kHands = 48;
    int wins = 0, losses = 0, levelUps = 0, bankruptcies = 0, offers = 0, settled = 0;
    std::vector<bool> expectedHistory;
    std::optional<PlayManagerRunner::Hand> last;
    for (int i = 0; i < kHands; ++i) {
        // Now and then the player is left broke before the next game is readied.
        const bool bForcedBroke = i % 8 == 4;
        if (bForcedBroke) PlayManager::playerMoney().setValue(0);
        const std::vector<bool> historyBefore = PlayManager::superBetStatus();
        const PlayManagerRunner::Hand hand = runner.PlayHand();
        ASSERT_TRUE(hand.finished) << i;
        const Moonfield::ResultInfo& r = hand.result;
        const bool bWin = r.isPlayerWin();
        ++settled;
        (bWin ? wins : losses)++;
        levelUps += hand.levelUps;
        bankruptcies += hand.bankrupt;
        offers += hand.superBetOffers;

        EXPECT_GE(hand.playerAfter, 0) << i;
        EXPECT_GE(hand.enemyAfter, 0) << i;
        if (hand.firstShits == 0) {
            // What the hand was worth, capped by what the loser held.
            const std::int64_t owed = PlayManager::CalcPayment(hand.bet, r.totalScore(), 0).owed;
            const std::int64_t loserBefore = bWin ? hand.enemyBefore : hand.playerBefore;
            EXPECT_EQ(r.earnMoeny(), std::min(owed, loserBefore)) << i;
            EXPECT_EQ(hand.playerAfter,
                      PlayManager::AddMoney(hand.playerBefore, bWin ? r.earnMoeny() : -r.earnMoeny()))
                << i;
            EXPECT_EQ(hand.enemyAfter,
                      PlayManager::AddMoney(hand.enemyBefore, bWin ? -r.earnMoeny() : r.earnMoeny()))
                << i;
            EXPECT_EQ(r.betMoney(), hand.bet) << i;
        }
        if (last) {
            // The opponent emptied raises the level by one with a new bankroll; a broke player is restored.
            EXPECT_EQ(hand.levelUps, last->enemyAfter == 0 ? 1 : 0) << i;
            EXPECT_EQ(hand.level, last->level + hand.levelUps) << i;
            if (hand.levelUps) EXPECT_GT(hand.enemyBefore, 0) << i;
            EXPECT_EQ(hand.bankrupt, bForcedBroke || last->playerAfter == 0) << i;
            if (hand.bankrupt) EXPECT_EQ(hand.playerBefore, 7 * hand.bet) << i;
        }
        // After five settlements the super bet is offered; its hand's settlement empties the history.
        if (historyBefore.size() == 5) {
            EXPECT_EQ(hand.superBetOffers, 1) << i;
            EXPECT_EQ(hand.superBet,
                      PlayManager::GetSuperBetMultiplier(PlayManager::GetWinCount(&historyBefore)))
                << i;
            EXPECT_TRUE(PlayManager::superBetStatus().empty()) << i;
        } else {
            EXPECT_EQ(hand.superBetOffers, 0) << i;
            EXPECT_EQ(hand.superBet, 1) << i;
            std::vector<bool> grown = historyBefore;
            grown.push_back(bWin);
            EXPECT_EQ(PlayManager::superBetStatus(), grown) << i;
        }
        last = hand;
    }
    EXPECT_GT(levelUps, 0);
    EXPECT_GT(bankruptcies, 0);
    EXPECT_GE(offers, kHands / 6 - 1);
    const RecordSave& record = PlayManager::playRecord();
    EXPECT_EQ(record.totalPlayCount(), settled);
    EXPECT_EQ(record.totalWin(), wins);
    EXPECT_EQ(record.totalLose(), losses);
    using services::LeaderboardIds;
    EXPECT_EQ(leaderboards->bestScore(LeaderboardIds::IdOf(LeaderboardIds::TOP_WIN_COUNT)), wins);
    EXPECT_EQ(leaderboards->bestScore(LeaderboardIds::IdOf(LeaderboardIds::TOP_LEVEL)),
              PlayManager::userLevel().Value());

    // A backup: the cloud copy and the local copy agree with the game.
    std::optional<RESULT_CODE> saved;
    CloudManager::SaveCloud(Zendra::EventEx::On<RESULT_CODE>([&](RESULT_CODE code) { saved = code; }));
    ASSERT_TRUE(RunUntil(runner, [&] { return saved.has_value(); }));
    EXPECT_EQ(*saved, RESULT_CODE::SUCCESS);
    const State backedUp = Now();
    EXPECT_EQ(CloudCopy<std::int32_t>("CLOUD_LEVEL"), backedUp.level);
    EXPECT_EQ(CloudCopy<std::int64_t>("CLOUD_PLAYER_MONEY"), backedUp.player);
    EXPECT_EQ(CloudCopy<std::int64_t>("CLOUD_ENEMY_MONEY"), backedUp.enemy);
    EXPECT_EQ(Zendra::EncryptPrefs::GetInt("CLOUD_LEVEL"), backedUp.level);
    EXPECT_EQ(Zendra::EncryptPrefs::GetLong("CLOUD_PLAYER_MONEY"), backedUp.player);
    EXPECT_EQ(Zendra::EncryptPrefs::GetLong("CLOUD_ENEMY_MONEY"), backedUp.enemy);
    const auto cloudRecord = CloudCopy<std::string>("CLOUD_PLAY_RECORD");
    ASSERT_TRUE(cloudRecord);
    EXPECT_EQ(*cloudRecord, Zendra::EncryptPrefs::GetString("CLOUD_PLAY_RECORD"));

    // More games (a rich opponent: no level up and so no backup of its own), then a restore: the scene
    // reloads and the backed-up progress is back.
    PlayManager::enemyMoney().setValue(1'000'000'000'000);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner.PlayHand().finished);
    ASSERT_NE(Now(), backedUp);
    PlayManager::LoadCloudStore();
    ASSERT_TRUE(RunUntil(runner, [] { return !PlayManager::isDataLoaded; }));
    ASSERT_TRUE(RunUntil(runner, [] { return PlayManager::isDataLoaded; }));
    EXPECT_EQ(Now(), backedUp);
    runner.PressPlay();
    EXPECT_TRUE(runner.PlayHand().finished);
}

}  // namespace
}  // namespace game_testing
