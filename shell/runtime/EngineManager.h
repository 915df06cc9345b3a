#pragma once
// The shell's one service over the engine's global state: the application's pause and return with the
// log-out after a long absence, the game pause and time stop over the engine time scale, the game
// speed, the graphic-quality, frame-rate and screen-resolution levels kept in the encrypted store, the
// managers told of a log-out, and the country lookup. Apart from the moment of the last pause, the
// state is class-level. Main thread only.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/behaviours/AppSingleton.h"
#include "core/behaviours/SingletonManager.h"
#include "core/events/EventEx.h"
#include "core/events/ObservableValues.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneLoadOperation.h"

namespace Zendra {

// Index into EngineManager::resoultionRates.
enum class EResolutionQuality : int { VERY_LOW = 0, LOW = 1, MID = 2, HIGH = 3, ULTRA = 4 };

class EngineManager : public AppSingleton<EngineManager> {
public:
    // Seconds of absence after which a return logs the user out.
    static constexpr float RESUME_TIME_OUT = 600.0f;

    // Raised by LogOut after the managers were told.
    static inline EventEx::Type<> onLogOut;
    // Asked before resuming when the application returns; false keeps the game paused. With several
    // handlers the last one's answer counts.
    static inline EventEx::Check<> onCheckResume;
    static inline EventEx::Type<> onPauseGame;
    static inline EventEx::Type<> onResumeGame;
    static inline EventEx::Type<> onGameSpeed;
    static inline ObEncFloat baseTimeScale{1.0f};
    static inline ObEncFloat playTimeScale{1.0f};

    static bool isGamePaused() { return s_isGamePaused; }
    static bool isTimeStoped() { return s_isTimeStoped; }
    // The engine time scale is exactly 0, whatever caused it.
    static bool IsPaused();

    static void PauseGame(bool bSilently);
    static void ResumeGame();
    static void TimeStop(bool bStop);
    static void SetGameBaseSpeed(float fSpeed);
    static void SetGameSpeed(float timeScale);
    // Engine time scale = base x play.
    static void ApplyGameSpeed();

    // Managers told of a log-out, in registration order; null or an already listed one is ignored. A
    // manager that is an engine object and has been destroyed is dropped, never called.
    static void AddManager(ISingletonManager* manager);
    static void DelManager(ISingletonManager* manager);
    static void ManagersLogOut();
    static void LogOut();
    static void OnLogOutError(int iErrorCode) {}

    // Device class 1..5 from the processor count and frequency.
    static int GetRecommendQuality();

    static constexpr const char* KEY_GRAPHIC_QUALITY = "GRAPHIC_QUALITY";
    static inline EventEx::Type<int> onGraphicQuality;
    static void LoadGraphicQuality();
    // A level outside the engine's quality list changes nothing.
    static void SetGraphicQuality(int iLevel, bool isForce);

    static constexpr const char* KEY_FRAME_RATE = "KEY_FRAME_RATE";
    static constexpr int DEFAULT_FRAME_RATE_LEVEL = 3;
    static constexpr std::array<int, 5> GRAPHIC_QUALITY_FRAME_RATES{15, 24, 30, 48, 60};
    static int frameRateLevel() { return s_iFrameRateLevel; }
    static inline EventEx::Type<int> onFrameRate;
    static void LoadFrameRate();
    // False, and nothing changed, for a level outside 0..4.
    static bool ApplyFrameRate(int iLevel);
    static void SetFrameRate(int iLevel);

    static constexpr const char* KEY_SCREEN_RESOLUTION = "KEY_SCREEN_RESOLUTION";
    static inline EventEx::Type<int> onScreenResolution;
    // Size factor by resolution level: 0.75 to the powers 4, 3, 2, 1, 0.
    static constexpr std::array<float, 5> resoultionRates{0.31640625f, 0.421875f, 0.5625f, 0.75f, 1.0f};
    static int ScreenResolutionLevel() { return s_iScreenResolution; }
    // The full screen size, measured on the first resolution change (below 1: not yet measured).
    static int MaxScreenWidth() { return s_iMaxScreenWidth; }
    static int MaxScreenHeight() { return s_iMaxScreenHeight; }
    static EResolutionQuality GetScreenResolutionQuality();
    static void LoadScreenResolution();
    // A level outside 0..4 changes, stores and raises nothing.
    static void SetScreenResolution(int iLevel);
    static void SetScreenResolution(EResolutionQuality quality, bool portrait, bool bForce);

