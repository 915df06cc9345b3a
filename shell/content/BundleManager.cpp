/*
 * Brings the asset bundles into a loadable state and keeps the static status, error and URL that
 * bundle requests depend on. OnAwake() loads the settings and fixes the download URL; after it,
 * CoInitialize() fetches the manifest, then the bundle descriptions, and then loads the preload
 * bundles. A step reports failure through SetError(), and CoInitialize() tests for ERROR before
 * going on. Update() advances the managed bundles and, once the start is over, the pending
 * requests. Clear() stops the routines and returns the manager to status NONE.
 */
#include "shell/content/BundleManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/log/DebugEmpty.h"
#include "core/numbers/LongExtensions.h"
#include "engine/Application.h"
#include "engine/content/ContentName.h"
#include "engine/content/TextAsset.h"
#include "engine/net/WebRequest.h"
#include "shell/content/AsyncBundleRequest.h"
#include "shell/content/ManagedBundle.h"

namespace Zendra {

// Without a set the answer is false: a list file that lacks the streamingBundleList array leaves
// it unset.
bool BundleManager::BundleListInfo::IsStreamingBundle(const std::string& bundleName) const {
    return streamingBundleList && streamingBundleList->count(bundleName) != 0;
}

bool BundleManager::BundleInfo::PostLoadProcess(std::map<std::string, BundleInfo>* dictionary) {
    if (!dictionary) return false;
    for (auto& [key, info] : *dictionary) info.name = key;
    return true;
}

namespace {

// The parser that builds a JSON document, noting the members of the top-level object in the text's order
// (each name once).
class TopLevelKeys : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    explicit TopLevelKeys(nlohmann::json& root) : json_sax_dom_parser(root, false) {}

    bool start_object(std::size_t elements) {
        ++m_depth;
        return json_sax_dom_parser::start_object(elements);
    }
    bool end_object() {
        --m_depth;
        return json_sax_dom_parser::end_object();
    }
    bool key(std::string& name) {
        // In {"a":{"size":5},"b":{}} the depth is 1 at "a" and "b" but 2 at "size", so the order
        // becomes a, b. The set keeps a repeated name at its first place.
        if (m_depth == 1 && m_seen.insert(name).second) order.push_back(name);
        return json_sax_dom_parser::key(name);
    }

    std::vector<std::string> order;

private:
    int m_depth = 0;
    std::unordered_set<std::string> m_seen;
};

}  // namespace

// Gives the entries in file order, or nullopt with `error` filled when the text is no JSON object
// or a size is unusable. Members whose value is no object are skipped, and a preload or crc of the
// wrong type leaves that field at its default.
std::optional<std::vector<BundleManager::BundleInfo>> BundleManager::BundleInfo::Read(
    const std::string& text, std::int64_t maxBundleBytes, std::string& error) {
    // Read in the file's order, for the preload list follows it. An order-keeping JSON object looks each
    // member up linearly (and so does the parser's callback form), which is quadratic for thousands of
    // bundles: the plain object is read and the order taken while parsing.
    nlohmann::json json;
    TopLevelKeys keys(json);
    // Exceptions are off, so a syntax error comes back as false; the half-built document is then
    // replaced by a discarded value, which the object test below rejects.
    if (!nlohmann::json::sax_parse(text, &keys, nlohmann::json::input_format_t::json, false) ||
        keys.is_errored())
        json = nlohmann::json(nlohmann::json::value_t::discarded);
    const std::vector<std::string>& order = keys.order;
    if (!json.is_object()) {
        error = json.is_discarded() ? "no valid JSON" : "no JSON object";
        return std::nullopt;
    }
    std::vector<BundleInfo> infos;
    infos.reserve(json.size());
    for (const std::string& name : order) {
        // For a repeated name the parser keeps the last value, so the entry has the first position
        // and the last content.
        const nlohmann::json& value = json.at(name);
        if (!value.is_object()) continue;
        BundleInfo info;
        info.name = name;
        if (value.contains("preload") && value["preload"].is_boolean())
            info.preload = value["preload"].get<bool>();
        const auto size = value.find("size");
        if (size != value.end()) {
            const bool whole =
                size->is_number_unsigned() || (size->is_number_integer() && size->get<std::int64_t>() >= 0);
            // `whole` is tested first because get() on a string would throw. A negative cap counts
            // as 0; cast straight to unsigned it would become a huge limit. With a cap of 1000, a
            // size of 1000 passes, while 1001, -1 or 5.0 fails the whole read.
            if (!whole || size->get<std::uint64_t>() >
                              static_cast<std::uint64_t>(std::max<std::int64_t>(0, maxBundleBytes))) {
                error = "the size " + size->dump() + " of '" + name +
                        "' is no byte count up to the bundle cap of " + std::to_string(maxBundleBytes);
                return std::nullopt;
            }
            info.size = static_cast<std::int64_t>(size->get<std::uint64_t>());
        }
        if (value.contains("crc") && value["crc"].is_number_unsigned() &&
            value["crc"].get<std::uint64_t>() <= UINT32_MAX)
            info.crc = static_cast<std::uint32_t>(value["crc"].get<std::uint64_t>());
        infos.push_back(std::move(info));
    }
    return infos;
}

