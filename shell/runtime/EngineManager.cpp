/*
 * Holds the application-wide state behind mostly static functions: time scale, display levels,
 * registered managers, country lookup and scene loading. Two independent flags, paused and
 * stopped, keep the time scale at 0, and releasing one restores the speed when the other is clear.
 * Display levels come from the store, or from the processor when none is stored; the setters that
 * take a level number store it and raise an event. Country lookup and scene loading run as
 * routines on the instance and report through callbacks.
 */
#include "shell/runtime/EngineManager.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/log/DebugEmpty.h"
#include "core/storage/EncryptPrefs.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/device/DisplaySettings.h"
#include "engine/device/ProcessorInfo.h"
#include "engine/io/Resources.h"
#include "engine/net/WebRequest.h"
#include "engine/text/JsonRecord.h"
#include "shell/content/AsyncBundleRequest.h"
#include "shell/content/BundleManager.h"
#include "shell/content/ManagedBundle.h"

namespace Zendra {

namespace {

struct CountryCodeSettings {
    std::vector<std::string> services;
};
JSON_FIELDS(CountryCodeSettings, services)

std::vector<std::string> CountryCodeServices() {
    // A missing or unreadable settings file yields an empty list, so the lookup sends no request
    // and ends with the default code.
    auto text = engine::Resources::LoadText(EngineManager::COUNTRY_CODE_SETTINGS);
    if (!text) {
        Debug::LogErrorFormat("EngineManager.GetCountryCode() - no settings '{0}'",
                              EngineManager::COUNTRY_CODE_SETTINGS);
        return {};
    }
    std::string error;
    auto settings = engine::JsonRecord::FromJson<CountryCodeSettings>(*text, &error);
    if (!settings) {
        Debug::LogErrorFormat("EngineManager.GetCountryCode() - settings '{0}' unreadable: {1}",
                              EngineManager::COUNTRY_CODE_SETTINGS, error);
        return {};
    }
    return settings->services;
}

// The code a finished reply gives: the text of "country_code", else of "countryCode"; empty for a failed
// transfer, another status than 200, a body that is no JSON document, or neither member as a text.
std::string CountryCodeOf(const engine::WebRequest& request) {
    if (request.responseCode() != 200 || request.result() != engine::WebRequest::Result::Success) {
        Debug::LogWarningFormat("EngineManager.GetCountryCode() - '{0}' failed: {1}", request.url(),
                                request.error());
        return {};
    }
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // the next line tests.
    const auto document = nlohmann::json::parse(request.text(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) return {};
    // An empty text counts as missing, so {"country_code": "", "countryCode": "FR"} gives FR.
    for (const char* key : {"country_code", "countryCode"}) {
        auto it = document.find(key);
        if (it != document.end() && it->is_string() && !it->get<std::string>().empty())
            return it->get<std::string>();
    }
    return {};
}

}  // namespace

bool EngineManager::IsPaused() {
    return engine::Time::timeScale() == 0.0f;
}

// The flag makes repeated calls harmless: a second pause changes nothing and raises no event. A
// silent pause skips onPauseGame, but the later ResumeGame still raises onResumeGame, so listeners
// can see a resume without a pause before it.
void EngineManager::PauseGame(bool bSilently) {
    if (s_isGamePaused) return;
    s_isGamePaused = true;
    engine::Time::setTimeScale(0.0f);
    if (!bSilently) onPauseGame.Call();
}

void EngineManager::ResumeGame() {
    if (!s_isGamePaused) return;
    s_isGamePaused = false;
    // While the time stop is still on, the scale stays at 0 and the later TimeStop(false) restores
    // the speed. The resume event is raised either way, so its listeners cannot take it as proof
    // that time is running.
    if (!s_isTimeStoped) ApplyGameSpeed();
    onResumeGame.Call();
}

// The mirror of ResumeGame: lifting the stop during a game pause leaves the scale at 0 until the
// pause ends too. The speed is recomputed from its two factors, so no earlier scale has to be
// remembered.
void EngineManager::TimeStop(bool bStop) {
    if (s_isTimeStoped == bStop) return;
    s_isTimeStoped = bStop;
    if (bStop)
        engine::Time::setTimeScale(0.0f);
    else if (!s_isGamePaused)
        ApplyGameSpeed();
}

void EngineManager::SetGameBaseSpeed(float fSpeed) {
    baseTimeScale.setValue(fSpeed);
    ApplyGameSpeed();
}

void EngineManager::SetGameSpeed(float timeScale) {
    playTimeScale.setValue(timeScale);
    ApplyGameSpeed();
    onGameSpeed.Call();
}

// With a base of 1.5 and a play speed of 2 the engine runs at 3. Keeping the factors apart lets
// either change without the caller knowing the other.
void EngineManager::ApplyGameSpeed() {
    engine::Time::setTimeScale(baseTimeScale.Value() * playTimeScale.Value());
}

void EngineManager::AddManager(ISingletonManager* manager) {
    if (!manager) return;
    for (const auto& entry : s_listManagers)
        if (entry.manager == manager) return;
    ManagerEntry entry{manager, nullptr};
    // A manager that is also an engine object brings its life record, by which its destruction is
    // noticed later. For one that is not, the list holds a bare pointer, so it must be taken out
    // with DelManager before it is deleted.
    if (auto* object = dynamic_cast<engine::Object*>(manager)) entry.life = object->life();
    s_listManagers.push_back(std::move(entry));
}

void EngineManager::DelManager(ISingletonManager* manager) {
    std::erase_if(s_listManagers, [manager](const ManagerEntry& entry) { return entry.manager == manager; });
}

void EngineManager::ManagersLogOut() {
    // Destroyed managers leave the list; a manager may add or remove managers while it is told.
    std::erase_if(s_listManagers,
                  [](const ManagerEntry& entry) { return entry.life && !engine::IsAlive(entry.life); });
    // The loop walks a copy because OnLogOut may change the list, which would invalidate iterators
    // into it. A manager added during the pass is therefore not told until the next log-out.
    const auto managers = s_listManagers;
    for (const auto& entry : managers) {
        // One that a manager told before it has removed is no longer listed, and may no longer exist.
        const bool listed = std::any_of(s_listManagers.begin(), s_listManagers.end(),
                                        [&entry](const ManagerEntry& e) { return e.manager == entry.manager; });
        if (!listed || (entry.life && !engine::IsAlive(entry.life))) continue;
        entry.manager->OnLogOut();
    }
}

void EngineManager::LogOut() {
    ManagersLogOut();
    onLogOut.Call();
}

// Fewer than four processors give class 1 at any frequency. Four processors at 2100 MHz fall in
// column (2100 - 1600) / 200 + 1 = 3, class 3; eight at the same frequency use the second row,
// class 4.
int EngineManager::GetRecommendQuality() {
    const int count = engine::ProcessorInfo::processorCount();
    const int frequency = engine::ProcessorInfo::processorFrequency();
    if (count < 4) return 1;
    // Columns: below 1600, 1600.., 1800.., 2000.., 2200.., from 2400 MHz.
    static constexpr int kFour[6] = {1, 1, 2, 3, 4, 5};
    static constexpr int kMore[6] = {2, 3, 3, 4, 4, 5};
    // Frequencies below 1600 need their own case because integer division rounds toward zero: 1500
    // would give -100 / 200 + 1 = 1 instead of column 0. At the top, 3000 gives 8 and is capped to
    // 5, the last column.
    const int column = frequency < 1600 ? 0 : std::min(5, (frequency - 1600) / 200 + 1);
    return count == 4 ? kFour[column] : kMore[column];
}

void EngineManager::LoadGraphicQuality() {
    int level = EncryptPrefs::GetInt(KEY_GRAPHIC_QUALITY, -1);
    if (level < 0) level = GetRecommendQuality();
    // Forced, because a level equal to the engine's current one would otherwise return early,
    // without being stored or announced. A recommended level is stored this way too, so the next
    // start reads it instead of deriving it again.
    SetGraphicQuality(level, true);
}

void EngineManager::SetGraphicQuality(int iLevel, bool isForce) {
    if (!isForce && iLevel == engine::DisplaySettings::qualityLevel()) return;
    // The engine's answer comes before the store and the event, so a level it refuses is neither
    // kept for the next start nor reported to listeners.
    if (!engine::DisplaySettings::SetQualityLevel(iLevel, true)) {
        Debug::LogErrorFormat("EngineManager.SetGraphicQuality({0}) - no such quality level (0..{1})", iLevel,
                              static_cast<int>(engine::DisplaySettings::qualityNames().size()) - 1);
        return;
    }
    EncryptPrefs::SetInt(KEY_GRAPHIC_QUALITY, iLevel);
    EncryptPrefs::Save();
    onGraphicQuality.Call(iLevel);
}

void EngineManager::LoadFrameRate() {
    int level = EncryptPrefs::GetInt(KEY_FRAME_RATE, -1);
    // Device classes 1..5 become levels 0..4. After the clamp below, class 5 gives level 4 (60
    // frames), while class 3 gives 2, raised to 3 (48 frames). Unlike the graphic quality, the
    // result is neither stored nor announced.
    if (level < 0) level = GetRecommendQuality() - 1;
    // Only the two highest rates are ever loaded; a stored lower one loads as the default.
    level =
        std::clamp(level, DEFAULT_FRAME_RATE_LEVEL, static_cast<int>(GRAPHIC_QUALITY_FRAME_RATES.size()) - 1);
    s_iFrameRateLevel = level;
    ApplyFrameRate(level);
}

// The range test comes first because the level indexes the rate table. SetFrameRate relies on the
// false result to choose its fallback.
bool EngineManager::ApplyFrameRate(int iLevel) {
    if (iLevel < 0 || iLevel >= static_cast<int>(GRAPHIC_QUALITY_FRAME_RATES.size())) return false;
    engine::DisplaySettings::setVSyncCount(0);
    engine::DisplaySettings::setTargetFrameRate(GRAPHIC_QUALITY_FRAME_RATES[iLevel]);
    return true;
}

// A level outside the table is replaced, not refused: SetFrameRate(9) applies level 3, and it is
// that 3 which is stored and passed to the event. Listeners must use the value they are given, not
// the one requested.
void EngineManager::SetFrameRate(int iLevel) {
    if (!ApplyFrameRate(iLevel)) {
        iLevel = DEFAULT_FRAME_RATE_LEVEL;
        ApplyFrameRate(iLevel);
    }
    s_iFrameRateLevel = iLevel;
    EncryptPrefs::SetInt(KEY_FRAME_RATE, iLevel);
    EncryptPrefs::Save();
    onFrameRate.Call(iLevel);
}

EResolutionQuality EngineManager::GetScreenResolutionQuality() {
    const int level = EncryptPrefs::GetInt(KEY_SCREEN_RESOLUTION, -1);
    // Without a stored level above 0, device class 5 gets HIGH and the others MID. ULTRA comes
    // only from a stored value; anything stored above 4 is read as 4, which keeps the cast within
    // the enum.
    if (level <= 0) return GetRecommendQuality() == 5 ? EResolutionQuality::HIGH : EResolutionQuality::MID;
    return static_cast<EResolutionQuality>(std::clamp(level, 1, 4));
}

void EngineManager::LoadScreenResolution() {
    const EResolutionQuality quality = GetScreenResolutionQuality();
    s_iScreenResolution = static_cast<int>(quality);
    // The int overload is the one that stores and raises, so a default chosen from the device is
    // written to the store on the first load.
    SetScreenResolution(static_cast<int>(quality));
}

void EngineManager::SetScreenResolution(int iLevel) {
    if (iLevel < 0 || iLevel >= static_cast<int>(resoultionRates.size())) {
        Debug::LogErrorFormat("EngineManager.SetScreenResolution({0}) - no such resolution level (0..4)",
                              iLevel);
        return;
    }
    // Forced, because an unforced call only shrinks the screen: going from level 2 back to level 4
    // asks for a larger width and would be ignored.
    SetScreenResolution(static_cast<EResolutionQuality>(iLevel), false, true);
    s_iScreenResolution = iLevel;
    EncryptPrefs::SetInt(KEY_SCREEN_RESOLUTION, iLevel);
    EncryptPrefs::Save();
    onScreenResolution.Call(iLevel);
}

void EngineManager::SetScreenResolution(EResolutionQuality quality, bool portrait, bool bForce) {
    const int level = static_cast<int>(quality);
    if (level < 0 || level >= static_cast<int>(resoultionRates.size())) return;
    // The full size is measured once, so every level stays relative to it, not to a reduced size.
    if (s_iMaxScreenWidth < 1) s_iMaxScreenWidth = engine::DisplaySettings::screenWidth();
    if (s_iMaxScreenHeight < 1) s_iMaxScreenHeight = engine::DisplaySettings::screenHeight();
    // If the display reports no size, 1440 by 810 is taken as the full size and stays so for later
    // calls, until ResetState clears it.
    if (s_iMaxScreenWidth < 1) s_iMaxScreenWidth = 1440;
    if (s_iMaxScreenHeight < 1) s_iMaxScreenHeight = 810;

    const float rate = resoultionRates[level];
    const float targetWidth = rate * static_cast<float>(s_iMaxScreenWidth);
    const float targetHeight = rate * static_cast<float>(s_iMaxScreenHeight);
    float width = static_cast<float>(engine::DisplaySettings::screenWidth());
    float height = static_cast<float>(engine::DisplaySettings::screenHeight());
    // Without a screen size to follow (no display yet), the aspect of the full size is kept.
    if (width < 1 || height < 1) {
        width = static_cast<float>(s_iMaxScreenWidth);
        height = static_cast<float>(s_iMaxScreenHeight);
    }

    // Only the leading side is compared, height in portrait and width otherwise; the other side is
    // derived from it below.
    const bool smaller = portrait ? targetHeight < height : targetWidth < width;
    if (!smaller && !bForce) return;
    float newWidth = 0;
    float newHeight = 0;
    if (portrait) {
        newHeight = targetHeight;
        newWidth = targetHeight * width / height;
    } else {
        // The other side follows the current aspect. With a full and current size of 1920 by 1080,
        // level 2 (0.5625) gives a width of 1080 and a height of 1080 * 1080 / 1920 = 607.5, cut
        // to 607 by the cast.
        newWidth = targetWidth;
        newHeight = targetWidth * height / width;
    }
    engine::DisplaySettings::SetResolution(static_cast<int>(newWidth), static_cast<int>(newHeight), true);
}

void EngineManager::Quit() {
    Debug::LogError("Engine QUIT");
    engine::Application::Quit();
}

bool EngineManager::GetCountryCode(EventEx::On<std::string> onCompleted) {
    EngineManager* instance = Instance();
    if (!instance || !instance->isActiveAndEnabled()) {
        Debug::LogError("EngineManager.GetCountryCode() - no active instance to run the lookup on");
        return false;
    }
    instance->StartCoroutine(CoGetCountryCode(std::move(onCompleted)));
    return true;
}

// The callback is taken by value so that it lives in the routine's own frame; a reference could
// dangle once the caller has returned.
engine::Routine EngineManager::CoGetCountryCode(EventEx::On<std::string> onCompleted) {
    // The completion always comes after the call that asked for it, also when a request is done before
    // its first wait (a file, a fast loopback answer): the lookup begins in the next frame.
    co_yield nullptr;
    const std::vector<std::string> services = CountryCodeServices();
    std::string code;
    // One service at a time: the next is asked only when the one before gave no code. Each request
    // has its own time limit, so in the worst case the completion waits for as many limits as
    // there are services.
    for (const std::string& address : services) {
        auto request = engine::WebRequest::Get(address);
        request->SetRequestHeader("Content-Type", "application/json");
        request->SetTimeout(COUNTRY_CODE_TIME_OUT);
        // The routine is suspended until the transfer ends; the status and text are read only
        // after that.
        co_yield std::shared_ptr<engine::IAsyncWait>(request->Send());
        code = CountryCodeOf(*request);
        if (!code.empty()) break;
    }
    onCompleted(code.empty() ? std::string(DEFAULT_COUNTRY_CODE) : code);
}

// Each value here repeats the initial value of its static in the class. A new class-level field
// needs a line here as well, or its value carries over from one test to the next. Listed managers
// are dropped without being told of a log-out.
void EngineManager::ResetState() {
    onLogOut.DeleteAll();
    onCheckResume = nullptr;
    onPauseGame.DeleteAll();
    onResumeGame.DeleteAll();
    onGameSpeed.DeleteAll();
    onGraphicQuality.DeleteAll();
    onFrameRate.DeleteAll();
    onScreenResolution.DeleteAll();
    baseTimeScale.setValue(1.0f);
    playTimeScale.setValue(1.0f);
    s_isGamePaused = false;
    s_isTimeStoped = false;
    s_iFrameRateLevel = DEFAULT_FRAME_RATE_LEVEL;
    s_iScreenResolution = static_cast<int>(EResolutionQuality::HIGH);
    s_iMaxScreenWidth = -1;
    s_iMaxScreenHeight = -1;
    s_listManagers.clear();
    onSceneRequest = nullptr;
    onSceneLoaded = nullptr;
    onSceneFailed = nullptr;
    s_isSceneLoading = false;
    s_sceneLoadingProgress = 0.0f;
}

// The handlers of one accepted load: the manager's own for its mode, then the caller's.
struct EngineManager::SceneLoadHandlers {
    std::function<void(const std::string&)> loaded;
    std::function<void(const std::string&)> failed;
    std::function<void(float)> progress;
    // Set once a completion or failure handler ran; a routine that ends otherwise (its host destroyed)
    // still gives a single-mode load's flag back.
    bool finished = false;
    bool single = false;

