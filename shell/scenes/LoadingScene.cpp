/*
 * Carries a scene change through an intermediate scene. A request stores its option in a static
 * and loads the loading scene, whose Start picks the option up and runs CoLoadingScene. That
 * routine waits for CoPreLoading to work through the static precache and preload lists, then
 * requests the target. The lists have to be filled before the loading scene starts, because Start
 * takes the progress maxima from their sizes.
 */
#include "shell/scenes/LoadingScene.h"

#include <algorithm>

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/device/MemoryControl.h"
#include "engine/io/Resources.h"
#include "engine/text/JsonRecord.h"
#include "shell/content/AssetManager.h"
#include "shell/content/AssetRequest.h"
#include "shell/content/MemoryScope.h"
#include "shell/content/ObjectPoolManager.h"
#include "shell/runtime/EngineManager.h"

namespace Zendra {

namespace {

struct LoadingSceneSettings {
    std::string sceneName;
    std::string bundleName;
};
JSON_FIELDS(LoadingSceneSettings, sceneName, bundleName)

LoadingSceneSettings ReadSettings() {
    // A missing file gives empty names without a log line; a file that does not parse gives empty
    // names and an error.
    auto text = engine::Resources::LoadText(LoadingScene::SETTINGS_FILE);
    if (!text) return {};
    std::string error;
    auto settings = engine::JsonRecord::FromJson<LoadingSceneSettings>(*text, &error);
    if (!settings) {
        Debug::LogErrorFormat("LoadingScene - settings '{0}' unreadable: {1}", LoadingScene::SETTINGS_FILE,
                              error);
        return {};
    }
    return *settings;
}

}  // namespace

std::string LoadingScene::loadingSceneName() {
    return ReadSettings().sceneName;
}

std::string LoadingScene::loadingSceneBundleName() {
    return ReadSettings().bundleName;
}

void LoadingScene::RequestSceneAsync(const std::string& sceneName, const std::string& bundleName,
                                     bool autoDestroy, EventEx::On<> onLoaded, EventEx::On<> onFailed) {
    // The file is read again on each request, so nothing is cached between scene changes.
    const LoadingSceneSettings settings = ReadSettings();
    RequestSceneAsync(std::make_shared<Option>(sceneName, bundleName, autoDestroy, std::move(onLoaded),
                                               std::move(onFailed)),
                      settings.sceneName, settings.bundleName);
}

void LoadingScene::RequestSceneAsync(std::shared_ptr<Option> option, const std::string& loadingSceneName,
                                     const std::string& loadingBundleName) {
    if (!option) return;
    // Stored before the load is requested, because the loading scene's Start reads it from here.
    s_loadingOption = option;
    // No loaded callback is passed: onLoaded belongs to the target scene and is handed over in
    // CoLoadingScene. A failure of this first load already counts as a failure of the whole
    // change.
    EngineManager::RequestSceneAsync(loadingSceneName, engine::LoadSceneMode::Single, loadingBundleName,
                                     nullptr, option->onFailed());
}

void LoadingScene::ExitLoadingScene() {
    LoadingScene* scene = s_loadingScene.get();
    // Unregistered before Destroy, so OnDestroy no longer finds this instance in the static.
    s_loadingScene = nullptr;
    if (!scene) return;
    if (engine::Engine* engine = engine::Engine::Current()) engine->Destroy(scene->entity());
}

void LoadingScene::AddPrecacheList(const std::string& szName, int iCount) {
    if (iCount < 1 || szName.empty()) return;
    for (PrecacheInfo& info : s_lstPrecacheObjects)
        if (info.Name() == szName) {
            // Repeated names add up in one entry: 3 and then 2 for the same pool ask for 5.
            info.IncreaseCount(iCount);
            return;
        }
    s_lstPrecacheObjects.emplace_back(szName, iCount);
}

void LoadingScene::ResetPrecacheCount() {
    // Keeps the larger demand as a floor and counts anew: after a count of 5 and a reset, adding 3
    // still gives Count() 5, while adding 7 gives 7.
    for (PrecacheInfo& info : s_lstPrecacheObjects) info.ResetCount();
}

void LoadingScene::AddPreloadList(const std::string& szName) {
    if (szName.empty()) return;
    // A name is listed once, so it is loaded and counted once.
    if (std::find(s_lstPreloadAssets.begin(), s_lstPreloadAssets.end(), szName) != s_lstPreloadAssets.end())
        return;
    s_lstPreloadAssets.push_back(szName);
}

void LoadingScene::ClearAllList() {
    s_lstPrecacheObjects.clear();
    s_lstPreloadAssets.clear();
    // With the maxima at 0, currentLoadingRate reads 1 from here on.
    maxPrecachingCount = maxPreloadingCount = currentPrecachingCount = currentPreloadingCount = 0;
}

float LoadingScene::currentLoadingRate() {
    const int max = maxTotalCount();
    if (max <= 0) return 1.0f;
    // Pools and assets weigh the same: with 2 pools and 3 assets, one finished item gives 0.2. The
    // cast keeps the division from truncating to 0.
    return static_cast<float>(currentTotalCount()) / static_cast<float>(max);
}

void LoadingScene::Awake() {
    // Removes a loading scene still registered from an earlier change before this one takes its
    // place.
    ExitLoadingScene();
    s_loadingScene = this;
}

void LoadingScene::OnDestroy() {
    // An older instance may be destroyed after a newer one has registered; the comparison keeps it
    // from clearing the newer entry.
    if (s_loadingScene.get() == this) s_loadingScene = nullptr;
}

void LoadingScene::Start() {
    s_isPreLoadingCompleted = false;
    maxPrecachingCount = static_cast<int>(s_lstPrecacheObjects.size());
    maxPreloadingCount = static_cast<int>(s_lstPreloadAssets.size());
    currentPrecachingCount = currentPreloadingCount = 0;
    if (!s_loadingOption) return;
    // Without auto-destroy the entity outlives the target's single-mode load and stays until
    // ExitLoadingScene is called, by a caller or by the next loading scene's Awake.
    if (!s_loadingOption->isAutoDestroy())
        if (engine::Engine* engine = engine::Engine::Current()) engine->DontDestroyOnLoad(entity());
    StartCoroutine(CoLoadingScene(s_loadingOption));
}

// The shared pointer is taken by value, so the option stays alive in the coroutine even if another
// request replaces s_loadingOption.
engine::Routine LoadingScene::CoLoadingScene(std::shared_ptr<Option> option) {
    ObjectPoolManager::PushAllInstaces();
    // The new scope opens before preloading and the previous one closes after it, so the two
    // overlap and assets needed by both need not be loaded twice.
    MemoryScope::BeginNextScope(option->sceneName());
    co_yield CoPreLoading();

    MemoryScope::EndPrevScope();
    engine::MemoryControl::UnloadUnusedAssets();
    // Set once preloading is done, before the target scene is requested.
    s_isPreLoadingCompleted = true;
    ClearAllList();
    // The load that brought this scene up may not have reported its end yet; a request now would be
    // refused as a second single-mode load.
    while (EngineManager::isSceneLoading()) co_yield nullptr;
    engine::RoutineHandle load =
        EngineManager::RequestSceneAsync(option->sceneName(), engine::LoadSceneMode::Single,
                                         option->sceneBundle(), option->onLoaded(), option->onFailed());
    engine::Engine* engine = engine::Engine::Current();
    // An empty handle means there is no load to wait for, so one frame passes and the cleanup
    // below still runs.
    if (!load || !engine) {
        co_yield nullptr;
    } else {
        while (engine->routines().IsRunning(load)) co_yield nullptr;
    }
    engine::MemoryControl::UnloadUnusedAssets();
    engine::MemoryControl::CollectGarbage();
}

engine::Routine LoadingScene::CoPreLoading() {
    // Copies: a pool's growth or an asset's load may add to the lists.
    const std::vector<PrecacheInfo> pools = s_lstPrecacheObjects;
    // With no pools listed, the manager is not even asked for. The Ref is read again for each pool
    // because the manager may be destroyed while this routine is suspended.
    engine::Ref<ObjectPoolManager> manager(pools.empty() ? nullptr : ObjectPoolManager::Instance());
    for (const PrecacheInfo& info : pools) {
        if (ObjectPoolManager* alive = manager.get())
            co_yield alive->CoAdjustPoolSize(info.Name(), info.Count());
        // Counted even when the manager is gone, so progress still reaches its maximum.
        ++currentPrecachingCount;
    }
    s_lstPrecacheObjects.clear();

    const std::vector<std::string> assets = s_lstPreloadAssets;
    for (const std::string& name : assets) {
        auto request = AssetManager::LoadAssetAsync<engine::Object>(name);
        while (request && !request->isDone()) co_yield nullptr;
        // Reading the asset marks it used: one the previous scope had loaded is then kept, not unloaded
        // with that scope.
        if (request) request->asset();
        // An asset without a request counts too, so a failed load does not hold progress back.
        ++currentPreloadingCount;
        // Gives up a frame even if the load finished at once, so progress can be seen moving
        // between assets.
        co_yield nullptr;
    }
    s_lstPreloadAssets.clear();
}

void LoadingScene::ResetState() {
    s_loadingOption.reset();
    s_loadingScene = nullptr;
    s_isPreLoadingCompleted = false;
    ClearAllList();
}

}  // namespace Zendra
