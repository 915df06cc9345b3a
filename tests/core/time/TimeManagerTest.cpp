#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/storage/EncryptPrefs.h"
#include "core/time/TimeManager.h"
#include "engine/Time.h"
#include "engine/time/TimeSpan.h"
#include "tests/core/time/TimeManagerFixture.h"

using namespace Zendra;
using testing_support::TimeManagerTest;

namespace {

// Counts how often each of the clock's events was raised.
struct EventCounts {
    int paused = 0, resumed = 0, speed = 0, dayPassed = 0, timeOut = 0;
    EventEx::On<> onPaused{[this] { ++paused; }};
    EventEx::On<> onResumed{[this] { ++resumed; }};
    EventEx::On<> onSpeed{[this] { ++speed; }};
    EventEx::On<> onDay{[this] { ++dayPassed; }};
    EventEx::On<> onTimeOut{[this] { ++timeOut; }};

    EventCounts() {
        TimeManager::onPauseGame.Add(onPaused);
        TimeManager::onResumeGame.Add(onResumed);
        TimeManager::onGameSpeed.Add(onSpeed);
        TimeManager::onLocalDayPassed.Add(onDay);
        TimeManager::onTimeOut.Add(onTimeOut);
    }
};

using PauseCounterTest = TimeManagerTest;

}  // namespace