    static void Quit();

    // The two-letter country code of the device's network address, handed to `onCompleted` on the main
    // thread once known: the services named in the settings file are asked in turn, and when none
    // answers with a code the result is "US". The lookup runs as a routine on the instance (found or
    // created) while the frame loop goes on, and ends without completion if the instance is destroyed
    // first; false, and no completion, when there is no instance to run it.
    static bool GetCountryCode(EventEx::On<std::string> onCompleted);
    // The settings file of the country lookup under the data folder: {"services": [address, ...]}.
    static constexpr const char* COUNTRY_CODE_SETTINGS = "CountryCodeServices.json";
    static constexpr const char* DEFAULT_COUNTRY_CODE = "US";
    static constexpr double COUNTRY_CODE_TIME_OUT = 7.0;

    // Scene loading: a request names a scene, a load mode and optionally the content bundle that holds
    // the scene. One single-mode load runs at a time; its progress is published and its events raised.
    // (name of the active scene, requested scene name), for every request that names a scene.
    using EventSceneRequest = EventEx::On<std::string, std::string>;
    static inline EventSceneRequest onSceneRequest;
    static inline EventEx::On<std::string> onSceneLoaded;
    // The error text of a refused or failed load.
    static inline EventEx::On<std::string> onSceneFailed;
    static bool isSceneLoading() { return s_isSceneLoading; }
    static float sceneLoadingProgress() { return s_sceneLoadingProgress; }

    // Installs both waiting-indicator hooks; nothing changes when either is empty.
    void SetWaitingUI(EventEx::On<> onIncWaiting, EventEx::On<> onDecWaiting);
    void IncWaiting();
    void DecWaiting();

    // LoadSceneAsync on the single instance (created when missing).
    static engine::RoutineHandle RequestSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode,
                                                   const std::string& bundleName, EventEx::On<> onLoaded,
                                                   EventEx::On<> onFailed);
    // Starts the loading routine on this component and gives its handle; an empty handle when the
    // request is refused (no scene name, a single-mode load already running, no routine possible), which
    // raises onSceneFailed and then calls `onFailed`. The caller's callbacks run after the manager's own.
    engine::RoutineHandle LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode,
                                         const std::string& bundleName, EventEx::On<> onLoaded,
                                         EventEx::On<> onFailed);

    // Back to the class-level state of a fresh start of the application (tests start from it).
    static void ResetState();

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    struct ManagerEntry {
        ISingletonManager* manager;
        // Set for managers that are engine objects, so a destroyed one is never called.
        std::shared_ptr<engine::ObjectLife> life;
    };

    struct SceneLoadHandlers;
    static void OnSceneLoaded(const std::string& sceneName);
    static void OnSceneFailed(const std::string& error);
    engine::Routine CoLoadSceneAsync(std::string sceneName, engine::LoadSceneMode mode,
                                     std::string bundleName, std::shared_ptr<SceneLoadHandlers> handlers);
    void CheckTimeOut();
    static engine::Routine CoGetCountryCode(EventEx::On<std::string> onCompleted);

    static inline bool s_isGamePaused = false;
    static inline bool s_isTimeStoped = false;
    static inline int s_iFrameRateLevel = 3;
    static inline int s_iScreenResolution = 3;
    static inline int s_iMaxScreenWidth = -1;
    static inline int s_iMaxScreenHeight = -1;
    static inline std::vector<ManagerEntry> s_listManagers;
    static inline bool s_isSceneLoading = false;
    static inline float s_sceneLoadingProgress = 0.0f;

    EventEx::On<> m_onIncWaiting;
    EventEx::On<> m_onDecWaiting;

    float m_fApplicationPausedRealTime = 0.0f;
};

}  // namespace Zendra
