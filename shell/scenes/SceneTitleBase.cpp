/*
 * Runs the start-up sequence of the title scene as one coroutine: build check, bundles and asset
 * index, tables, platform login, then login progress. The current stage in m_initProgress is both
 * what listeners are told and how the steps report failure, as CoInitialize reads it after each
 * step and stops on an error stage. Static entry points let outside code answer the download
 * question or deliver a platform result to the registered scene.
 */
#include "shell/scenes/SceneTitleBase.h"

#include <optional>
#include <vector>

#include "core/log/DebugEmpty.h"
#include "core/tables/TableAssetSource.h"
#include "engine/content/TextAsset.h"
#include "engine/device/Device.h"
#include "engine/device/DisplaySettings.h"
#include "shell/content/AssetManager.h"
#include "shell/content/BundleManager.h"

namespace Zendra {

using Progress = SceneTitleBase::GAME_INIT_PROGRESS;

void SceneTitleBase::StartPredownload() {
    SceneTitleBase* scene = s_titleScene.get();
    if (!scene) {
        Debug::LogError("SceneTitleBase.StartPredownload() - SceneTitleBase is not instantiated");
        return;
    }
    // Leaving ASK_DOWNLOAD for this stage is also what releases the wait at the end of
    // CoUpdateBundle.
    scene->setInitProgress(Progress::UPDATE_BUNDLE);
    if (BundleManager* bundles = BundleManager::Instance()) bundles->StartPredownload();
}

void SceneTitleBase::OnPlatformLogin(const std::string& platformID) {
    SceneTitleBase* scene = s_titleScene.get();
    if (!scene) {
        Debug::LogErrorFormat("SceneTitleBase.OnPlatformLogin({0}) - SceneTitleBase is not instantiated",
                              platformID);
        return;
    }
    // The stage changes before the hook runs, so a stage set inside PlatformLogin is not
    // overwritten here.
    scene->setInitProgress(Progress::RPY_PLATFORM_LOGIN);
    scene->PlatformLogin(platformID);
}

void SceneTitleBase::OnPlatformFailed(int reqCode, int errCode) {
    SceneTitleBase* scene = s_titleScene.get();
    if (!scene) {
        Debug::LogErrorFormat(
            "SceneTitleBase.OnPlatformFailed({0}, {1}) - SceneTitleBase is not instantiated", reqCode,
            errCode);
        return;
    }
    scene->PlatformFailed(reqCode, errCode);
}

void SceneTitleBase::setInitProgress(GAME_INIT_PROGRESS value) {
    // Setting the same stage twice raises one event; listeners run after the member has changed.
    if (m_initProgress == value) return;
    m_initProgress = value;
    onInitProgress(value);
}

void SceneTitleBase::StartInitialize() {
    // Stops a sequence still in progress, so a restart never leaves two of them changing the
    // stage.
    StopAllCoroutines();
    StartCoroutine(CoInitialize());
}

void SceneTitleBase::Awake() {
    if (s_titleScene) {
        Debug::LogError("SceneTitleBase.Wake() - another title scene is already exist");
        // The first title scene stays registered, and the static entry points keep reaching that
        // one.
        return;
    }
    s_titleScene = this;
}

void SceneTitleBase::OnDestroy() {
    if (s_titleScene.get() == this) s_titleScene = nullptr;
}

void SceneTitleBase::Start() {
    engine::DisplaySettings::setSleepTimeout(engine::DisplaySettings::NeverSleep);
    m_bLogoFinished = isWaitingLogo;
    // Both managers are cleared before the sequence begins, since CoUpdateBundle initialises them
    // again and waits on their state.
    BundleManager::ClearManager();
    AssetManager::ClearManager();
    // The table stage reads its table assets from the registry, which the framework core can't reach.
    TableAssetSource::Install(
        [](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
            auto* asset = AssetManager::LoadAsset<engine::TextAsset>(name);
            // An asset that does not load is reported as no value, which differs from a table with
            // zero bytes.
            if (!asset) return std::nullopt;
            return asset->bytes();
        },
        [](const std::string& name) { AssetManager::Unload(name); });
    StartInitialize();
}

bool SceneTitleBase::IsWifi() {
    return engine::Device::internetReachability() ==
           engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

engine::Routine SceneTitleBase::CoInitialize() {
    // Clears the error stage of an earlier run. Otherwise a restart after CHECK_BUILD_ERROR would
    // stop again at the check below, even if the build check set no stage this time.
    setInitProgress(Progress::NONE);
    co_yield CoCheckBuild();
    if (m_initProgress == Progress::CHECK_BUILD_ERROR) co_return;

    setInitProgress(Progress::UPDATE_BUNDLE);
    co_yield CoUpdateBundle();
    // An asset-index failure stops the sequence as a bundle failure does.
    if (m_initProgress == Progress::UPDATE_BUNDLE_ERROR || m_initProgress == Progress::ASSET_INFO_ERROR)
        co_return;

    setInitProgress(Progress::LOAD_TABLE);
    co_yield CoLoadTable();
    if (m_initProgress == Progress::LOAD_TABLE_ERROR) co_return;

    while (!m_bLogoFinished) co_yield nullptr;

    setInitProgress(Progress::REQ_PLATFORM_LOGIN);
    co_yield CoPlatformLogin();
    if (m_initProgress == Progress::PLATFORM_ERROR || m_initProgress == Progress::SERVER_INSPECTION_ERROR)
        co_return;

    // Two events follow each other without a frame between them, so FINISHED reaches listeners of
    // the event but not code that looks at the stage once per frame.
    setInitProgress(Progress::FINISHED);
    setInitProgress(Progress::START_LOGIN_PROGRESS);
    co_yield CoLoginProgress();
}

engine::Routine SceneTitleBase::CoUpdateBundle() {
    BundleManager::InitManager(doNotAskDownload);
    // Ends in one of two ways: the manager is initialised, or it is ready to predownload and needs
    // the go-ahead given below.
    while (!BundleManager::isInitialized() && !BundleManager::isReadyPredownload()) {
        if (BundleManager::isError()) {
            setInitProgress(Progress::UPDATE_BUNDLE_ERROR);
            co_return;
        }
        co_yield nullptr;
    }

    bool asked = false;
    if (!BundleManager::isInitialized()) {
        // On Wi-Fi the predownload starts unasked. On other connections the question waits for the
        // logo to finish, and the loop below then waits until StartPredownload has been called and
        // the manager is initialised.
        if (IsWifi()) {
            StartPredownload();
        } else {
            while (!m_bLogoFinished) co_yield nullptr;
            // Remembers the question, so the player is not asked a second time for the remaining
            // bundles.
            asked = true;
            setInitProgress(Progress::ASK_DOWNLOAD);
        }
        while (!BundleManager::isInitialized()) {
            if (BundleManager::isError()) {
                setInitProgress(Progress::UPDATE_BUNDLE_ERROR);
                co_return;
            }
            co_yield nullptr;
        }
    }

    // The asset index is started only once the bundle manager is initialised.
    AssetManager::InitManager();
    while (!AssetManager::isInitialized()) {
        if (AssetManager::isError()) {
            setInitProgress(Progress::ASSET_INFO_ERROR);
            co_return;
        }
        co_yield nullptr;
    }

    BundleManager* bundles = BundleManager::Instance();
    if (!bundles) co_return;
    // No question is needed if one was already answered or nothing is left to fetch: a
    // totalDownloadSize of 0 goes straight on, while 500 without an earlier question goes on to
    // the connection check.
    if (asked || bundles->totalDownloadSize <= 0) {
        bundles->DownloadAllBundles();
        co_return;
    }
    if (IsWifi()) {
        StartPredownload();
        bundles->DownloadAllBundles();
        co_return;
    }
    while (!m_bLogoFinished) co_yield nullptr;
    // The loop below ends on any other stage; StartPredownload provides one by setting
    // UPDATE_BUNDLE, and only then does the download begin.
    setInitProgress(Progress::ASK_DOWNLOAD);
    while (m_initProgress == Progress::ASK_DOWNLOAD) co_yield nullptr;
    bundles->DownloadAllBundles();
}

void SceneTitleBase::ResetState() {
    s_titleScene = nullptr;
    onInitProgress = nullptr;
}

}  // namespace Zendra
