#pragma once
// The base of a title scene: runs the start sequence (check the build, update the content bundles, load
// the data tables, wait for the logo, log in to the platform, run the login progress) and publishes each
// stage as a progress value; a stage that fails sets its error value and the sequence stops there.
#include <string>

#include "core/events/EventEx.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Zendra {

class SceneTitleBase : public engine::Component {
public:
    enum class GAME_INIT_PROGRESS : int {
        NONE = 0,
        REQ_PLATFORM_LOGIN = 1,
        RPY_PLATFORM_LOGIN = 2,
        WAIT_LOGIN_ID = 3,
        PLATFORM_ERROR = 4,
        SERVER_INSPECTION_ERROR = 5,
        UPDATE_BUNDLE = 6,
        ASK_DOWNLOAD = 7,
        CHECK_BUILD_ERROR = 8,
        UPDATE_BUNDLE_ERROR = 9,
        ASSET_INFO_ERROR = 10,
        LOAD_TABLE = 11,
        LOAD_TABLE_ERROR = 12,
        FINISHED = 13,
        START_LOGIN_PROGRESS = 14,
    };
    using EventInitProgress = EventEx::On<GAME_INIT_PROGRESS>;
    static inline EventInitProgress onInitProgress;

    static SceneTitleBase* CurrentScene() { return s_titleScene.get(); }
    template <class TScene>
    static TScene* GetCurrentScene() {
        return dynamic_cast<TScene*>(s_titleScene.get());
    }
    static GAME_INIT_PROGRESS currentInitProgress() {
        return s_titleScene ? s_titleScene->m_initProgress : GAME_INIT_PROGRESS::NONE;
    }

    // The answer to the download question: moves the progress on and lets the bundle manager pre-download.
    static void StartPredownload();
    static void OnPlatformLogin(const std::string& platformID);
    static void OnPlatformFailed(int reqCode, int errCode);

    GAME_INIT_PROGRESS initProgress() const { return m_initProgress; }
    // Raises onInitProgress when the value changes.
    void setInitProgress(GAME_INIT_PROGRESS value);
    bool isLogoFinished() const { return m_bLogoFinished; }
    void setLogoFinished(bool finished) { m_bLogoFinished = finished; }

    // Stops every routine of the component and starts the start sequence.
    void StartInitialize();

    // Passed to the bundle manager as its automatic pre-download flag, so no question comes before it.
    bool doNotAskDownload = false;
    // Set: the logo counts as finished from the start.
    bool isWaitingLogo = false;

    // Back to the class-level state of a fresh start (tests start from it).
    static void ResetState();

protected:
    virtual engine::Routine CoCheckBuild() = 0;
    virtual engine::Routine CoLoadTable() = 0;
    virtual engine::Routine CoPlatformLogin() = 0;
    virtual engine::Routine CoLoginProgress() = 0;
    virtual void PlatformLogin(const std::string& platformID) = 0;
    virtual void PlatformFailed(int reqCode, int errCode) = 0;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

private:
    engine::Routine CoInitialize();
    engine::Routine CoUpdateBundle();
    static bool IsWifi();

    GAME_INIT_PROGRESS m_initProgress = GAME_INIT_PROGRESS::NONE;
    bool m_bLogoFinished = false;

    static inline engine::Ref<SceneTitleBase> s_titleScene;
};

}  // namespace Zendra
