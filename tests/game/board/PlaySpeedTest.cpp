/*
 * Follows a speed preset from its source to those who read it. A stored index picks one of five
 * presets, taken from the shipped data or from remote configuration, and loading it makes it
 * current and hands its flip speed to the cards. Loading happens on InitPlaySpeed, on a change of
 * index and when a placed board hears that configuration has arrived; a fixed pace overrides all
 * three. The last tests cover the slowed time scale, which has to return to 1 however its routine
 * ends. Nearly all of this state is static, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/routines/SequenceHost.h"
#include "core/time/TimeManager.h"
#include "engine/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/text/JsonRecord.h"
#include "game/board/PlayBoard.h"
#include "game/board/PlaySpeedControl.h"
#include "game/board/PlaySpeedPresets.h"
#include "game/cards/Card.h"
#include "game/play/GostopServiceManager.h"
#include "game/play/PlayManager.h"
#include "tests/shell/ServiceFixture.h"

namespace Moonfield {
namespace {

// Ordered from slowest to fastest; the comparison of neighbours below depends on it.
constexpr SPEED kAllSpeeds[] = {SPEED::SPEED_SLOW, SPEED::SPEED_NORMAL, SPEED::SPEED_FAST,
                                SPEED::SPEED_FAST_2, SPEED::SPEED_FAST_3};

// A headless engine, a fresh player's data folder, the scripted remote configuration not yet fetched, and
// the board's speed as before any board started.
class PlaySpeedTest : public testing_support::ServiceTest {
protected:
    // The time scale, the current speed and the cards' flip speed are static, so each test starts
    // by undoing what an earlier one left.
    PlaySpeedTest() {
        Zendra::TimeManager::ResetState();
        PlaySpeedControl::ResetState();
        Card::openSpeed = 1.0f;
    }
    ~PlaySpeedTest() override {
        // Listeners are removed first: those added by the tests capture local variables by
        // reference, which are gone by now.
        PlaySpeedControl::onPlaySpeedIndex.DeleteAll();
        PlayManager::onConfigLoaded.DeleteAll();
        PlaySpeedControl::ResetState();
        Zendra::TimeManager::ResetState();
        Card::openSpeed = 1.0f;
    }

    static const PlaySpeed& Shipped(SPEED eSpeed) { return PlaySpeedPresets::shipped().Get(eSpeed); }
};

TEST_F(PlaySpeedTest, TheShippedPresetsLoadAndGrowFasterFromSlowToFast3) {
    const std::optional<PlaySpeedPresets> loaded = PlaySpeedPresets::Load(PlaySpeedPresets::RESOURCE_PATH);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->presets.size(), 5u);
    for (SPEED eSpeed : kAllSpeeds) EXPECT_EQ(loaded->presets.count(PlaySpeedPresets::GetName(eSpeed)), 1u);
    // Durations may stay equal from one preset to the next, but the flip speed has to rise
    // strictly, and no move may take zero time.
    for (int i = 1; i < 5; ++i) {
        const PlaySpeed& slower = loaded->Get(kAllSpeeds[i - 1]);
        const PlaySpeed& faster = loaded->Get(kAllSpeeds[i]);
        EXPECT_LE(faster.cardMoveDuration, slower.cardMoveDuration) << i;
        EXPECT_LE(faster.turnEndDelay, slower.turnEndDelay) << i;
        EXPECT_GT(faster.cardFlipSpeed, slower.cardFlipSpeed) << i;
        EXPECT_GT(faster.cardMoveDuration, 0.0f) << i;
    }
    EXPECT_EQ(loaded->defaultSpeed, loaded->Get(SPEED::SPEED_FAST));
    // An index outside the five presets gives the default preset, while its name is empty, so it
    // matches no key.
    EXPECT_EQ(loaded->Get(static_cast<SPEED>(7)), loaded->defaultSpeed);
    EXPECT_EQ(PlaySpeedPresets::GetName(static_cast<SPEED>(-1)), "");
}

TEST_F(PlaySpeedTest, UnreadablePresetDataIsRefusedWithALogLine) {
    EXPECT_FALSE(PlaySpeedPresets::Load("game/no_such_presets.json"));
    EXPECT_TRUE(log.Contains("no_such_presets", engine::LogLevel::Error));
    std::string error;
    // A number where a preset's own record belongs fails the whole parse; the other presets are
    // not filled in around it.
    EXPECT_FALSE(engine::JsonRecord::FromJson<PlaySpeedPresets>(R"({"presets": {"SPEED_FAST": 3}})", &error));
}

TEST_F(PlaySpeedTest, AFirstStartPlaysFastAndGivesTheFlipSpeedToTheCards) {
    EXPECT_FALSE(PlaySpeedControl::currentSpeed());
    // With nothing stored the index reads as fast, although no speed is current until
    // InitPlaySpeed loads one.
    EXPECT_EQ(PlaySpeedControl::playSpeedIndex(), SPEED::SPEED_FAST);
    PlaySpeedControl::InitPlaySpeed();
    ASSERT_TRUE(PlaySpeedControl::currentSpeed());
    EXPECT_EQ(*PlaySpeedControl::currentSpeed(), Shipped(SPEED::SPEED_FAST));
    EXPECT_FLOAT_EQ(Card::openSpeed, Shipped(SPEED::SPEED_FAST).cardFlipSpeed);
}

TEST_F(PlaySpeedTest, SettingTheStoredIndexAgainWritesNothingAndRaisesNothing) {
    std::vector<SPEED> raised;
    PlaySpeedControl::onPlaySpeedIndex.Add([&](SPEED eSpeed) { raised.push_back(eSpeed); });
    // Fast is already the index in effect, though only as the fallback. Setting it is no change,
    // so no event is raised, no key is written and no preset is loaded.
    PlaySpeedControl::setPlaySpeedIndex(SPEED::SPEED_FAST);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlaySpeedControl::PREFS_KEY_PLAY_SPEED));
    EXPECT_FALSE(PlaySpeedControl::currentSpeed());
}

TEST_F(PlaySpeedTest, ANewIndexIsStoredActivatedAndAnnounced) {
    PlaySpeedControl::InitPlaySpeed();
    std::vector<SPEED> raised;
    PlaySpeedControl::onPlaySpeedIndex.Add([&](SPEED eSpeed) {
        raised.push_back(eSpeed);
        // Observers already read the new preset.
        EXPECT_EQ(*PlaySpeedControl::currentSpeed(), Shipped(eSpeed));
    });
    PlaySpeedControl::setPlaySpeedIndex(SPEED::SPEED_SLOW);
    EXPECT_EQ(raised, std::vector<SPEED>{SPEED::SPEED_SLOW});
    // Slow is stored as 0. The fallback of -1 would give away a missing key, which a fallback of 0
    // would hide.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlaySpeedControl::PREFS_KEY_PLAY_SPEED, -1), 0);
    EXPECT_EQ(PlaySpeedControl::playSpeedIndex(), SPEED::SPEED_SLOW);
    EXPECT_FLOAT_EQ(Card::openSpeed, Shipped(SPEED::SPEED_SLOW).cardFlipSpeed);
}

TEST_F(PlaySpeedTest, AStoredIndexOutsideThePresetsPlaysTheDefaultPreset) {
    // Written straight to the preferences, as a stale or foreign value would be, so the setter
    // never sees it.
    engine::PlayerPrefs::SetInt(PlaySpeedControl::PREFS_KEY_PLAY_SPEED, 9);
    PlaySpeedControl::InitPlaySpeed();
    EXPECT_EQ(*PlaySpeedControl::currentSpeed(), PlaySpeedPresets::shipped().defaultSpeed);
}

// The board listens for remote configuration from its start to its end; the test raises the event as the
// play manager does once remote configuration is ready.
TEST_F(PlaySpeedTest, ThePlacedBoardTakesTheRemotePresetWhenConfigurationArrivesUntilItIsDestroyed) {
    MakeServiceReady();
    engine::Entity::Create("config")->AddComponent<Zendra::ServerConfig>();
    engine::Entity* board = engine::Entity::Create("board");
    board->AddComponent<PlayBoard>();
    // No frame has run yet: placing the board alone has loaded the shipped preset.
    ASSERT_TRUE(PlaySpeedControl::currentSpeed());
    EXPECT_EQ(*PlaySpeedControl::currentSpeed(), Shipped(SPEED::SPEED_FAST));

    // The fast preset is readable and differs clearly from the shipped one; the slow one is not a
    // preset at all, so that both outcomes can be checked.
    remote->SetServerValues(
        {{"SPEED_FAST", R"({"cardMoveDuration": 0.5, "cardFlipSpeed": 0})"}, {"SPEED_SLOW", "not a preset"}});
    Zendra::ServerConfig::Initialize({});
    remote->CompleteFetches();
    Frames(1);
    ASSERT_TRUE(Zendra::ServerConfig::isInitialized.value());
    // Fetched values do not change the pace by themselves. The board takes them up only when
    // onConfigLoaded is raised.
    EXPECT_EQ(*PlaySpeedControl::currentSpeed(), Shipped(SPEED::SPEED_FAST));

    PlayManager::onConfigLoaded.Call();
    EXPECT_FLOAT_EQ(PlaySpeedControl::currentSpeed()->cardMoveDuration, 0.5f);
    EXPECT_FLOAT_EQ(PlayBoard::currentSpeed().cardMoveDuration, 0.5f);
    // A flip speed of 0 is handed on; the card plays its flip at speed 1 then.
    EXPECT_FLOAT_EQ(Card::openSpeed, 0.0f);
    // A remote value that does not read keeps the shipped preset.
    PlaySpeedControl::setPlaySpeedIndex(SPEED::SPEED_SLOW);
    EXPECT_EQ(*PlaySpeedControl::currentSpeed(), Shipped(SPEED::SPEED_SLOW));

    // A destroyed board no longer listens.
    engine.Destroy(board);
    Frames(1);
    // The remote fast preset is selected and then replaced by hand with the normal one. A board
    // still listening would load the fast one again on the event, and the next check would see it.
    PlaySpeedControl::setPlaySpeedIndex(SPEED::SPEED_FAST);
    PlaySpeedControl::setCurrentSpeed(Shipped(SPEED::SPEED_NORMAL));
    PlayManager::onConfigLoaded.Call();
    EXPECT_EQ(*PlaySpeedControl::currentSpeed(), Shipped(SPEED::SPEED_NORMAL));
    EXPECT_TRUE(PlayManager::onConfigLoaded.isEmpty());
}

TEST_F(PlaySpeedTest, ThePresetsAreThoseOfTheRemoteSettingsComponentWhenOneIsPlaced) {
    auto* services = engine::Entity::Create("Services")->AddComponent<GostopServiceManager>();
    EXPECT_EQ(services->speedFast, Shipped(SPEED::SPEED_FAST));
    PlaySpeed custom = Shipped(SPEED::SPEED_FAST);
    custom.turnEndDelay = 1.25f;
    // The preset is read from the static default at each load, so changing it after the component
    // was placed still takes effect.
    GostopServiceManager::defaultSpeedFast = custom;
    PlaySpeedControl::InitPlaySpeed();
    EXPECT_EQ(*PlaySpeedControl::currentSpeed(), custom);
    // Put back by hand, since the fixture does not reset this static and later tests compare
    // against the shipped preset.
    GostopServiceManager::defaultSpeedFast = Shipped(SPEED::SPEED_FAST);
}

// Before any board has loaded a preset every reader of the pace reads the preset a load would give, never
// a pace of its own.
TEST_F(PlaySpeedTest, WithoutALoadedPresetTheReadersGetThePresetOfTheStoredIndex) {
    ASSERT_FALSE(PlaySpeedControl::currentSpeed());
    EXPECT_EQ(PlayBoard::currentSpeed(), Shipped(SPEED::SPEED_FAST));
    // The index is changed behind the control's back, and the next read follows it from fast to
    // slow: without a loaded preset nothing is remembered.
    engine::PlayerPrefs::SetInt(PlaySpeedControl::PREFS_KEY_PLAY_SPEED, 0);
    EXPECT_EQ(PlaySpeedControl::activeSpeed(), Shipped(SPEED::SPEED_SLOW));
    // Reading does not load: the current speed is still unset after both reads.
    EXPECT_FALSE(PlaySpeedControl::currentSpeed());
}

TEST_F(PlaySpeedTest, AFixedPaceHoldsThroughLoadsAndIndexChangesUntilItIsLifted) {
    // The board is needed as the listener; without it, raising onConfigLoaded would load nothing
    // and prove nothing.
    engine::Entity::Create("board")->AddComponent<PlayBoard>();
    PlaySpeedControl::SetFixedSpeed(PlaySpeed{});
    EXPECT_EQ(*PlaySpeedControl::currentSpeed(), PlaySpeed{});
    PlayManager::onConfigLoaded.Call();
    PlaySpeedControl::setPlaySpeedIndex(SPEED::SPEED_SLOW);
    EXPECT_EQ(*PlaySpeedControl::currentSpeed(), PlaySpeed{});
    // Once the fixed pace is lifted, the next load applies the slow preset. The index set in the
    // meantime was therefore stored, though it had no effect on the pace.
    PlaySpeedControl::SetFixedSpeed(std::nullopt);
    PlayManager::onConfigLoaded.Call();
    EXPECT_EQ(*PlaySpeedControl::currentSpeed(), Shipped(SPEED::SPEED_SLOW));
}

TEST_F(PlaySpeedTest, ARemotePresetOutOfRangeIsHeldToTheSaneRangesOnTheBoardsPath) {
    MakeServiceReady();
    engine::Entity::Create("config")->AddComponent<Zendra::ServerConfig>();
    // One value for each bound: a duration far too long is cut to the maximum, a negative one is
    // raised to 0, and a flip speed too high is cut to its own maximum.
    remote->SetServerValues(
        {{"SPEED_FAST", R"({"cardMoveDuration": 1e9, "turnEndDelay": -2, "cardFlipSpeed": 1e6})"}});
    Zendra::ServerConfig::Initialize({});
    remote->CompleteFetches();
    Frames(1);
    ASSERT_TRUE(Zendra::ServerConfig::isInitialized.value());

    const PlaySpeed speed = GostopServiceManager::GetSpeed(SPEED::SPEED_FAST);
    EXPECT_FLOAT_EQ(speed.cardMoveDuration, PlaySpeedPresets::MAX_REMOTE_DURATION);
    EXPECT_FLOAT_EQ(speed.turnEndDelay, 0.0f);
    EXPECT_FLOAT_EQ(speed.cardFlipSpeed, PlaySpeedPresets::MAX_REMOTE_FLIP_SPEED);
    PlaySpeedControl::InitPlaySpeed();
    // Loading through the control must give the same limited values as asking the service manager
    // directly.
    PlaySpeedControl::OnConfigLoaded();
    EXPECT_EQ(*PlaySpeedControl::currentSpeed(), speed);
}

TEST_F(PlaySpeedTest, OnlyThePlayersLastCardIsSlowed) {
    EXPECT_FLOAT_EQ(PlaySpeedControl::GetTimeScale(true), 0.2f);
    EXPECT_FLOAT_EQ(PlaySpeedControl::GetTimeScale(false), 1.0f);
}

// The routine is stepped by a sequence host as the board's routines are.
TEST_F(PlaySpeedTest, ASlowedRoutineRunsAtAFifthAndLeavesTheScaleAtOne) {
    auto* host = engine::Entity::Create("board")->AddComponent<Zendra::SequenceHost>();
    bool finished = false;
    // The wait counts game time, so at a scale of 0.2 one second lasts five real ones.
    host->StartCo(PlaySpeedControl::CoRunAtTimeScale(0.2f, Zendra::SequenceHost::CoWaitForSeconds(1.0f)),
                  Zendra::EventEx::On<>([&] { finished = true; }));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    Frames(20, 0.1);  // 2 s of real time: 0.4 s of game time
    EXPECT_FALSE(finished);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    // 60 frames of 0.1 s make 6 s of real time in all, or 1.2 s of game time, which is past the
    // wait of 1 s.
    Frames(40, 0.1);
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Zendra::TimeManager::playTimeScale.Value(), 1.0f);
}

TEST_F(PlaySpeedTest, ASlowedRoutineDroppedBeforeItsEndStillRestoresTheScale) {
    engine::Entity* board = engine::Entity::Create("board");
    auto* host = board->AddComponent<Zendra::SequenceHost>();
    // Ten seconds at a fifth would take 50 real ones, so the routine is certainly still waiting
    // when its host is destroyed. It never reaches its own end, and the scale has to come back as
    // it is dropped.
    host->StartCo(PlaySpeedControl::CoRunAtTimeScale(0.2f, Zendra::SequenceHost::CoWaitForSeconds(10.0f)));
    Frames(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    engine.Destroy(board);
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PlaySpeedTest, AnUnslowedRoutineEndsAtOnceForAZeroWait) {
    engine::Routine routine =
        PlaySpeedControl::CoRunAtTimeScale(1.0f, Zendra::SequenceHost::CoWaitForSeconds(0.0f));
    // With no slowing and nothing to wait for, the first step is also the last, so wrapping a
    // routine this way costs no extra frame.
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace Moonfield