    // Runs when the last owner, normally the routine's frame, lets go. Without it, a single-mode
    // load cut short would leave s_isSceneLoading true and later single-mode loads would be
    // refused as already in progress.
    ~SceneLoadHandlers() {
        if (!finished && single) {
            s_isSceneLoading = false;
            s_sceneLoadingProgress = 0.0f;
        }
    }
};

void EngineManager::SetWaitingUI(EventEx::On<> onIncWaiting, EventEx::On<> onDecWaiting) {
    if (onIncWaiting.isEmpty() || onDecWaiting.isEmpty()) return;
    m_onIncWaiting = std::move(onIncWaiting);
    m_onDecWaiting = std::move(onDecWaiting);
}

void EngineManager::IncWaiting() {
    m_onIncWaiting();
}

void EngineManager::DecWaiting() {
    m_onDecWaiting();
}

void EngineManager::OnSceneLoaded(const std::string& sceneName) {
    onSceneLoaded(sceneName);
}

void EngineManager::OnSceneFailed(const std::string& error) {
    Debug::LogError(error);
    onSceneFailed(error);
}

engine::RoutineHandle EngineManager::RequestSceneAsync(const std::string& sceneName,
                                                       engine::LoadSceneMode mode,
                                                       const std::string& bundleName, EventEx::On<> onLoaded,
                                                       EventEx::On<> onFailed) {
    if (EngineManager* manager = Instance())
        return manager->LoadSceneAsync(sceneName, mode, bundleName, std::move(onLoaded), std::move(onFailed));
    // Same order as a refusal in LoadSceneAsync: the class-level event first, then the caller's
    // callback, then an empty handle.
    OnSceneFailed(engine::Format("EngineManager.LoadSceneAsync('{0}', '{1}') is failed. no EngineManager.",
                                 {sceneName, bundleName}));
    onFailed();
    return {};
}

engine::RoutineHandle EngineManager::LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode,
                                                    const std::string& bundleName, EventEx::On<> onLoaded,
                                                    EventEx::On<> onFailed) {
    // The one way out for a request that can't start. It touches neither the loading flag nor the
    // progress, so refusing a second single-mode load leaves the running one undisturbed.
    auto refuse = [&](const char* reason) {
        OnSceneFailed(
            engine::Format(std::string("EngineManager.LoadSceneAsync('{0}', '{1}') is failed.") + reason,
                           {sceneName, bundleName}));
        onFailed();
        return engine::RoutineHandle();
    };
    if (sceneName.empty()) return refuse("");
    engine::Engine* engine = engine::Engine::Current();
    // Raised before the checks below, so a request refused as busy or inactive has been announced
    // as well. A listener must not take this event as the start of a load; onSceneFailed follows
    // if it is refused.
    onSceneRequest(engine ? engine->activeSceneName() : std::string(), sceneName);

    auto handlers = std::make_shared<SceneLoadHandlers>();
    if (mode == engine::LoadSceneMode::Single) {
        if (s_isSceneLoading) return refuse(" loading is in progress now.");
        if (!isActiveAndEnabled()) return refuse(" EngineManager is not active.");
        // Set here and not in the routine, so that a second single-mode request is refused from
        // this moment on, whenever the routine first runs.
        s_isSceneLoading = true;
        s_sceneLoadingProgress = 0.0f;
        handlers->single = true;
        handlers->loaded = [onLoaded](const std::string& name) {
            // The flag is cleared before any callback, so a listener or the caller may start the
            // next single-mode load from inside its handler.
            s_isSceneLoading = false;
            s_sceneLoadingProgress = 1.0f;
            OnSceneLoaded(name);
            onLoaded();
        };
        handlers->failed = [onFailed](const std::string& error) {
            s_isSceneLoading = false;
            s_sceneLoadingProgress = 0.0f;
            OnSceneFailed(error);
            onFailed();
        };
        handlers->progress = [](float value) { s_sceneLoadingProgress = value; };
    } else {
        // An additive load neither tests nor sets the loading flag, so it may overlap other loads,
        // and its progress is not published.
        if (!isActiveAndEnabled()) return refuse(" EngineManager is not active.");
        handlers->loaded = [onLoaded](const std::string& name) {
            OnSceneLoaded(name);
            onLoaded();
        };
        handlers->failed = [onFailed](const std::string& error) {
            OnSceneFailed(error);
            onFailed();
        };
        handlers->progress = [](float) {};
    }
    return StartCoroutine(CoLoadSceneAsync(sceneName, mode, bundleName, std::move(handlers)));
}

// The strings are taken by value because the routine outlives the call that starts it; references
// to the caller's strings could dangle after the first wait.
engine::Routine EngineManager::CoLoadSceneAsync(std::string sceneName, engine::LoadSceneMode mode,
                                                std::string bundleName,
                                                std::shared_ptr<SceneLoadHandlers> handlers) {
    auto fail = [&](const std::string& error) {
        DecWaiting();
        // Set before the handler runs: the handler may start a new single-mode load, and the
        // destructor of these handlers must not then clear the flag that now belongs to it.
        handlers->finished = true;
        handlers->failed(error);
    };
    IncWaiting();
    // Both holds on the time scale are lifted, so the load does not begin with game time frozen by
    // an earlier pause or stop. If both were set, the first call leaves the scale at 0 and
    // ResumeGame restores the speed.
    TimeStop(false);
    ResumeGame();

    float bundleShare = 0.0f;
    // A scene named with a bundle loads only when that bundle holds it.
    bool sceneInBundle = true;
    if (!bundleName.empty()) {
        // With a bundle the download fills the first half of the progress and the scene load the
        // second; without one the scene load has the whole range.
        bundleShare = 0.5f;
        std::shared_ptr<AsyncBundleRequest> request = BundleManager::LoadBundleAsync(bundleName);
        while (request && !request->isDone()) {
            handlers->progress(bundleShare * BundleManager::ManagedBundle::downloadingProgress());
            co_yield nullptr;
        }
        // A null request leaves the loop at once and gets an error text here. An empty error
        // therefore means that the request exists, which the use of request->assetBundle() below
        // depends on.
        std::string error = request ? request->error() : std::string("no bundle request");
        if (!error.empty()) {
            fail(engine::Format("EngineManager.CoLoadSceneAsync('{0}', '{1}') is failed. '{2}'",
                                {sceneName, bundleName, error}));
            co_return;
        }
        std::shared_ptr<engine::AssetBundle> bundle = request->assetBundle();
        sceneInBundle = bundle && bundle->HasScene(sceneName);
    }

    engine::Engine* engine = engine::Engine::Current();
    // A scene that its bundle lacks gives a null operation, the same as a missing engine or a load
    // the engine doesn't start, so one failure path serves all three.
    std::shared_ptr<engine::SceneLoadOperation> load =
        engine && sceneInBundle ? engine->LoadSceneAsync(sceneName, mode == engine::LoadSceneMode::Additive)
                                : nullptr;
    if (!load) {
        fail(engine::Format(
            "SceneManager.LoadSceneAsync('{0}') is failed. check scene name('{0}') or bundle name('{1}').",
            {sceneName, bundleName}));
        co_return;
    }
    while (true) {
        // Tested before the wait, so an operation that is already done completes without losing a
        // frame. The final progress of 1 is set by the single-mode handler, not by the line below.
        if (load->isDone()) {
            DecWaiting();
            handlers->finished = true;
            handlers->loaded(sceneName);
            co_return;
        }
        // With a bundle, a load progress of 0.4 is reported as 0.5 + 0.4 * 0.5 = 0.7; without one
        // it stays 0.4.
        handlers->progress(bundleShare + load->progress() * (1.0f - bundleShare));
        co_yield nullptr;
    }
}

void EngineManager::OnApplicationPause(bool paused) {
    if (paused) {
        PauseGame(false);
        // Real time is recorded because the pause has just set the time scale to 0, and the
        // absence must be measured independently of it.
        m_fApplicationPausedRealTime = engine::Time::realtimeSinceStartup();
        return;
    }
    if (onCheckResume.isEmpty() || onCheckResume()) ResumeGame();
    // Whatever the veto said, a long absence logs out.
    CheckTimeOut();
}

void EngineManager::OnApplicationFocus(bool focused) {
    // Losing focus starts the absence clock without pausing the game.
    if (!focused)
        m_fApplicationPausedRealTime = engine::Time::realtimeSinceStartup();
    else
        CheckTimeOut();
}

void EngineManager::CheckTimeOut() {
    // The comparison is strict: an absence of exactly 600 seconds keeps the user logged in, 601
    // logs out.
    if (engine::Time::realtimeSinceStartup() - m_fApplicationPausedRealTime > RESUME_TIME_OUT) LogOut();
}

}  // namespace Zendra
