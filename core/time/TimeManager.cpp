/*
 * Keeps game time as an offset from the device clock: a fetch stores the gap between network and
 * device time, and each frame adds that gap to the device clock again. Start sets a zero gap and
 * launches the fetch, which tries two services in turn and falls back to the device clock. Update
 * then advances the clock, counts focused seconds, detects a new local day and decides when to
 * fetch again. Pausing is a shared counter, and the engine's time scale is worked out anew from
 * the counter, the time stop and the two speed factors whenever one of them is changed through its
 * method here.
 */
#include "core/time/TimeManager.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/log/DebugEmpty.h"
#include "core/routines/SequenceHostExtension.h"
#include "core/time/DateTimeExtensions.h"
#include "core/time/TimeServiceSettings.h"
#include "core/time/TimeWebScriptReply.h"
#include "core/time/TimeWorldClockReply.h"
#include "engine/Time.h"
#include "engine/net/WebRequest.h"

namespace Zendra {

namespace {

engine::DateTime DeviceUtcNow() {
    return engine::DateTime::Clamp(engine::Time::utcNowTicks(), engine::DateTimeKind::Utc);
}
engine::DateTime DeviceLocalNow() {
    return engine::DateTime::Clamp(engine::Time::localNowTicks(), engine::DateTimeKind::Local);
}

}  // namespace

// --- pause requests --------------------------------------------------------------------------------------

void TimeManager::PauseHandler::Pause() {
    // The flag makes a repeated Pause harmless and stops a Resume without its own Pause from
    // releasing a count that belongs to another holder.
    if (m_bRequested) return;
    m_bRequested = true;
    PauseGame(false);
}

void TimeManager::PauseHandler::Resume() {
    if (!m_bRequested) return;
    m_bRequested = false;
    ResumeGame();
}

// --- class-level clock, pause counter and speed -----------------------------------------------------------

bool TimeManager::IsPaused() {
    return engine::Time::timeScale() == 0.0f;
}

float TimeManager::focusedTimeToday() {
    // Stored part plus what this run has added today. With 300 s stored and 120 s focused since
    // launch this gives 420; after a rollover at 500 s the stored part is 0 and the mark 500, so
    // at 560 s it gives 60.
    return s_fFocusedTimeToday.Value() + s_fFocusedTime - s_fFocusedTimeTodayStarted;
}

engine::DateTime TimeManager::Now() {
    // The test is whether a fetch has ended, not whether it succeeded; after a failed one the
    // stored time simply follows the device clock.
    return s_bFetchedFinished ? s_dateServerTime : DeviceUtcNow();
}

engine::DateTime TimeManager::LocalNow() {
    return s_bFetchedFinished ? s_dateLocalTime : DeviceLocalNow();
}

void TimeManager::ApplyGameSpeed() {
    // A speed change during a pause or a time stop is kept for the resume, not let through to the clock.
    const bool held = isGamePaused() || s_bTimeStoped;
    engine::Time::setTimeScale(held ? 0.0f : baseTimeScale.Value() * playTimeScale.Value());
}

void TimeManager::SetTimeBaseScale(float fSpeed) {
    const float previous = baseTimeScale.Value();
    baseTimeScale.setValue(fSpeed);
    ApplyGameSpeed();
    Debug::LogFormat("TimeManager.SetTimeBaseScale('{0}') - previous baseTimeScale = '{1}'", fSpeed,
                     previous);
}

void TimeManager::SetTimeScale(float timeScale) {
    const float previous = playTimeScale.Value();
    playTimeScale.setValue(timeScale);
    // Applied before the event, so listeners already find the new scale in the engine unless a
    // pause or time stop holds it at 0.
    ApplyGameSpeed();
    Debug::LogFormat("TimeManager.SetTimeScale('{0}') - previous playTimeScale = '{1}'", timeScale, previous);
    onGameSpeed.Call();
}

void TimeManager::PauseGame(bool bSilently) {
    // Nested pauses only raise the count, so two pauses need two resumes. The first pause alone
    // decides about the event: if it was silent, later ones do not raise it either.
    if (s_iPauseCount++ != 0) return;
    engine::Time::setTimeScale(0.0f);
    Debug::Log("TimeManager.PauseGame()");
    if (!bSilently) onPauseGame.Call();
}

void TimeManager::ResumeGame() {
    // An unmatched resume is dropped; a negative count would make the next PauseGame miss its step
    // from 0 and leave the game running.
    if (s_iPauseCount <= 0) return;
    if (--s_iPauseCount != 0) return;
    // Has to follow the decrement, because ApplyGameSpeed reads the count. It also brings in speed
    // changes made during the pause, and keeps 0 if time is still stopped.
    ApplyGameSpeed();
    Debug::LogFormat("TimeManager.ResumeGame() - restored timeScale to '{0}'", engine::Time::timeScale());
    onResumeGame.Call();
}

void TimeManager::TimeStop(bool bStop) {
    if (bStop == s_bTimeStoped) return;
    s_bTimeStoped = bStop;
    ApplyGameSpeed();
}

void TimeManager::ResetState() {
    onTimeOut.DeleteAll();
    onCheckResume = nullptr;
    onPauseGame.DeleteAll();
    onResumeGame.DeleteAll();
    onGameSpeed.DeleteAll();
    onLocalDayPassed.DeleteAll();
    baseTimeScale.setValue(1.0f);
    baseTimeScale.ResetPrevalue();
    playTimeScale.setValue(1.0f);
    playTimeScale.ResetPrevalue();
    focusedSeconds.setValue(0);
    focusedSeconds.ResetPrevalue();
    s_iPauseCount = 0;
    s_fFocusedTime = 0.0f;
    s_fFocusedTimeToday = PrefsFloat("PREFS_FOCUSED_TIME_TODAY", 0.0f);
    s_lFocusedTimeSavedTime = PrefsLong("PREFS_FOCUSED_TIME_SAVED_TIME", 0);
    s_fFocusedTimeTodayStarted = 0.0f;
    s_bTimeStoped = false;
    s_dateServerTime = engine::DateTime::MinValue();
    s_dateLocalTime = engine::DateTime::MinValue();
    s_bSyncedServerTime = false;
    s_bFetchedFinished = false;
    s_dateLastFetched = PrefsDateTime("PREFS_LAST_FETCHED_SERVER_TIME", engine::DateTime::MinValue());
    s_bExpiredServerTime = false;
    s_fFetchedRealTime = 0.0f;
}

// --- the clock --------------------------------------------------------------------------------------------

void TimeManager::SetServerTime(const engine::DateTime& newServerTime) {
    Debug::LogFormat("TimeManager.SetServerTime('{0}')", newServerTime);
    const engine::DateTime deviceUtc = DeviceUtcNow();
    // With the device at 12:00:00 and the server at 12:00:30 the gap is +30 s, so a frame at
    // device time 12:00:05 reads 12:00:35. The local gap is the device's zone offset, about 9 h at
    // UTC+9, and is measured again only when this method runs.
    m_timeClientGap = newServerTime - deviceUtc;
    m_timeLocalGap = DeviceLocalNow() - deviceUtc;
    UpdateTime();
}

void TimeManager::UpdateTime() {
    // The UTC value comes first because the local time is built on it.
    s_dateServerTime =
        engine::DateTime::SpecifyKind(DeviceUtcNow() + m_timeClientGap, engine::DateTimeKind::Utc);
    s_dateLocalTime =
        engine::DateTime::SpecifyKind(s_dateServerTime + m_timeLocalGap, engine::DateTimeKind::Local);
}

// --- the fetch --------------------------------------------------------------------------------------------

bool TimeManager::isFetching() const {
    return SequenceHostExtension::IsRunning(m_coFetchServerTime);
}

void TimeManager::FetchServerTime() {
    Debug::Log("TimeManager.FetchServerTime() - Started");
    // A single fetch runs at a time, since two would write the same gap and flags. The call
    // returns without waiting for the answer; callers see the outcome later in the class-level
    // flags.
    if (isFetching()) {
        Debug::LogWarning("TimeManager.FetchServerTime() - isRunning");
        return;
    }
    SequenceHostExtension::SafeStartCo(this, m_coFetchServerTime, CoFetchServerTime());
    Debug::Log("TimeManager.FetchServerTime() - Ended");
}

engine::Routine TimeManager::CoFetchServerTime() {
    Debug::Log("TimeManager.CoFetchServerTime() - Started");
    co_await CoFetchServerTime(TimeWorldClockReply::Uri(), Parser(&TimeWorldClockReply::Parse));
    // Each source sets this flag to true or false before it ends, so here it tells how the world
    // clock fared, not an earlier fetch.
    if (!s_bSyncedServerTime) {
        co_await CoFetchServerTime(TimeWebScriptReply::Uri(), Parser(&TimeWebScriptReply::Parse));
    }
    if (!s_bSyncedServerTime) SetServerTime(DeviceUtcNow());
    // Set on failure too, so Now leaves the plain device clock and Update starts counting focus
    // time. The sync flag stays false in that case and makes Update fetch again.
    s_bFetchedFinished = true;
    Debug::Log("TimeManager.CoFetchServerTime() - s_bFetchedFinished = true");
}

engine::Routine TimeManager::CoFetchServerTime(std::string newUri, Parser newParser) {
    // The web-script link carries an access key, which no log line may show.
    const std::string shownUri = TimeServiceSettings::Redact(newUri);
    Debug::LogFormat("TimeManager.CoFetchServerTime({0})", shownUri);
    if (newParser.isEmpty()) {
        s_bSyncedServerTime = false;
        co_return;
    }
    std::string received;
    {
        // Counted in the engine's real time, which runs on while the game is paused; the request's own
        // time-out is the network layer's bound on the same wait.
        const double timeout = TimeServiceSettings::Current().RequestTimeout();
        const double started = engine::Time::realtimeSinceStartup();
        auto request = engine::WebRequest::Get(newUri);
        request->SetTimeout(timeout);
        request->Send();
        // Yields once per frame and leaves only when the request reports done, also after an
        // Abort, so the result is not read while the request is in flight.
        do {
            co_yield nullptr;
            if (!request->isDone() && engine::Time::realtimeSinceStartup() - started >= timeout) {
                request->Abort();
                Debug::LogErrorFormat("TimeManager.OnGetRequest('{0}') - no answer within {1} s", shownUri,
                                      timeout);
            }
        } while (!request->isDone());
        // A status outside 2xx is no reply of the service, whatever its body says.
        const long status = request->responseCode();
        if (request->result() != engine::WebRequest::Result::Success || status < 200 || status > 299) {
            const std::string error = request->error();
            Debug::LogErrorFormat("TimeManager.OnGetRequest('{0}') - isNetworkError!\nError: {1}", shownUri,
                                  error.empty() ? "HTTP status " + std::to_string(status) : error);
        } else {
            received = request->text();
            Debug::LogFormat("TimeManager.OnGetRequest('{0}') - Success\nReceived: {1}", shownUri, received);
        }
    }
    // After a failed request the text is still empty; the parser answers null for what is no
    // reply, so network and content failures share the branch below.
    std::shared_ptr<ITime> reply = newParser(received);
    if (!reply) {
        s_bSyncedServerTime = false;
        co_return;
    }
    const engine::DateTime utcNow = reply->UtcNow();
    s_bSyncedServerTime = true;
    // Both marks move only on success: the stored date feeds the expiry test, the real time
    // restarts the fetch interval.
    s_dateLastFetched.setValue(utcNow);
    s_fFetchedRealTime = engine::Time::realtimeSinceStartup();
    SetServerTime(utcNow);
}

// --- the frame and the application's comings and goings ---------------------------------------------------

void TimeManager::Start() {
    // Restores the moment up to which the stored day total counted, so the first focused update
    // clears that total if the local date has changed since the last run.
    m_dateTimeLastUpdate = engine::DateTime::Clamp(s_lFocusedTimeSavedTime.Value());
    // Gives the gaps usable values before any Update. The finished flag is class-level and may be
    // true already from an earlier instance, while this instance's client gap starts at the
    // minimum span.
    SetServerTime(DeviceUtcNow());
    FetchServerTime();
}

void TimeManager::Update() {
    if (s_bFetchedFinished) {
        UpdateTime();
        if (m_bHasFocus) {
            // The first frame after a return is not counted, as its delta may contain the time
            // spent away.
            if (m_bFocusedNow)
                m_bFocusedNow = false;
            else
                s_fFocusedTime += engine::Time::unscaledDeltaTime();
            const engine::DateTime t = LocalNow();
            // Checked only in focus, so a midnight passed in the background is reported on the
            // first focused update after the return. Both day values are reset before the event,
            // so listeners read a total of 0 for the new day.
            if (DateTimeExtensions::HasDayPassed(m_dateTimeLastUpdate, t)) {
                s_fFocusedTimeToday.setValue(0.0f);
                s_fFocusedTimeTodayStarted = s_fFocusedTime;
                onLocalDayPassed.Call();
            }
            focusedSeconds.setValue(static_cast<std::int32_t>(std::trunc(s_fFocusedTime)));
            m_dateTimeLastUpdate = t;
        }
        // An unsynchronised clock does not wait for the interval; a new fetch starts as soon as
        // the last one has ended.
        if (!s_bSyncedServerTime && !isFetching()) FetchServerTime();
    }
    if (engine::Time::realtimeSinceStartup() > s_fFetchedRealTime + fetchInterval && !isFetching())
        FetchServerTime();
    const double sinceFetched = (Now() - s_dateLastFetched.Value()).TotalSeconds();
    // The absolute value also catches a clock that now lies before the last fetch. With the
    // default interval the limit is 600 x 5 = 3000 s.
    s_bExpiredServerTime = std::fabs(sinceFetched) > static_cast<double>(fetchInterval) * EXPIRE_LIMIT;
}

void TimeManager::OnDestroy() {
    // The fetch routine lives on its own component and must not outlive the clock it writes to.
    if (m_coFetchServerTime) m_coFetchServerTime->StopCo(false);
    s_fFocusedTimeToday.setValue(focusedTimeToday());
    // Saved together with the total above, since this moment tells the next run which day the
    // total belongs to.
    s_lFocusedTimeSavedTime.setValue(m_dateTimeLastUpdate.Ticks());
}

void TimeManager::OnApplicationPause(bool pauseStatus) {
    Debug::LogFormat("TimeManager.OnApplicationPause({0})", pauseStatus);
    // Going away takes one count like any other pause. If onCheckResume refuses, that count stays
    // until something else calls ResumeGame; the time-away check below runs either way.
    if (pauseStatus)
        PauseGame(false);
    else if (onCheckResume.isEmpty() || onCheckResume())
        ResumeGame();
    OnAppPaused(pauseStatus);
}

void TimeManager::OnApplicationFocus(bool isFocus) {
    Debug::LogFormat("TimeManager.OnApplicationFocus({0})", isFocus);
    // Losing focus stops the focused-time count and marks the time, but takes no pause count.
    m_bHasFocus = isFocus;
    OnAppPaused(!isFocus);
}

void TimeManager::OnAppPaused(bool bPaused) {
    const float now = engine::Time::realtimeSinceStartup();
    if (bPaused) {
        m_fApplicationPausedRealTime = now;
        return;
    }
    m_bFocusedNow = true;
    // A return reported both as a resume and as a focus gain checks twice against the same pause mark.
    if (now - m_fApplicationPausedRealTime > resumeTimeOut) {
        FetchServerTime();
        onTimeOut.Call();
    }
}

}  // namespace Zendra