void BundleManager::InitManager(bool autoPredownload) {
    // Stored first, since Initialize() copies it into m_bStartPredownload. On a manager that has
    // already left NONE the new value is not copied.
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

// The loading routines return no result, so the status set here is how a nested one tells
// CoInitialize() to stop.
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
    // Streaming assets win over a custom URL, and that wins over the configured base. The custom
    // URL is taken as it is, without the platform folder that the other two get.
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
    // Must come first: a suspended CoPredownload() that resumed after this would dereference the
    // emptied listPreloadRequests.
    StopAllCoroutines();
    m_bundleManifest.reset();
    if (m_bundleListInfo) m_bundleListInfo->Clear();
    m_bundleListInfo.reset();
    m_listPreloadBundles.reset();
    m_listDependCheckedBundles.clear();
    m_preloadBundleNames.clear();
    m_bundleInfos.clear();
    listPreloadRequests.reset();
    m_bStartPredownload = false;
    ResetState();
}

// Fetches the list, manifest and description files, so the body is capped by maxDescriptionBytes
// and not by the bundle cap. With a configured timeout of 0 or less, none is set here.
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
    // With nothing to preload the start ends here, without waiting for m_bStartPredownload.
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
        // An empty list file is accepted and leaves m_bundleListInfo null, which
        // CoLoadBundleInfo() reads as no streaming bundles.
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
                    if (name.is_string()) info->streamingBundleList->insert(name.get<std::string>());
            }
            m_bundleListInfo = std::move(info);
        }
    } else {
        m_bundleListInfo = std::make_unique<StreamingOnlyBundleListInfo>();
    }

    // The manifest sits in a bundle whose file is named like the platform folder, such as
    // "Android".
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
    // A missing entry, an entry that is no text asset and a text that FromJson() refuses all end
    // here.
    if (!manifest) {
        SetError("failed load manifest - " + manifestUrl);
        co_return;
    }
    m_bundleManifest = std::make_unique<engine::BundleManifest>(std::move(*manifest));
    // Raw pointers are passed, so both objects stay owned by this manager. The list info can be
    // null here.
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
    std::string error;
    std::optional<std::vector<BundleInfo>> infos =
        BundleInfo::Read(download->text(), m_settings.maxBundleBytes, error);
    if (!infos) {
        SetError("failed download bundleInfo - " + url + " : " + error);
        co_return;
    }
    totalDownloadSize = 0;
    m_listPreloadBundles.emplace();
    m_preloadBundleNames.clear();
    m_listDependCheckedBundles.clear();
    m_bundleInfos.clear();
    // The first pass fills m_bundleInfos and adds up what is still to be fetched. Cached bundles
    // are marked complete, and streaming ones are left out of the sum. With a cached bundle of 100
    // bytes and two others of 50 and 30, totalDownloadSize is 80. A name without a managed bundle
    // is skipped.
    for (BundleInfo& info : *infos) {
        auto record = ManagedBundle::GetManagedBundle(info.name);
        if (!record) continue;
        // A size the description gives bounds the download.
        if (info.size > 0) record->setExpectedSize(static_cast<std::uint64_t>(info.size));
        if (!m_bundleListInfo || !m_bundleListInfo->IsStreamingBundle(info.name)) {
            if (record->IsVersionCached())
                record->setLoadComplete(true);
            else
                totalDownloadSize = LongExtensions::SafeAdd(totalDownloadSize, info.size);
        }
        if (info.preload) AddPreloadBundle(info.name);
        const std::string name = info.name;
        m_bundleInfos[name] = std::move(info);
    }
    totalPreloadSize = 0;
    std::vector<std::string> kept;
    kept.reserve(m_listPreloadBundles->size());
    // The second pass needs m_bundleInfos to be full, since a dependency may be described after
    // the bundle that needs it, or not at all. Cached bundles drop out; streaming ones stay in the
    // list but add nothing to totalPreloadSize.
    for (std::string& name : *m_listPreloadBundles) {
        auto record = ManagedBundle::GetManagedBundle(name);
        if (!record) continue;
        if (record->IsVersionCached()) {
            record->setLoadComplete(true);
            continue;
        }
        if (!m_bundleListInfo || !m_bundleListInfo->IsStreamingBundle(name)) {
            auto info = m_bundleInfos.find(name);
            if (info == m_bundleInfos.end())
                Debug::LogErrorFormat("Can't find '{0}' bundle. wrong bundle info.", name);
            else
                totalPreloadSize = LongExtensions::SafeAdd(totalPreloadSize, info->second.size);
        }
        kept.push_back(std::move(name));
    }
    *m_listPreloadBundles = std::move(kept);
    m_preloadBundleNames = {m_listPreloadBundles->begin(), m_listPreloadBundles->end()};
}

