/*
 * Keeps one record per manifest bundle and loads it while anyone holds a reference.
 * LoadBundleAsync and UnloadBundle move the counts of a bundle and its dependencies together; a
 * count leaving 0 starts a download, and one falling back to 0 stops it and drops the bundle.
 * Running downloads are listed in s_listLoadingBundle and finish only when UpdateBundles polls
 * them. Init must have filled the registry before names can be found, and Configure affects only
 * downloads started after it.
 */
#include "shell/content/ManagedBundle.h"

#include <algorithm>

#include "core/log/DebugEmpty.h"

namespace Zendra {

using ManagedBundle = BundleManager::ManagedBundle;

ManagedBundle::~ManagedBundle() {
    // The loading list holds plain pointers, so a record has to leave it before it goes away.
    StopDownload();
}

void ManagedBundle::Configure(engine::BundleCache cache, std::int64_t maxBundleBytes, double timeout) {
    s_cache = std::move(cache);
    s_maxBundleBytes = maxBundleBytes;
    s_timeout = timeout;
}

bool ManagedBundle::Init(const engine::BundleManifest* manifest, const IBundleListInfo* list) {
    ClearBundles();
    if (!manifest) return false;
    const PLATFROM platform = GetRuntimePlatform();
    for (const std::string& name : manifest->GetAllAssetBundles()) {
        // Without a list, each bundle gets its download address.
        const std::string url =
            list && list->IsStreamingBundle(name) ? GetStreamingUrl(name, platform) : GetDownloadUrl(name);
        auto record = std::make_shared<ManagedBundle>(name, manifest->GetAssetBundleHash(name), url);
        s_listManagedBundle.push_back(record);
        s_dictManagedBundle[name] = record;
    }
    // A second pass, because a bundle may depend on one that the manifest names later; by now each
    // record can be found.
    for (const auto& record : s_listManagedBundle)
        if (!record->SetDependencies(manifest->GetAllDependencies(record->m_bundleName))) return false;
    return true;
}

bool ManagedBundle::SetDependencies(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        auto dependency = GetManagedBundle(name);
        // A bundle listed as its own dependency would take references on itself without end.
        if (!dependency || dependency.get() == this) {
            Debug::LogErrorFormat("SetDependencies of '{0}' is failed. '{1}' is not exist", m_bundleName,
                                  name);
            return false;
        }
        m_listDependencies.push_back(std::move(dependency));
    }
    return true;
}

std::shared_ptr<ManagedBundle> ManagedBundle::GetManagedBundle(const std::string& name) {
    auto it = s_dictManagedBundle.find(name);
    return it == s_dictManagedBundle.end() ? nullptr : it->second;
}

std::shared_ptr<ManagedBundle> ManagedBundle::LoadBundleAsync(const std::string& name) {
    auto record = GetManagedBundle(name);
    if (!record) {
        Debug::LogErrorFormat("LoadBundleAsync() is failed. '{0}' is not exist bundle.", name);
        return nullptr;
    }
    // The dependency list already includes the indirect ones, so one level is enough. If A needs B
    // and C, loading A adds one reference to each of the three, and those that stood at 0 start
    // loading.
    for (const auto& dependency : record->m_listDependencies) dependency->IncReferenceCounter();
    record->IncReferenceCounter();
    return record;
}

std::shared_ptr<ManagedBundle> ManagedBundle::LoadBundle(const std::string& name) {
    auto record = GetManagedBundle(name);
    if (!record) {
        Debug::LogErrorFormat("LoadBundle() is failed. '{0}' is not exist bundle.", name);
        return nullptr;
    }
    // Refuses before any count changes, so a null result leaves nothing for the caller to return.
    const bool complete = record->m_isLoadComplete &&
                          std::all_of(record->m_listDependencies.begin(), record->m_listDependencies.end(),
                                      [](const auto& dependency) { return dependency->m_isLoadComplete; });
    if (!complete) {
        Debug::LogErrorFormat("LoadBundle() is failed. '{0}' is not loaded yet.", name);
        return nullptr;
    }
    return LoadBundleAsync(name);
}

// Mirrors LoadBundleAsync: `counter` is the number of earlier loads being undone, and asking for
// more would take references that belong to other holders.
void ManagedBundle::UnloadBundle(const std::string& name, int counter) {
    auto record = GetManagedBundle(name);
    if (!record) return;
    for (const auto& dependency : record->m_listDependencies) dependency->DecReferenceCounter(counter);
    record->DecReferenceCounter(counter);
}

void ManagedBundle::IncReferenceCounter() {
    // Tests the count before the increment: going from 0 to 1 starts the load, going from 1 to 2
    // only counts.
    if (m_referenceCounter++ <= 0) StartDownload();
}

void ManagedBundle::DecReferenceCounter(int amount) {
    // At 0 there is nothing to give back, so an extra call does no second unload.
    if (m_referenceCounter == 0) return;
    m_referenceCounter -= amount;
    if (m_referenceCounter > 0) return;
    // Clamped, as a larger amount may overshoot: a count of 2 reduced by 5 gives -3 and is set to
    // 0, and the next reference starts a load again.
    m_referenceCounter = 0;
    StopDownload();
    Unload();
}

