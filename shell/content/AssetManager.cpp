/*
 * Starts the named-asset registry and answers requests for assets by name. Initialize() runs
 * CoInitialize(), which waits for the index bundle, reads its text asset and hands the text to
 * ManagedAssetFromBundle::LoadFromJson(). The static status and error text are what the asset
 * requests look at to decide whether to advance, wait or fail. Update() pumps the managed assets
 * first and then, once the index is read or has failed, the pending requests.
 */
#include "shell/content/AssetManager.h"

#include "core/log/DebugEmpty.h"
#include "engine/content/AssetLoad.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TextAsset.h"
#include "shell/content/AsyncBundleRequest.h"
#include "shell/content/ManagedAssetFromBundle.h"
#include "shell/content/ManagedAssetFromResource.h"

namespace Zendra {

void AssetManager::InitManager() {
    if (AssetManager* manager = Instance()) manager->Initialize();
}

void AssetManager::ClearManager() {
    if (IsInstantiated()) Instance()->Clear();
}

void AssetManager::Initialize() {
    // Start() and InitManager() both lead here, so a second call must do nothing. After ERROR
    // there is no retry until Clear() or ResetState() puts the status back to NONE.
    if (m_currentStatus != STATUS::NONE) return;
    m_currentStatus = STATUS::INITIALIZE_STARTED;
    StartCoroutine(CoInitialize());
}

const char* AssetManager::StatusName(STATUS status) {
    switch (status) {
        case STATUS::NONE:
            return "NONE";
        case STATUS::INITIALIZE_STARTED:
            return "INITIALIZE_STARTED";
        case STATUS::DOWNLOAD_ASSET_INFO:
            return "DOWNLOAD_ASSET_INFO";
        case STATUS::LOAD_ASSET_INFO:
            return "LOAD_ASSET_INFO";
        case STATUS::INITIALIZED:
            return "INITIALIZED";
        case STATUS::ERROR:
            return "ERROR";
    }
    return "";
}

engine::Routine AssetManager::CoInitialize() {
    s_downloadingAssetInfoProgress = 0.0f;
    m_currentStatus = STATUS::DOWNLOAD_ASSET_INFO;
    auto request = BundleManager::LoadBundleAsync(BUNDLE_NAME);
    // While the bundle manager is still starting, this request waits in its pending list, so the
    // loop also covers that manager's own start.
    while (!request->isDone()) {
        s_downloadingAssetInfoProgress = request->progress();
        co_yield nullptr;
    }
    auto bundle = request->assetBundle();
    // Both are tested because assetBundle() does not look at the request's error, which may come
    // from a dependency.
    if (!bundle || !request->error().empty()) {
        m_error = request->error();
        m_currentStatus = STATUS::ERROR;
        // A request that reached its bundle took references; a failed one keeps none.
        if (request->managedBundle()) BundleManager::UnloadBundle(BUNDLE_NAME, 1);
        co_return;
    }
    s_downloadingAssetInfoProgress = 1.0f;
    m_currentStatus = STATUS::LOAD_ASSET_INFO;
    auto load = engine::AssetLoad::FromBundle(*bundle, FILE_NAME);
    while (!load->isDone()) {
        load->Step();
        co_yield nullptr;
    }
    auto asset = load->Take();
    // The index is read: its bundle's references go back, so the bundle is not kept loaded for nothing.
    BundleManager::UnloadBundle(BUNDLE_NAME, 1);
    auto* text = dynamic_cast<engine::TextAsset*>(asset.get());
    if (!text) {
        m_currentStatus = STATUS::ERROR;
        co_return;
    }
    ManagedAssetFromBundle::LoadFromJson(text->text());
    m_currentStatus = STATUS::INITIALIZED;
}

void AssetManager::Update() {
    ManagedAsset::UpdateManagedAssets();
    // Requests made earlier stay pending until then. After ERROR the pump still runs, so that they
    // end with the manager's error instead of waiting for good.
    if (m_currentStatus == STATUS::INITIALIZED || m_currentStatus == STATUS::ERROR)
        AsyncAssetRequest::UpdateRequests();
}

void AssetManager::Clear() {
    // The routine is stopped before the reset; otherwise CoInitialize() could go on and overwrite
    // status NONE.
    StopAllCoroutines();
    ResetState();
}

void AssetManager::ResetState() {
    m_currentStatus = STATUS::NONE;
    m_error.clear();
    ManagedAsset::ClearManagedAssets();
    AsyncAssetRequest::ClearRequests();
}

engine::Object* AssetManager::LoadAsset(const std::string& name, const AssetType& type) {
    if (name.empty()) return nullptr;
    auto entry = ManagedAsset::GetManagedAsset(name);
    if (!entry) {
        Debug::LogErrorFormat(
            "AssetManager.LoadAsset<{0}>( <color=#ff0000ff>'{1}'</color> ) - failed. not exist is asset!",
            type.name, name);
        return nullptr;
    }
    return entry->Load(type);
}

engine::Entity* AssetManager::CreateInstance(const std::string& name, engine::Entity* parent) {
    auto* asset = LoadAsset<engine::TemplateAsset>(name);
    return asset ? asset->Instantiate(parent) : nullptr;
}

void AssetManager::Unload(const std::string& name) {
    auto entry = ManagedAsset::GetManagedAsset(name);
    if (!entry) {
        Debug::LogErrorFormat(
            "AssetManager.Unload( <color=#ff0000ff>'{0}'</color> ) - failed. not exist is asset!", name);
        return;
    }
    entry->Unload();
}

}  // namespace Zendra
