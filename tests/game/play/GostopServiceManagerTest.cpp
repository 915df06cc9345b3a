/*
 * Checks how values served from outside are bounded before play uses them, and which analytics
 * events play gives rise to. The clamps for speeds and bankroll lists are called directly on
 * records built here. The other tests put a GostopServiceManager on an entity, let a frame pass
 * and then go through its static functions. A remote value travels from the fake remote through
 * ServerConfig to a getter, so the fetch has to be completed before the getter is read. The log
 * functions reach analytics only after MakeServiceReady.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/io/PlayerPrefs.h"
#include "game/play/GostopServiceManager.h"
#include "shell/services/ServerConfig.h"
#include "tests/shell/ServiceFixture.h"

namespace Moonfield {
namespace {

// NaN is unequal even to itself, so the equality checks below would fail if one got through a
// clamp.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(RemoteSpeedTest, DurationsAreHeldBetweenZeroAndAFewSecondsAndTheFlipSpeedStaysANumber) {
    const PlaySpeed remote{-1.0f, 0.25f, 1e9f, kNaN, std::numeric_limits<float>::infinity(),
                           2.0f,  -0.0f, kNaN};
    const PlaySpeed clamped = PlaySpeedPresets::ClampSpeed(remote);
    // Field by field: -1 is raised to 0, 0.25 and 2 pass, 1e9 and infinity come down to the
    // longest duration. NaN becomes 0 as a duration but 1 in the last field, the flip speed. The
    // -0 only has to equal 0, which either sign does.
    EXPECT_EQ(clamped, (PlaySpeed{0.0f, 0.25f, PlaySpeedPresets::MAX_REMOTE_DURATION, 0.0f,
                                  PlaySpeedPresets::MAX_REMOTE_DURATION, 2.0f, 0.0f, 1.0f}));
    // The defaults lie inside the bounds, so clamping leaves them as they are.
    EXPECT_EQ(PlaySpeedPresets::ClampSpeed(PlaySpeed{}), PlaySpeed{});
    EXPECT_EQ(PlaySpeedPresets::ClampSpeed(PlaySpeed{.cardFlipSpeed = 1e6f}).cardFlipSpeed,
              PlaySpeedPresets::MAX_REMOTE_FLIP_SPEED);
}

TEST(RemoteBaseMoneyTest, WeightsAreAtLeastZeroAndMultipliersAtLeastOne) {
    RandomBaseMoney::Record record;
    record.m_lstBetMoney = {BaseMoney(-3.0f, 0), BaseMoney(kNaN, -50), BaseMoney(2.5f, 120)};
    // Entries are mended here, not left out as RandomBaseMoney::CheckedEntries does: all three
    // stay in their places. Weights of -3 and NaN become 0, values of 0 and -50 become 1, and the
    // good third entry is unchanged.
    RandomBaseMoney clamped = GostopServiceManager::ClampBaseMoney(record);
    const auto* list = clamped.listValues();
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0]->proportion(), 0.0f);
    EXPECT_EQ((*list)[0]->value(), 1);
    EXPECT_EQ((*list)[1]->proportion(), 0.0f);
    EXPECT_EQ((*list)[1]->value(), 1);
    EXPECT_EQ((*list)[2]->proportion(), 2.5f);
    EXPECT_EQ((*list)[2]->value(), 120);
    // Only the entry with weight can be drawn.
    EXPECT_EQ(clamped.PickIndex(), 2);
}

class GostopServiceManagerTest : public testing_support::ServiceTest {
protected:
    // The getters are static but answer from a placed manager, so one is created and given a frame
    // before each test body.
    GostopServiceManagerTest() {
        manager = engine::Entity::Create("Services")->AddComponent<GostopServiceManager>();
        Frames(1);
    }
    GostopServiceManager* manager = nullptr;
};

TEST_F(GostopServiceManagerTest, BeforeTheFirstFetchEveryValueIsItsDefault) {
    EXPECT_EQ(GostopServiceManager::GetAdvantageLevel(), 10);
    EXPECT_EQ(GostopServiceManager::GetEqualShufflePercentMax(), 70);
    EXPECT_EQ(GostopServiceManager::GetEqualShuffleLevel(), 50);
    EXPECT_EQ(GostopServiceManager::GetSpeed(SPEED::SPEED_FAST), manager->speedFast);
    EXPECT_EQ(GostopServiceManager::GetSpeed(SPEED::SPEED_SLOW), manager->speedSlow);
    // A speed that is neither of the two above falls back to the fast preset.
    EXPECT_EQ(GostopServiceManager::GetSpeed(static_cast<SPEED>(7)), manager->speedFast);
    EXPECT_FALSE(GostopServiceManager::GetRandomBaseMoney());
    EXPECT_EQ(GostopServiceManager::GetCrossPromotionUrl(), "");
}

TEST_F(GostopServiceManagerTest, ShuffleLevelsAndPercentageOutOfRangeTakeTheirDefaults) {
    MakeServiceReady();
    engine::Entity::Create("config")->AddComponent<Zendra::ServerConfig>();
    struct Case {
        const char *advantage, *percent, *level;
        int readAdvantage, readPercent, readLevel;
    };
    // The first three rows are out of range in each column: the two levels must be at least 1 and
    // the percentage from 0 to 100. 2147483648 is one past the largest int, and 4294967295 cut to
    // 32 bits would read as -1. The last two rows hold the accepted edges, such as 0 and 100
    // percent.
    const Case cases[] = {
        {"0", "-1", "-2147483648", 10, 70, 50},
        {"-5", "101", "0", 10, 70, 50},
        {"2147483648", "2147483647", "4294967295", 10, 70, 50},
        {"1", "0", "1", 1, 0, 1},
        {"30", "100", "90", 30, 100, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.advantage) + " " + c.percent + " " + c.level);
        remote->SetServerValues({{GostopServiceManager::ADVANTAGE_LEVEL, c.advantage},
                                 {GostopServiceManager::EQUALSHUFFLE_PERCENT_MAX, c.percent},
                                 {GostopServiceManager::EQUALSHUFFLE_LEVEL, c.level}});
        Zendra::ServerConfig::Initialize({});
        remote->CompleteFetches();
        Frames(1);
        ASSERT_TRUE(Zendra::ServerConfig::isInitialized.value());
        // Cleared after the fetch, so the check at the end sees only what the three getters log.
        log.Clear();
        EXPECT_EQ(GostopServiceManager::GetAdvantageLevel(), c.readAdvantage);
        EXPECT_EQ(GostopServiceManager::GetEqualShufflePercentMax(), c.readPercent);
        EXPECT_EQ(GostopServiceManager::GetEqualShuffleLevel(), c.readLevel);
        // An error is expected exactly when the default was taken. The default advantage 10 marks
        // the bad rows, which works as long as no good row reads 10 itself.
        EXPECT_EQ(log.Contains("remote ", engine::LogLevel::Error), c.readAdvantage == 10);
    }
}

// The same calls as in the tests below, but without MakeServiceReady, so no event arrives.
TEST_F(GostopServiceManagerTest, WithoutTheAnalyticsServiceNothingIsLogged) {
    GostopServiceManager::LogStartPlay(0);
    GostopServiceManager::LogLevelUp(5);
    EXPECT_TRUE(analytics->eventNames().empty());
}

TEST_F(GostopServiceManagerTest, TheFirstHandLogsItsStartAndEndWithTheFunnelSteps) {
    MakeServiceReady();
    GostopServiceManager::LogStartPlay(0);
    GostopServiceManager::LogStopPlay(true, 1, 7, 0, 700, 1, 10700, 1);
    // Names come in the order of the calls: the start gives the first three, the stop the last
    // two. Index 3, examined below, is therefore level_end.
    EXPECT_EQ(analytics->eventNames(),
              (std::vector<std::string>{"level_start", "TITLE_SCREEN", "FIRST_PLAY_START", "level_end",
                                        "FIRST_PLAY_END"}));
    const auto records = analytics->records();
    ASSERT_EQ(records[3].parameters.size(), 8u);
    EXPECT_EQ(records[3].parameters[0], services::AnalyticsParameter("success", "승리"));
    EXPECT_EQ(records[3].parameters[7], services::AnalyticsParameter("총플레이횟수", std::int64_t{1}));
}

TEST_F(GostopServiceManagerTest, ALevelUpLogsItsFunnelStepOnlyForTheListedLevels) {
    MakeServiceReady();
    // The stored funnel step is put in place before the first call. Both calls then log level_up,
    // but only level 5 adds a step of its own.
    engine::PlayerPrefs::SetInt(Zendra::ServiceManager::Funnel::PREFS_KEY_FUNNEL_STEP, 310);
    GostopServiceManager::LogLevelUp(5);
    GostopServiceManager::LogLevelUp(6);
    EXPECT_EQ(analytics->eventNames(), (std::vector<std::string>{"level_up", "LEVEL_UP_5", "level_up"}));
}

}  // namespace
}  // namespace Moonfield
