#include "shell/content/BundleManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/log/DebugEmpty.h"
#include "engine/Application.h"
#include "engine/content/ContentName.h"
#include "engine/content/TextAsset.h"
#include "engine/net/WebRequest.h"
#include "shell/content/AsyncBundleRequest.h"
#include "shell/content/ManagedBundle.h"

namespace Zendra {

bool BundleManager::BundleListInfo::IsStreamingBundle(const std::string& bundleName) const {
    return streamingBundleList && std::find(streamingBundleList->begin(), streamingBundleList->end(),
                                            bundleName) != streamingBundleList->end();
}

bool BundleManager::BundleInfo::PostLoadProcess(std::map<std::string, BundleInfo>* dictionary) {
    if (!dictionary) return false;
    for (auto& [key, info] : *dictionary) info.name = key;
    return true;
}

void BundleManager::InitManager(bool autoPredownload) {
    s_autoPredownload = autoPredownload;
    if (BundleManager* manager = Instance()) manager->Initialize();
}

void BundleManager::ClearManager() {
    if (IsInstantiated()) Instance()->Clear();
}

void BundleManager::Initialize() {
    if (s_currentStatus != STATUS::NONE) return;
    s_currentStatus = STATUS::INITIALIZE_STARTED;
    m_bStartPredownload = s_autoPredownload;
    StartCoroutine(CoInitialize());
}

void BundleManager::DownloadAllBundles() {
    StartCoroutine(ManagedBundle::CoDownloadAllAsync(m_settings.capacity()));
}

std::shared_ptr<AsyncBundleRequest> BundleManager::LoadBundleAsync(const std::string& bundleName) {
    return AsyncBundleRequest::Create(bundleName);
}

std::shared_ptr<engine::AssetBundle> BundleManager::LoadBundle(const std::string& bundleName) {
    auto record = ManagedBundle::LoadBundle(bundleName);
    return record ? record->assetBundle() : nullptr;
}

void BundleManager::UnloadBundle(const std::string& bundleName, int counter) {
    ManagedBundle::UnloadBundle(bundleName, counter);
}

std::string BundleManager::GetDownloadUrl(const std::string& fileName) {
    return CombineUrl(s_downloadPlatformUrl, engine::ContentName::EncodeForUrl(fileName));
}

std::string BundleManager::streamingAssetsPath() {
    return "file://" + engine::Application::dataPath() + "/StreamingAssets";
}

std::string BundleManager::GetStreamingUrl(const std::string& fileName, PLATFROM platform) {
    return streamingAssetsPath() + "/Zendra/AssetBundles/" + PlatformName(platform) + "/" +
           engine::ContentName::EncodeForUrl(fileName);
}

const char* BundleManager::PlatformName(PLATFROM platform) {
    switch (platform) {
        case PLATFROM::Standalones:
            return "Standalones";
        case PLATFROM::WebGL:
            return "WebGL";
        case PLATFROM::Android:
            return "Android";
        case PLATFROM::iOS:
            return "iOS";
        case PLATFROM::NONE:
            break;
    }
    return "NONE";
}

BundleManager::PLATFROM BundleManager::GetRuntimePlatform() {
#if defined(__ANDROID__)
    return PLATFROM::Android;
#elif defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
    return PLATFROM::iOS;
#elif defined(__EMSCRIPTEN__)
    Debug::LogError("BundleManager.GetRuntimePlatform - Not supported platform! = WebGLPlayer");
    return PLATFROM::NONE;
#else
    // Every desktop player, this one included, reads the desktop bundles.
    return PLATFROM::Standalones;
#endif
}

void BundleManager::SetError(const std::string& errorMsg) {
    s_error = errorMsg;
    s_currentStatus = STATUS::ERROR;
}

void BundleManager::ResetState() {
    s_currentStatus = STATUS::NONE;
    s_error.clear();
    AsyncBundleRequest::ClearRequests();
    ManagedBundle::ClearBundles();
}

void BundleManager::OnAwake() {
    m_settings = BundleSettings::Load();
    ManagedBundle::Configure(engine::BundleCache(), m_settings.maxBundleBytes, m_settings.downloadTimeout);
    m_currentPlatform = GetRuntimePlatform();
    const std::string folder = PlatformName(m_currentPlatform);
    if (m_settings.loadFromStreamingAssets)
        s_downloadPlatformUrl = streamingAssetsPath() + "/Zendra/AssetBundles/" + folder;
    else if (!s_customDownloadUrl.empty())
        s_downloadPlatformUrl = s_customDownloadUrl;
    else
        s_downloadPlatformUrl = m_settings.downloadBaseUrl + "/" + folder;
}

void BundleManager::OnQuit() {
    Clear();
}

void BundleManager::Update() {
    ManagedBundle::UpdateBundles();
    if (s_currentStatus == STATUS::INITIALIZED || s_currentStatus == STATUS::ERROR)
        AsyncBundleRequest::UpdateRequests();
}

void BundleManager::Clear() {
    StopAllCoroutines();
    m_bundleManifest.reset();
    if (m_bundleListInfo) m_bundleListInfo->Clear();
    m_bundleListInfo.reset();
    m_listPreloadBundles.reset();
    m_listDependCheckedBundles.clear();
    m_bundleInfos.clear();
    listPreloadRequests.reset();
    m_bStartPredownload = false;
    ResetState();
}

std::shared_ptr<engine::WebRequest> BundleManager::Download(const std::string& url) const {
    auto request = engine::WebRequest::Get(url);
    request->SetMaxBodyBytes(static_cast<std::size_t>(m_settings.maxDescriptionBytes));
    if (m_settings.downloadTimeout > 0) request->SetTimeout(m_settings.downloadTimeout);
    return request->Send();
}

engine::Routine BundleManager::CoInitialize() {
    // A cache folder that cannot be made still lets bundles download; they are fetched again next run.
    if (!ManagedBundle::cache().ready())
        Debug::LogWarningFormat("BundleManager - no bundle cache at '{0}'",
                                ManagedBundle::cache().folder().string());
    s_currentStatus = STATUS::LOADING_MANIFEST;
    co_yield CoLoadBundleManifest();
    if (s_currentStatus == STATUS::ERROR) co_return;
    co_yield CoLoadBundleInfo();
    if (s_currentStatus == STATUS::ERROR) co_return;
    if (m_listPreloadBundles && !m_listPreloadBundles->empty()) {
        s_currentStatus = STATUS::LOADED_BUNDLEINFO;
    } else {
        s_currentStatus = STATUS::INITIALIZED;
        co_return;
    }
    while (!m_bStartPredownload) co_yield nullptr;
    s_currentStatus = STATUS::PREDOWNLOADING;
    co_yield CoPredownload();
    if (s_currentStatus != STATUS::ERROR) s_currentStatus = STATUS::INITIALIZED;
}

engine::Routine BundleManager::CoLoadBundleManifest() {
    Debug::LogFormat("BundleManager.CoLoadBundleManifest()  : m_settings.loadFromStreamingAssets = {0}",
                     m_settings.loadFromStreamingAssets);
    if (!m_settings.loadFromStreamingAssets) {
        auto list = Download(GetDownloadUrl(BUNDLE_LIST_INFO_FILE));
        co_yield list;
        if (list->result() != engine::WebRequest::Result::Success) {
            SetError(list->error());
            co_return;
        }
        const std::string text = list->text();
        if (!text.empty()) {
            auto info = std::make_unique<BundleListInfo>();
            const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
            if (!json.is_object()) {
                SetError("failed read bundleListInfo - " + GetDownloadUrl(BUNDLE_LIST_INFO_FILE));
                co_return;
            }
            auto names = json.find("streamingBundleList");
            if (names != json.end() && names->is_array()) {
                info->streamingBundleList.emplace();
                for (const auto& name : *names)
                    if (name.is_string()) info->streamingBundleList->push_back(name.get<std::string>());
            }
            m_bundleListInfo = std::move(info);
        }
    } else {
        m_bundleListInfo = std::make_unique<StreamingOnlyBundleListInfo>();
    }

    const std::string manifestUrl = GetDownloadUrl(PlatformName(m_currentPlatform));
    auto download = Download(manifestUrl);
    co_yield download;
    if (download->result() != engine::WebRequest::Result::Success) {
        SetError(download->error());
        co_return;
    }
    std::string error;
    auto bundle = engine::AssetBundle::FromBytes(PlatformName(m_currentPlatform), download->data(), error);
    if (!bundle) {
        SetError("failed download manifest - " + manifestUrl);
        co_return;
    }
    auto asset = bundle->LoadAsset(engine::BundleManifest::ENTRY_NAME);
    auto* text = dynamic_cast<engine::TextAsset*>(asset.get());
    auto manifest = text ? engine::BundleManifest::FromJson(text->text()) : std::nullopt;
    if (!manifest) {
        SetError("failed load manifest - " + manifestUrl);
        co_return;
    }
    m_bundleManifest = std::make_unique<engine::BundleManifest>(std::move(*manifest));
    if (!ManagedBundle::Init(m_bundleManifest.get(), m_bundleListInfo.get()))
        SetError("failed init manifest - " + manifestUrl);
}

engine::Routine BundleManager::CoLoadBundleInfo() {
    const std::string url = GetDownloadUrl(BUNDLE_INFO_FILE);
    auto download = Download(url);
    co_yield download;
    if (download->result() != engine::WebRequest::Result::Success) {
        SetError(download->error());
        co_return;
    }
    // Read in the file's order: the preload list follows it.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(download->text(), nullptr, false);
    if (!json.is_object()) {
        SetError("failed download bundleInfo - " + url);
        co_return;
    }
    totalDownloadSize = 0;
    m_listPreloadBundles.emplace();
    m_listDependCheckedBundles.clear();
    m_bundleInfos.clear();
    for (const auto& [name, value] : json.items()) {
        if (!value.is_object()) continue;
        auto record = ManagedBundle::GetManagedBundle(name);
        if (!record) continue;
        BundleInfo info;
        info.name = name;
        if (value.contains("preload") && value["preload"].is_boolean())
            info.preload = value["preload"].get<bool>();
        if (value.contains("size") && value["size"].is_number_integer())
            info.size = value["size"].get<std::int64_t>();
        if (value.contains("crc") && value["crc"].is_number_unsigned())
            info.crc = value["crc"].get<std::uint32_t>();
        // A size the description gives bounds the download; nonsense sizes are ignored.
        if (info.size > 0) record->setExpectedSize(static_cast<std::uint64_t>(info.size));
        m_bundleInfos[name] = info;
        if (!m_bundleListInfo || !m_bundleListInfo->IsStreamingBundle(name)) {
            if (record->IsVersionCached())
                record->setLoadComplete(true);
            else
                totalDownloadSize += std::max<std::int64_t>(0, info.size);
        }
        if (info.preload) RecursiveAddPreloadBundle(name);
    }
    totalPreloadSize = 0;
    std::vector<std::string>& list = *m_listPreloadBundles;
    std::size_t i = 0;
    while (i < list.size()) {
        auto record = ManagedBundle::GetManagedBundle(list[i]);
        if (!record) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (record->IsVersionCached()) {
            record->setLoadComplete(true);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!m_bundleListInfo || !m_bundleListInfo->IsStreamingBundle(list[i])) {
            auto info = m_bundleInfos.find(list[i]);
            if (info == m_bundleInfos.end())
                Debug::LogErrorFormat("Can't find '{0}' bundle. wrong bundle info.", list[i]);
            else
                totalPreloadSize += std::max<std::int64_t>(0, info->second.size);
        }
        ++i;
    }
}

void BundleManager::RecursiveAddPreloadBundle(const std::string& name) {
    if (std::find(m_listDependCheckedBundles.begin(), m_listDependCheckedBundles.end(), name) !=
        m_listDependCheckedBundles.end())
        return;
    m_listDependCheckedBundles.push_back(name);
    if (m_bundleManifest)
        for (const std::string& dependency : m_bundleManifest->GetDirectDependencies(name))
            RecursiveAddPreloadBundle(dependency);
    if (std::find(m_listPreloadBundles->begin(), m_listPreloadBundles->end(), name) ==
        m_listPreloadBundles->end())
        m_listPreloadBundles->push_back(name);
}

engine::Routine BundleManager::CoPredownload() {
    curPreloadCount = 0;
    maxPreloadCount = static_cast<int>(m_listPreloadBundles->size());
    listPreloadRequests.emplace();
    const int capacity = m_settings.capacity();
    const std::vector<std::string> names = *m_listPreloadBundles;
    for (const std::string& name : names) {
        listPreloadRequests->push_back(LoadBundleAsync(name));
        ++curPreloadCount;
        while (static_cast<int>(listPreloadRequests->size()) >= capacity) {
            UpdatePreloadRequests();
            if (s_currentStatus == STATUS::ERROR) co_return;
            co_yield nullptr;
        }
    }
    while (!listPreloadRequests->empty()) {
        UpdatePreloadRequests();
        if (s_currentStatus == STATUS::ERROR) co_return;
        co_yield nullptr;
    }
    listPreloadRequests.reset();
    for (const std::string& name : names) UnloadBundle(name, 1);
}

void BundleManager::UpdatePreloadRequests() {
    auto& requests = *listPreloadRequests;
    std::size_t i = 0;
    while (i < requests.size()) {
        requests[i]->Update();
        if (!requests[i]->isDone()) {
            ++i;
        } else if (!requests[i]->error().empty()) {
            SetError(requests[i]->error());
            return;
        } else {
            requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace Zendra
