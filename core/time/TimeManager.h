#pragma once
// The game's clock: a network-synchronised UTC time and its local time, the pause counter that freezes
// the engine's time scale, the game speed (base factor times play factor), the focused seconds with the
// part of them on the current local day, the local-day rollover, and the return from the background.
// One instance is placed in the scene; what other parts read or call is class-level.
#include <cstdint>
#include <memory>
#include <string>

#include "core/events/EventEx.h"
#include "core/events/ObservableValues.h"
#include "core/routines/SequenceHost.h"
#include "core/storage/PrefsDateTime.h"
#include "core/storage/PrefsFloat.h"
#include "core/storage/PrefsLong.h"
#include "core/time/ITime.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace Zendra {

class TimeManager : public engine::Component {
public:
    static constexpr int SECONDS_PER_MINUTE = 60;
    static constexpr int MINUTES_PER_HOUR = 60;
    static constexpr int HOURS_PER_DAY = 24;
    static constexpr int SECONDS_PER_HOUR = 3600;
    static constexpr int SECONDS_PER_DAY = 86400;
    static constexpr int MINUTES_PER_DAY = 1440;
    static constexpr int EXPIRE_LIMIT = 5;

    // A pause request embedded in a popup or screen: each holder adds at most one count.
    class PauseHandler {
    public:
        void Pause();
        void Resume();

    private:
        bool m_bRequested = false;
    };

    // Turns a reply text into a time; null when the text is no reply of the service.
    using Parser = EventEx::Check<std::shared_ptr<ITime>, std::string>;

    // Raised when the application comes back after more than `resumeTimeOut` seconds away.
    static inline EventEx::Type<> onTimeOut;
    // Asked before the pause counter is released when the application returns; false keeps it paused.
    static inline EventEx::Check<> onCheckResume;
    // Raised when the pause counter goes from 0 to 1 (unless silent), and from 1 to 0.
    static inline EventEx::Type<> onPauseGame;
    static inline EventEx::Type<> onResumeGame;
    // Raised after every SetTimeScale.
    static inline EventEx::Type<> onGameSpeed;
    // Raised when the local date changes while the application is in focus.
    static inline EventEx::Type<> onLocalDayPassed;
    static inline ObEncFloat baseTimeScale{1.0f};
    static inline ObEncFloat playTimeScale{1.0f};
    // Whole focused seconds since the application started.
    static inline ObEncInt focusedSeconds{0};

    static bool isGamePaused() { return s_iPauseCount > 0; }
    // The time-stop flag; setting it here leaves the time scale alone (TimeStop applies it).
    static bool isTimeStoped() { return s_bTimeStoped; }
    static void setTimeStoped(bool stopped) { s_bTimeStoped = stopped; }
    // The engine's time scale is 0.
    static bool IsPaused();
    static float focusedTime() { return s_fFocusedTime; }
    // Focused seconds of the current local day, the stored part included.
    static float focusedTimeToday();
    // The synchronised UTC and local time as of the last frame once the first fetch has finished; the
    // device's clock before that.
    static engine::DateTime Now();
    static engine::DateTime LocalNow();
    static engine::DateTime GetTime() { return Now(); }
    static engine::DateTime GetLocalTime() { return LocalNow(); }
    static bool isSyncedServerTime() { return s_bSyncedServerTime; }
    static bool isFetchedFinished() { return s_bFetchedFinished; }
    // More than fetchInterval x EXPIRE_LIMIT seconds lie between Now and the last successful fetch.
    static bool isExpiredServerTime() { return s_bExpiredServerTime; }

    static void SetTimeBaseScale(float fSpeed);
    static void SetTimeScale(float timeScale);
    static void PauseGame(bool bSilently);
    static void ResumeGame();
    // The engine's time scale: base x play, or 0 while the game is paused or time-stopped.
    static void ApplyGameSpeed();
    static void TimeStop(bool bStop);

    // Back to the class-level state of a fresh start of the application (tests start from it).
    static void ResetState();

    // Settings the scene may change.
    float resumeTimeOut = 600.0f;
    float fetchInterval = 600.0f;

    void FetchServerTime();
    void SetServerTime(const engine::DateTime& newServerTime);
    void UpdateTime();
    void OnAppPaused(bool bPaused);
    bool isFetching() const;

    // The whole fetch: the world clock, then the web script, then the device clock.
    engine::Routine CoFetchServerTime();
    // One source: a GET of `newUri` whose body `newParser` reads.
    engine::Routine CoFetchServerTime(std::string newUri, Parser newParser);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationFocus(bool isFocus) override;

private:
    static inline int s_iPauseCount = 0;
    static inline float s_fFocusedTime = 0.0f;
    static inline PrefsFloat s_fFocusedTimeToday{"PREFS_FOCUSED_TIME_TODAY", 0.0f};
    static inline PrefsLong s_lFocusedTimeSavedTime{"PREFS_FOCUSED_TIME_SAVED_TIME", 0};
    static inline float s_fFocusedTimeTodayStarted = 0.0f;
    static inline bool s_bTimeStoped = false;
    static inline engine::DateTime s_dateServerTime = engine::DateTime::MinValue();
    static inline engine::DateTime s_dateLocalTime = engine::DateTime::MinValue();
    static inline bool s_bSyncedServerTime = false;
    static inline bool s_bFetchedFinished = false;
    static inline PrefsDateTime s_dateLastFetched{"PREFS_LAST_FETCHED_SERVER_TIME",
                                                  engine::DateTime::MinValue()};
    static inline bool s_bExpiredServerTime = false;
    static inline float s_fFetchedRealTime = 0.0f;

    float m_fApplicationPausedRealTime = 0.0f;
    engine::DateTime m_dateTimeLastUpdate = engine::DateTime::MinValue();
    bool m_bFocusedNow = false;
    engine::TimeSpan m_timeClientGap = engine::TimeSpan::MinValue();
    engine::TimeSpan m_timeLocalGap;
    engine::Ref<SequenceHost> m_coFetchServerTime;
    // Whether the application has focus now; the engine tells it through OnApplicationFocus.
    bool m_bHasFocus = true;
};

}  // namespace Zendra