bool ManagedBundle::IsVersionCached() const {
    return s_cache.IsVersionCached(m_downloadUrl, m_hash);
}

void ManagedBundle::StartDownload() {
    m_error.clear();
    // Ends a download still running, so the record never appears twice in the loading list.
    StopDownload();
    engine::BundleDownload::Request request;
    request.bundleName = m_bundleName;
    request.url = m_downloadUrl;
    request.hash = m_hash;
    // Raised to at least 1 before the cast; a setting of -1 would otherwise become a huge unsigned
    // limit.
    request.maxBytes = static_cast<std::uint64_t>(std::max<std::int64_t>(1, s_maxBundleBytes));
    request.expectedSize = m_expectedSize;
    request.timeout = s_timeout;
    m_www = engine::BundleDownload::Start(std::move(request), s_cache);
    // A cache hit completes within this call and never enters the loading list, so UpdateBundles
    // does not see it.
    if (m_www->wasCached()) {
        m_isLoadComplete = true;
        m_assetBundle = m_www->assetBundle();
        m_www.reset();
        return;
    }
    m_isLoadComplete = false;
    s_listLoadingBundle.push_back(this);
}

void ManagedBundle::StopDownload() {
    std::erase(s_listLoadingBundle, this);
    if (m_www) {
        m_www->Dispose();
        m_www.reset();
    }
}

void ManagedBundle::Unload() {
    m_referenceCounter = 0;
    // Assets already made from the bundle own their bytes and stay alive.
    m_assetBundle.reset();
}

bool ManagedBundle::UpdateDownload() {
    // False means there is nothing to collect yet, or no download at all.
    if (!m_www || !m_www->isDone()) return false;
    const std::string error = m_www->error();
    if (error.empty()) {
        // The bundle is fetched before Dispose and reset let the download go.
        m_assetBundle = m_www->assetBundle();
        if (!m_assetBundle)
            m_error = engine::FormatArgs("Unknown error : url = '{0}', hash = '{1}'", m_downloadUrl,
                                         m_hash.ToString());
    } else {
        m_error = error;
    }
    m_www->Dispose();
    m_www.reset();
    // Set on failure too: complete means the attempt has ended, and m_error or the missing bundle
    // tells that it failed.
    m_isLoadComplete = true;
    return true;
}

float ManagedBundle::downloadProgress() const {
    if (m_assetBundle) return 1.0f;
    if (m_www) return m_www->progress();
    return 0.0f;
}

void ManagedBundle::UpdateBundles() {
    float sum = 0.0f;
    std::size_t i = 0;
    while (i < s_listLoadingBundle.size()) {
        ManagedBundle* record = s_listLoadingBundle[i];
        if (record->UpdateDownload()) {
            // The index stays put after an erase, because the next record has moved into this
            // position.
            s_listLoadingBundle.erase(s_listLoadingBundle.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            sum += record->m_www ? record->m_www->progress() : 0.0f;
            ++i;
        }
    }
    // The mean covers only downloads still running, so it can fall: 0.9 and 0.1 give 0.5, and once
    // the first finishes the value is 0.1. With none running it is 1.
    s_downloadProgress =
        s_listLoadingBundle.empty() ? 1.0f : sum / static_cast<float>(s_listLoadingBundle.size());
}

// Downloads are stopped first; each StopDownload takes its record out of the loading list, which
// is what ends the loop.
void ManagedBundle::ClearBundles() {
    while (!s_listLoadingBundle.empty()) s_listLoadingBundle.front()->StopDownload();
    for (const auto& record : s_listManagedBundle) {
        record->Unload();
        // Dependencies from a hostile manifest may form a cycle; dropping them frees every record.
        record->m_listDependencies.clear();
    }
    s_listManagedBundle.clear();
    s_dictManagedBundle.clear();
    s_downloadProgress = 0.0f;
}

engine::Routine ManagedBundle::CoDownloadAllAsync(int capacity) {
    // A capacity of 0 or less would keep the waiting loop below running for good, as an empty list
    // already meets it.
    capacity = std::max(1, capacity);
    std::vector<std::shared_ptr<ManagedBundle>> working;
    // A copy: the registry may be cleared while the routine waits.
    const auto records = s_listManagedBundle;
    for (const auto& record : records) {
        while (static_cast<int>(working.size()) >= capacity) {
            // Walks backwards so that erasing one element does not skip another.
            for (std::size_t i = working.size(); i-- > 0;) {
                if (working[i]->m_isLoadComplete) {
                    // The reference served only to drive the download; without other holders, the
                    // bundle leaves memory here.
                    working[i]->DecReferenceCounter(1);
                    working.erase(working.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
            // Waits for UpdateBundles to run between resumptions, since that is what marks a
            // running download complete.
            co_yield nullptr;
        }
        if (record->IsVersionCached()) {
            // Marked without loading, so LoadBundle accepts the record; the first reference is
            // what brings the bundle into memory.
            record->m_isLoadComplete = true;
        } else {
            record->IncReferenceCounter();
            working.push_back(record);
        }
    }
}

}  // namespace Zendra