// Appends the bundle after its dependencies. If A needs B and C, and B needs C, the list gets C,
// B, A.
void BundleManager::AddPreloadBundle(const std::string& name) {
    // Dependencies first, depth first, without recursion: a chain of thousands of bundles must not
    // exhaust the stack.
    struct Visit {
        std::string name;
        std::vector<std::string> dependencies;
        std::size_t next = 0;
    };
    // The set holds over all calls for one description, so a shared dependency is added once.
    // Names are marked when pushed, not when finished, so a cycle such as A to B to A ends.
    if (!m_listDependCheckedBundles.insert(name).second) return;
    auto dependenciesOf = [this](const std::string& bundle) {
        return m_bundleManifest ? m_bundleManifest->GetDirectDependencies(bundle)
                                : std::vector<std::string>{};
    };
    std::vector<Visit> stack;
    stack.push_back({name, dependenciesOf(name)});
    while (!stack.empty()) {
        Visit& top = stack.back();
        if (top.next < top.dependencies.size()) {
            // Copied out because the push_back below may move the stack's storage and leave `top`
            // dangling; nothing may use `top` after it in this round.
            std::string dependency = top.dependencies[top.next++];
            if (m_listDependCheckedBundles.insert(dependency).second) {
                // Looked up before the name is moved: inside the braces the move would come first
                // and the lookup would get a moved-from name.
                std::vector<std::string> dependencies = dependenciesOf(dependency);
                stack.push_back({std::move(dependency), std::move(dependencies)});
            }
            continue;
        }
        if (m_preloadBundleNames.insert(top.name).second) m_listPreloadBundles->push_back(top.name);
        stack.pop_back();
    }
}

// Loads the preload list in dependency order, with at most `capacity` requests open.
// curPreloadCount counts requests started, not finished.
engine::Routine BundleManager::CoPredownload() {
    curPreloadCount = 0;
    maxPreloadCount = static_cast<int>(m_listPreloadBundles->size());
    listPreloadRequests.emplace();
    const int capacity = m_settings.capacity();
    const std::vector<std::string> names = *m_listPreloadBundles;
    for (const std::string& name : names) {
        listPreloadRequests->push_back(LoadBundleAsync(name));
        ++curPreloadCount;
        // With a capacity of 4 the fourth request fills the list, and the fifth starts once one
        // has finished. The capacity must be at least 1, for a size is never below 0 and the loop
        // would not end.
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
    // Gives back the reference each request took, once all of them are done; a finished request
    // leaves the list without returning it.
    for (const std::string& name : names) UnloadBundle(name, 1);
}

// The predownload advances its requests here because Update() does not pump the pending list while
// the status is PREDOWNLOADING. The first failure ends the pass and puts the manager in error.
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
            // The index stays, as the erase moves the next request into this place. From waiting,
            // done, waiting, the second is removed and the third is looked at next, at index 1.
            requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace Zendra
