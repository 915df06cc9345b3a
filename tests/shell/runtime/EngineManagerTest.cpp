/*
 * Checks the static engine manager: pausing and returning to the application, game speed, log-out,
 * and the stored levels for graphics, frame rate and resolution. The fixture lists one recording
 * manager and subscribes to four events, all writing into the same vector, so a test can compare
 * the order of calls across managers and events. Absence is simulated by moving the clock without
 * running frames, and the processor figures are set by hand where a default depends on the device.
 * The level tests follow a value into the display settings, the encrypted preferences and the
 * announcements.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/behaviours/SingletonManager.h"
#include "core/storage/EncryptPrefs.h"
#include "engine/Application.h"
#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/device/DisplaySettings.h"
#include "engine/device/ProcessorInfo.h"
#include "shell/runtime/EngineManager.h"
#include "tests/shell/ShellFixture.h"

using engine::DisplaySettings;
using engine::ProcessorInfo;
using engine::Time;
using Zendra::EncryptPrefs;
using Zendra::EngineManager;
using Zendra::EResolutionQuality;
using Zendra::EventEx::On;

namespace {

class RecordingManager : public Zendra::ISingletonManager {
public:
    // Keeps a reference to the vector, which therefore has to outlive the manager.
    RecordingManager(std::vector<std::string>& events, std::string name)
        : m_events(events), m_name(std::move(name)) {}
    void OnLogOut() override { m_events.push_back(m_name + " logged out"); }

private:
    std::vector<std::string>& m_events;
    std::string m_name;
};

// A manager that is a scene component, so it can be destroyed while listed.
class ComponentManager : public engine::Component, public Zendra::ISingletonManager {
public:
    int count = 0;
    void OnLogOut() override { ++count; }
};

// An engine manager placed in the scene; the events it raises are recorded in order.
class EngineManagerTest : public testing_support::ShellTest {
protected:
    EngineManagerTest() : manager(events, "manager") {
        engine::Entity::Create("EngineManager")->AddComponent<EngineManager>();
        // Listed before any manager a test adds, so its entry comes first in the log-out order.
        EngineManager::AddManager(&manager);
        EngineManager::onLogOut.Add(On<>([this] { events.push_back("onLogOut"); }));
        EngineManager::onPauseGame.Add(On<>([this] { events.push_back("onPauseGame"); }));
        EngineManager::onResumeGame.Add(On<>([this] { events.push_back("onResumeGame"); }));
        EngineManager::onGameSpeed.Add(On<>([this] { events.push_back("onGameSpeed"); }));
    }
    // Moves real time on without running a frame, as while the application is away.
    void Away(double seconds) { clock().Advance(seconds); }

    std::vector<std::string> events;
    RecordingManager manager;
};

using Events = std::vector<std::string>;

TEST_F(EngineManagerTest, ReturnAfterMoreThanTheTimeOutResumesThenLogsOut) {
    Away(10);
    engine.SetApplicationPause(true);
    EXPECT_TRUE(EngineManager::isGamePaused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // One second over the limit: 601 is more than 600.
    Away(601);
    engine.SetApplicationPause(false);
    EXPECT_FALSE(EngineManager::isGamePaused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The game resumes first, then the managers are told, and the onLogOut event comes last, so
    // its listeners find the managers already logged out.
    EXPECT_EQ(events, (Events{"onPauseGame", "onResumeGame", "manager logged out", "onLogOut"}));
}

TEST_F(EngineManagerTest, ReturnAfterExactlyTheTimeOutDoesNotLogOut) {
    // Makes the time away differ from the total time. Measured from the start it would be 10 + 600
    // = 610 and cause a log-out; measured from the pause it is exactly 600 and does not.
    Away(10);
    engine.SetApplicationPause(true);
    Away(600);
    engine.SetApplicationPause(false);
    EXPECT_EQ(events, (Events{"onPauseGame", "onResumeGame"}));
}

TEST_F(EngineManagerTest, VetoKeepsTheGamePausedButALongAbsenceStillLogsOut) {
    // The check is asked on return, before the game resumes; false keeps it paused and suppresses
    // onResumeGame.
    EngineManager::onCheckResume = Zendra::EventEx::Check<>([] { return false; });
    engine.SetApplicationPause(true);
    Away(700);
    engine.SetApplicationPause(false);
    EXPECT_TRUE(EngineManager::isGamePaused());
    // The log-out depends on the absence alone: 700 seconds are over the limit, whether or not the
    // game may resume.
    EXPECT_EQ(events, (Events{"onPauseGame", "manager logged out", "onLogOut"}));

    // With several answers the last one counts.
    Zendra::EventEx::Combine(EngineManager::onCheckResume, Zendra::EventEx::Check<>([] { return true; }));
    // Returning again asks the check anew. The answers are now false and then true, so the game
    // resumes.
    engine.SetApplicationPause(false);
    EXPECT_FALSE(EngineManager::isGamePaused());
}

TEST_F(EngineManagerTest, FocusChangesOnlyRecordAndCheckAgainstTheSameMoment) {
    Away(5);
    // Losing the focus notes the moment, here 5 seconds, but neither pauses the game nor raises an
    // event.
    engine.SetApplicationFocus(false);
    EXPECT_FALSE(EngineManager::isGamePaused());
    Away(300);
    engine.SetApplicationFocus(true);
    EXPECT_TRUE(events.empty());
    // Regaining the focus did not move the noted moment, so the absence is now 300 + 301 = 601
    // seconds. The moment stays after the log-out as well, which is why the second call logs out
    // again.
    Away(301);
    engine.SetApplicationFocus(true);
    engine.SetApplicationFocus(true);
    EXPECT_EQ(events, (Events{"manager logged out", "onLogOut", "manager logged out", "onLogOut"}));
    EXPECT_FALSE(EngineManager::isGamePaused());
}

TEST_F(EngineManagerTest, PauseIsAFlagAndTimeStopIsIndependentOfIt) {
    EngineManager::PauseGame(true);
    EngineManager::PauseGame(false);
    EXPECT_TRUE(events.empty());  // silent, and the second call finds the game paused
    EXPECT_TRUE(EngineManager::IsPaused());

    EngineManager::TimeStop(true);
    // The pause flag is cleared and the event raised, but time stays at 0 until TimeStop(false)
    // releases it.
    EngineManager::ResumeGame();
    EXPECT_FALSE(EngineManager::isGamePaused());
    EXPECT_EQ(events, (Events{"onResumeGame"}));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The game is not paused any more, so this call raises no second event.
    EngineManager::ResumeGame();
    EXPECT_EQ(events.size(), 1u);

    EngineManager::TimeStop(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Restarting time while the game is paused leaves the time scale at 0.
    EngineManager::PauseGame(false);
    EngineManager::TimeStop(true);
    // The pause and the time stop hold the time scale at 0 independently, and releasing one is not
    // enough while the other is in force.
    EngineManager::TimeStop(false);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(EngineManagerTest, GameSpeedIsBaseTimesPlay) {
    EngineManager::SetGameSpeed(2.0f);
    EXPECT_EQ(Time::timeScale(), 2.0f);
    EXPECT_EQ(events, (Events{"onGameSpeed"}));
    // The base speed multiplies the play speed, 1.5 x 2 = 3, and changing it does not raise
    // onGameSpeed.
    EngineManager::SetGameBaseSpeed(1.5f);
    EXPECT_EQ(Time::timeScale(), 3.0f);
    EXPECT_EQ(events.size(), 1u);
    EngineManager::PauseGame(true);
    // Resuming goes back to the product of both speeds, not to a plain 1.
    EngineManager::ResumeGame();
    EXPECT_EQ(Time::timeScale(), 3.0f);
}

TEST_F(EngineManagerTest, ManagersAreToldInOrderOnceEachAndDestroyedOnesAreDropped) {
    RecordingManager second(events, "second");
    EngineManager::AddManager(&second);
    // The fixture has listed this manager already, so it keeps its first place and is told once.
    // The null below is ignored.
    EngineManager::AddManager(&manager);
    EngineManager::AddManager(nullptr);
    auto* placed = engine::Entity::Create("placed")->AddComponent<ComponentManager>();
    EngineManager::AddManager(placed);
    // Tells the managers without raising onLogOut; LogOut() further down does both.
    EngineManager::ManagersLogOut();
    EXPECT_EQ(events, (Events{"manager logged out", "second logged out"}));
    EXPECT_EQ(placed->count, 1);

    // Destroyed without a DelManager() call, so the list itself has to notice that the component
    // is gone before it calls it.
    engine.DestroyImmediate(placed->entity());
    EngineManager::DelManager(&manager);
    events.clear();
    EngineManager::LogOut();
    EXPECT_EQ(events, (Events{"second logged out", "onLogOut"}));
}

// Logging out may release another manager: it leaves the list first and must not be told afterwards.
class ReleasingManager : public Zendra::ISingletonManager {
public:
    // Refers to the owner's pointer itself, so that the release in OnLogOut() is visible to the
    // test as null.
    explicit ReleasingManager(std::unique_ptr<RecordingManager>& released) : m_released(released) {}
    void OnLogOut() override {
        EngineManager::DelManager(m_released.get());
        m_released.reset();
    }

private:
    std::unique_ptr<RecordingManager>& m_released;
};

TEST_F(EngineManagerTest, AManagerRemovedDuringTheLogOutIsNotTold) {
    std::unique_ptr<RecordingManager> released = std::make_unique<RecordingManager>(events, "released");
    ReleasingManager releasing(released);
    // Taken out and added again at the end, so the order is releasing, released, manager. The
    // entry removed during the walk then has one behind it, which must not be skipped.
    EngineManager::DelManager(&manager);
    EngineManager::AddManager(&releasing);
    EngineManager::AddManager(released.get());
    EngineManager::AddManager(&manager);
    EngineManager::LogOut();
    EXPECT_EQ(released, nullptr);
    EXPECT_EQ(events, (Events{"manager logged out", "onLogOut"}));
}

TEST_F(EngineManagerTest, RecommendedQualityFollowsProcessorCountAndFrequency) {
    struct Case {
        int count, megahertz, quality;
    };
    // Two processors give level 1 even at 3000 MHz. With four, 2399 gives 4 and 2400 gives 5,
    // which fixes that limit. Eight reach a level at a lower frequency: 1600 is enough for 3,
    // where four at 1800 still give 2.
    for (auto [count, megahertz, quality] :
         {Case{2, 3000, 1}, Case{4, 1599, 1}, Case{4, 1800, 2}, Case{4, 2000, 3}, Case{4, 2399, 4},
          Case{4, 2400, 5}, Case{8, 1500, 2}, Case{8, 1600, 3}, Case{8, 1999, 3}, Case{8, 2200, 4},
          Case{8, 3500, 5}}) {
        ProcessorInfo::SetProcessorCount(count);
        ProcessorInfo::SetProcessorFrequency(megahertz);
        EXPECT_EQ(EngineManager::GetRecommendQuality(), quality) << count << " x " << megahertz;
    }
}

TEST_F(EngineManagerTest, GraphicQualityIsAppliedStoredAndAnnounced) {
    std::vector<int> announced;
    EngineManager::onGraphicQuality.Add(On<int>([&](int level) { announced.push_back(level); }));
    ProcessorInfo::SetProcessorCount(4);
    ProcessorInfo::SetProcessorFrequency(2000);
    // Nothing is stored yet, so the level recommended for 4 processors at 2000 MHz is applied,
    // stored and announced: 3.
    EngineManager::LoadGraphicQuality();
    EXPECT_EQ(DisplaySettings::qualityLevel(), 3);
    EXPECT_EQ(EncryptPrefs::GetInt(EngineManager::KEY_GRAPHIC_QUALITY, -1), 3);

    EngineManager::SetGraphicQuality(3, false);  // already the level
    EngineManager::SetGraphicQuality(1, false);
    // Loading announces even though 1 is already the level, which makes the third entry. The
    // SetGraphicQuality() call for the level already set announced nothing.
    EngineManager::LoadGraphicQuality();  // the stored level now
    EXPECT_EQ(announced, (std::vector<int>{3, 1, 1}));

    // A level the engine does not have changes nothing.
    EngineManager::SetGraphicQuality(6, true);
    EngineManager::SetGraphicQuality(-1, true);
    EXPECT_EQ(DisplaySettings::qualityLevel(), 1);
    EXPECT_EQ(EncryptPrefs::GetInt(EngineManager::KEY_GRAPHIC_QUALITY, -1), 1);
    EXPECT_EQ(announced.size(), 3u);
}

TEST_F(EngineManagerTest, FrameRateLoadsOnlyTheTwoHighestLevels) {
    struct Case {
        int stored, processors, level, fps;
    };
    // A stored 4 is kept, while a stored 1 or 0 is raised to 3 even on the strong device. The
    // processors decide only when nothing is stored: 4 with eight of them, 3 with two.
    for (auto [stored, processors, level, fps] :
         {Case{1, 8, 3, 48}, Case{4, 8, 4, 60}, Case{0, 8, 3, 48}, Case{-1, 8, 4, 60}, Case{-1, 2, 3, 48}}) {
        ProcessorInfo::SetProcessorCount(processors);
        ProcessorInfo::SetProcessorFrequency(3000);
        // A negative value stands for a missing key, which has to be deleted because the cases
        // before have stored one.
        if (stored >= 0)
            EncryptPrefs::SetInt(EngineManager::KEY_FRAME_RATE, stored);
        else
            EncryptPrefs::DeleteKey(EngineManager::KEY_FRAME_RATE);
        // Set to 1 beforehand, so the check for 0 shows that loading switches it off.
        DisplaySettings::setVSyncCount(1);
        EngineManager::LoadFrameRate();
        EXPECT_EQ(EngineManager::frameRateLevel(), level) << stored;
        EXPECT_EQ(DisplaySettings::targetFrameRate(), fps) << stored;
        EXPECT_EQ(DisplaySettings::vSyncCount(), 0);
    }
}

TEST_F(EngineManagerTest, SetFrameRateFallsBackToTheDefaultLevel) {
    std::vector<int> announced;
    EngineManager::onFrameRate.Add(On<int>([&](int level) { announced.push_back(level); }));
    // Level 1 can be chosen while running, although loading would raise it to 3.
    EngineManager::SetFrameRate(1);
    EXPECT_EQ(DisplaySettings::targetFrameRate(), 24);
    // An unknown level becomes 3 before it is stored and announced, so neither the preferences nor
    // the listeners see the 9.
    EngineManager::SetFrameRate(9);
    EXPECT_EQ(DisplaySettings::targetFrameRate(), 48);
    EXPECT_EQ(EngineManager::frameRateLevel(), 3);
    EXPECT_EQ(EncryptPrefs::GetInt(EngineManager::KEY_FRAME_RATE, -1), 3);
    EXPECT_EQ(announced, (std::vector<int>{1, 3}));
    // ApplyFrameRate() has no such fallback: it refuses the level with false and leaves the rate
    // as it was.
    EXPECT_FALSE(EngineManager::ApplyFrameRate(-1));
    EXPECT_FALSE(EngineManager::ApplyFrameRate(5));
    EXPECT_EQ(DisplaySettings::targetFrameRate(), 48);
}

TEST_F(EngineManagerTest, StoredResolutionLevelOrTheDeviceDefault) {
    struct Case {
        int stored, processors;
        EResolutionQuality quality;
    };
    // A stored 0 counts as no choice, just like a missing key, and the device decides: HIGH with
    // eight processors, MID with two or four. A 9 above the table gives ULTRA, and a valid 1 holds
    // even on the strong device.
    for (auto [stored, processors, quality] :
         {Case{-1, 8, EResolutionQuality::HIGH}, Case{-1, 4, EResolutionQuality::MID},
          Case{0, 8, EResolutionQuality::HIGH}, Case{0, 2, EResolutionQuality::MID},
          Case{9, 2, EResolutionQuality::ULTRA}, Case{1, 8, EResolutionQuality::LOW}}) {
        ProcessorInfo::SetProcessorCount(processors);
        // The frequency is tied to the count, so eight processors make the strong device class and
        // fewer the weaker one.
        ProcessorInfo::SetProcessorFrequency(processors == 8 ? 2400 : 2000);
        if (stored >= 0)
            EncryptPrefs::SetInt(EngineManager::KEY_SCREEN_RESOLUTION, stored);
        else
            EncryptPrefs::DeleteKey(EngineManager::KEY_SCREEN_RESOLUTION);
        EXPECT_EQ(EngineManager::GetScreenResolutionQuality(), quality) << stored << ", " << processors;
    }
}

TEST_F(EngineManagerTest, ResolutionLevelsStayRelativeToTheFullSize) {
    std::vector<int> announced;
    EngineManager::onScreenResolution.Add(On<int>([&](int level) { announced.push_back(level); }));
    // The full size that the levels refer to. It must be remembered, since every change below
    // alters the current size.
    DisplaySettings::SetResolution(1920, 1080, true);
    // MID is 0.5625 of the full width: 1920 x 0.5625 = 1080. The height follows the current shape,
    // 1080 x 1080 / 1920 = 607.5, and is cut to 607.
    EngineManager::SetScreenResolution(EResolutionQuality::MID, false, true);
    EXPECT_EQ(DisplaySettings::screenWidth(), 1080);
    EXPECT_EQ(DisplaySettings::screenHeight(), 607);
    EngineManager::SetScreenResolution(EResolutionQuality::ULTRA, false, false);  // never enlarged unforced
    EXPECT_EQ(DisplaySettings::screenWidth(), 1080);
    // Goes back up to the full width. The shape comes from the current 1080 x 607, so the height
    // is 1920 x 607 / 1080 = 1079.1, cut to 1079: the earlier rounding is carried along.
    EngineManager::SetScreenResolution(4);
    EXPECT_EQ(DisplaySettings::screenWidth(), 1920);
    EXPECT_EQ(DisplaySettings::screenHeight(), 1079);
    // The overload with a number also stores and announces the level. The one with the quality
    // value just changes the size, so the level stays 4 after the HIGH call below.
    EXPECT_EQ(EngineManager::ScreenResolutionLevel(), 4);
    EXPECT_EQ(EncryptPrefs::GetInt(EngineManager::KEY_SCREEN_RESOLUTION, -1), 4);
    // Portrait compares and keeps heights.
    EngineManager::SetScreenResolution(EResolutionQuality::HIGH, true, false);
    EXPECT_EQ(DisplaySettings::screenHeight(), 810);
    EXPECT_EQ(DisplaySettings::screenWidth(), 1441);

    // A level outside the table changes, stores and raises nothing.
    EngineManager::SetScreenResolution(5);
    EngineManager::SetScreenResolution(-1);
    EngineManager::SetScreenResolution(static_cast<EResolutionQuality>(7), false, true);
    EXPECT_EQ(DisplaySettings::screenWidth(), 1441);
    EXPECT_EQ(EngineManager::ScreenResolutionLevel(), 4);
    EXPECT_EQ(EncryptPrefs::GetInt(EngineManager::KEY_SCREEN_RESOLUTION, -1), 4);
    // Of all the calls above, a single one announced: the numbered one with a valid level.
    EXPECT_EQ(announced, (std::vector<int>{4}));
}

TEST_F(EngineManagerTest, WithoutAScreenSizeTheDefaultFullSizeIsUsed) {
    // No size has been set, so there is nothing to take the full size from; the test depends on
    // this starting state.
    ASSERT_EQ(DisplaySettings::screenWidth(), 0);
    ProcessorInfo::SetProcessorCount(2);
    EngineManager::LoadScreenResolution();  // MID on this device class
    EXPECT_EQ(EngineManager::MaxScreenWidth(), 1440);
    EXPECT_EQ(EngineManager::MaxScreenHeight(), 810);
    // MID of the default width is 1440 x 0.5625 = 810, and the height is 810 x 810 / 1440 = 455.6,
    // cut to 455.
    EXPECT_EQ(DisplaySettings::screenWidth(), 810);
    EXPECT_EQ(DisplaySettings::screenHeight(), 455);
}

TEST_F(EngineManagerTest, QuitLogsAndAsksTheApplicationToEnd) {
    EngineManager::Quit();
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_TRUE(log.Contains("Engine QUIT"));
    // The request is static state of the application and would otherwise still be set for the
    // tests that follow.
    engine::Application::ClearQuitRequest();
}

}  // namespace