TEST_F(PauseCounterTest, HoldersCountOnceEachAndTheLastReleaseRestoresTheSpeed) {
    EventCounts events;
    TimeManager::SetTimeBaseScale(2.0f);
    TimeManager::SetTimeScale(1.5f);
    TimeManager::PauseHandler popup, options;

    popup.Pause();
    popup.Pause();  // a holder adds at most one count
    options.Pause();
    EXPECT_TRUE(TimeManager::isGamePaused());
    EXPECT_TRUE(TimeManager::IsPaused());
    EXPECT_EQ(events.paused, 1);

    popup.Resume();
    popup.Resume();  // releasing twice is harmless
    EXPECT_TRUE(TimeManager::isGamePaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(events.resumed, 0);

    options.Resume();
    EXPECT_FALSE(TimeManager::isGamePaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3.0f);
    EXPECT_EQ(events.resumed, 1);

    TimeManager::ResumeGame();  // below zero nothing happens
    EXPECT_EQ(events.resumed, 1);
    popup.Pause();
    EXPECT_TRUE(TimeManager::isGamePaused());
}

TEST_F(PauseCounterTest, ASilentPauseRaisesNoPauseEventButItsResumeIsAnnounced) {
    EventCounts events;
    TimeManager::PauseGame(true);
    EXPECT_EQ(events.paused, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    TimeManager::ResumeGame();
    EXPECT_EQ(events.resumed, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseCounterTest, SpeedChangesDuringAPauseOrTimeStopWaitForTheResume) {
    EventCounts events;
    TimeManager::PauseGame(false);
    TimeManager::SetTimeScale(2.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(events.speed, 1);
    TimeManager::SetTimeBaseScale(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(events.speed, 1);  // the base factor raises no event
    EXPECT_FLOAT_EQ(TimeManager::baseTimeScale.Value(), 0.5f);
    EXPECT_FLOAT_EQ(TimeManager::playTimeScale.Value(), 2.0f);
    EXPECT_FLOAT_EQ(TimeManager::playTimeScale.PreValue(), 1.0f);
    TimeManager::ApplyGameSpeed();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    TimeManager::ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    TimeManager::TimeStop(true);
    TimeManager::SetTimeScale(4.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    TimeManager::TimeStop(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
}

TEST_F(PauseCounterTest, TimeStopHoldsTheScaleUntilBothStopAndPauseAreOver) {
    EventCounts events;
    TimeManager::SetTimeScale(2.0f);
    TimeManager::TimeStop(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);

    TimeManager::PauseGame(false);
    TimeManager::ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);  // still time-stopped
    EXPECT_EQ(events.resumed, 1);

    TimeManager::PauseGame(false);
    TimeManager::TimeStop(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);  // still paused
    TimeManager::ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);

    // The property sets only the flag.
    TimeManager::setTimeStoped(true);
    EXPECT_TRUE(TimeManager::isTimeStoped());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
}

TEST_F(PauseCounterTest, TheApplicationsPauseCountsAndItsReturnMayBeVetoed) {
    PlaceAndFetch();
    engine.SetApplicationPause(true);
    EXPECT_TRUE(TimeManager::isGamePaused());
    engine.SetApplicationPause(false);
    EXPECT_FALSE(TimeManager::isGamePaused());

    // Focus changes leave the counter alone.
    engine.SetApplicationFocus(false);
    engine.SetApplicationFocus(true);
    EXPECT_FALSE(TimeManager::isGamePaused());

    bool allow = false;
    TimeManager::onCheckResume = EventEx::Check<>([&allow] { return allow; });
    engine.SetApplicationPause(true);
    engine.SetApplicationPause(false);
    EXPECT_TRUE(TimeManager::isGamePaused());
    allow = true;
    engine.SetApplicationPause(true);  // a second count
    engine.SetApplicationPause(false);
    EXPECT_TRUE(TimeManager::isGamePaused());
    TimeManager::ResumeGame();
    EXPECT_FALSE(TimeManager::isGamePaused());
}

// --- the return after a long absence ----------------------------------------------------------------------

TEST_F(TimeManagerTest, AReturnAfterMoreThanTheTimeOutRaisesItAndFetchesAgain) {
    worldClock.Set(200, WorldClockBody(engine::DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc)));
    PlaceAndFetch();
    ASSERT_TRUE(TimeManager::isSyncedServerTime());
    EventCounts events;
    const int asked = worldClock.hits;

    // Exactly the time-out away is not more than it.
    engine.SetApplicationPause(true);
    clock().Advance(600.0);
    engine.SetApplicationPause(false);
    EXPECT_EQ(events.timeOut, 0);
    EXPECT_FALSE(manager->isFetching());

    // Away longer, with the focus going and coming back around the pause as on a phone.
    engine.SetApplicationFocus(false);
    engine.SetApplicationPause(true);
    clock().Advance(601.0);
    engine.SetApplicationPause(false);
    EXPECT_EQ(events.timeOut, 1);
    EXPECT_TRUE(manager->isFetching());
    // The focus gain that reports the same return checks against the same pause mark.
    engine.SetApplicationFocus(true);
    EXPECT_EQ(events.timeOut, 2);
    ASSERT_TRUE(FetchEnds());
    EXPECT_EQ(worldClock.hits, asked + 1);
}

TEST_F(TimeManagerTest, TheTimeOutIsASettingOfThePlacedClock) {
    PlaceAndFetch();
    manager->resumeTimeOut = 30.0f;
    EventCounts events;
    engine.SetApplicationPause(true);
    clock().Advance(31.0);
    engine.SetApplicationPause(false);
    EXPECT_EQ(events.timeOut, 1);
}

// --- focused time and the local day -----------------------------------------------------------------------

TEST_F(TimeManagerTest, FocusedTimeCountsFramesInFocusButNotTheFirstAfterAReturn) {
    PlaceAndFetch();
    const float before = TimeManager::focusedTime();
    Frames(4, 0.5);
    EXPECT_FLOAT_EQ(TimeManager::focusedTime(), before + 2.0f);

    engine.SetApplicationFocus(false);
    Frames(4, 0.5);
    EXPECT_FLOAT_EQ(TimeManager::focusedTime(), before + 2.0f);

    engine.SetApplicationFocus(true);
    Frames(1, 0.5);  // the frame of the return is not counted
    EXPECT_FLOAT_EQ(TimeManager::focusedTime(), before + 2.0f);
    Frames(3, 0.5);
    EXPECT_FLOAT_EQ(TimeManager::focusedTime(), before + 3.5f);
    EXPECT_EQ(TimeManager::focusedSeconds.Value(), static_cast<int>(before + 3.5f));
}

TEST_F(TimeManagerTest, TheLocalDayRollsOverAtMidnightAndRestartsTodaysCount) {
    // Local time is UTC + 9 h; the device is two minutes before local midnight.
    clock().SetLocalOffsetTicks(9 * engine::TimeSpan::TicksPerHour);
    clock().SetUtcTicks(engine::DateTime(2026, 3, 1, 14, 58, 0).Ticks());
    EventCounts events;
    PlaceAndFetch();
    EXPECT_EQ(events.dayPassed, 0);
    Frames(1, 1.0);
    // A first run has no stored update time, so the first focused frame sees a new day.
    EXPECT_EQ(events.dayPassed, 1);
    Frames(10, 1.0);
    EXPECT_EQ(events.dayPassed, 1);
    const float beforeMidnight = TimeManager::focusedTimeToday();
    EXPECT_GT(beforeMidnight, 9.0f);

    FramesUntil([] { return TimeManager::LocalNow().Day() == 2; }, 1.0);
    EXPECT_EQ(events.dayPassed, 2);
    EXPECT_LT(TimeManager::focusedTimeToday(), 0.01f);
    Frames(5, 1.0);
    EXPECT_FLOAT_EQ(TimeManager::focusedTimeToday(), 5.0f);
    EXPECT_GT(TimeManager::focusedTime(), 15.0f);
    EXPECT_EQ(TimeManager::LocalNow() - TimeManager::Now(),
              engine::TimeSpan(9 * engine::TimeSpan::TicksPerHour));
}

TEST_F(TimeManagerTest, TodaysCountSurvivesARestartOnTheSameDay) {
    PlaceAndFetch();
    Frames(10, 1.0);
    const float today = TimeManager::focusedTimeToday();
    engine.DestroyImmediate(manager->entity());
    EXPECT_FLOAT_EQ(EncryptPrefs::GetFloat("PREFS_FOCUSED_TIME_TODAY"), today);
    EXPECT_EQ(EncryptPrefs::GetLong("PREFS_FOCUSED_TIME_SAVED_TIME"), TimeManager::LocalNow().Ticks());

    // The next start of the application, an hour later on the same day.
    TimeManager::ResetState();
    clock().Advance(3600.0);
    EventCounts events;
    PlaceAndFetch();
    Frames(4, 1.0);
    EXPECT_EQ(events.dayPassed, 0);
    EXPECT_NEAR(TimeManager::focusedTimeToday(), today + TimeManager::focusedTime(), 1e-3);
}
