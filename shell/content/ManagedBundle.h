#pragma once
// The bundle manager's record of one bundle of the manifest: its content hash and address, every direct
// and indirect dependency, a reference count, and the loaded bundle while references remain. The first
// reference starts the cache-or-download load; the count back at 0 unloads it. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Routine.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/BundleCache.h"
#include "engine/content/BundleDownload.h"
#include "engine/content/Hash128.h"
#include "shell/content/BundleManager.h"

namespace Zendra {

class BundleManager::ManagedBundle {
public:
    ManagedBundle(std::string bundleName, engine::Hash128 hash, std::string downloadUrl)
        : m_bundleName(std::move(bundleName)), m_hash(hash), m_downloadUrl(std::move(downloadUrl)) {}
    ~ManagedBundle();
    ManagedBundle(const ManagedBundle&) = delete;
    ManagedBundle& operator=(const ManagedBundle&) = delete;

    // Registers one record per bundle of the manifest, in its order; false without a manifest or when
    // a dependency is no registered bundle.
    static bool Init(const engine::BundleManifest* manifest, const IBundleListInfo* list);
    static std::shared_ptr<ManagedBundle> GetManagedBundle(const std::string& name);
    // One more reference on each dependency and then the bundle, starting loads; none (logged) for an
    // unknown name.
    static std::shared_ptr<ManagedBundle> LoadBundleAsync(const std::string& name);
    // As LoadBundleAsync, but only when the bundle and its dependencies are load-complete.
    static std::shared_ptr<ManagedBundle> LoadBundle(const std::string& name);
    static void UnloadBundle(const std::string& name, int counter);
    static void UpdateBundles();
    static void ClearBundles();
    // Takes every bundle not cached into the cache, `capacity` downloads at a time (at least 1).
    static engine::Routine CoDownloadAllAsync(int capacity);

    // The registry, in the manifest's order.
    static const std::vector<std::shared_ptr<ManagedBundle>>& managedBundles() { return s_listManagedBundle; }
    static float downloadingProgress() { return s_downloadProgress; }
    static int downloadingCount() { return static_cast<int>(s_listLoadingBundle.size()); }
    // Where bundles are cached and how downloads are bounded; set by the manager from its settings.
    static void Configure(engine::BundleCache cache, std::int64_t maxBundleBytes, double timeout);
    static const engine::BundleCache& cache() { return s_cache; }

    bool SetDependencies(const std::vector<std::string>& names);
    void IncReferenceCounter();
    void DecReferenceCounter(int amount);
    void StartDownload();
    void StopDownload();
    void Unload();
    bool UpdateDownload();
    bool IsVersionCached() const;

    const std::string& bundleName() const { return m_bundleName; }
    const engine::Hash128& hash() const { return m_hash; }
    const std::string& downloadUrl() const { return m_downloadUrl; }
    const std::shared_ptr<engine::AssetBundle>& assetBundle() const { return m_assetBundle; }
    int referenceCounter() const { return m_referenceCounter; }
    const std::string& error() const { return m_error; }
    bool isLoadComplete() const { return m_isLoadComplete; }
    void setLoadComplete(bool value) { m_isLoadComplete = value; }
    const std::vector<std::shared_ptr<ManagedBundle>>& dependencies() const { return m_listDependencies; }
    // 1 once loaded, the running download's progress, else 0.
    float downloadProgress() const;
    // The size the bundle-info file gives; a download of another size fails.
    void setExpectedSize(std::optional<std::uint64_t> size) { m_expectedSize = size; }

private:
    std::string m_bundleName;
    engine::Hash128 m_hash;
    std::shared_ptr<engine::AssetBundle> m_assetBundle;
    int m_referenceCounter = 0;
    std::string m_error;
    bool m_isLoadComplete = false;
    std::string m_downloadUrl;
    std::shared_ptr<engine::BundleDownload> m_www;
    std::vector<std::shared_ptr<ManagedBundle>> m_listDependencies;
    std::optional<std::uint64_t> m_expectedSize;

    // Declared before the registry, so that records still registered at the program's exit can leave
    // the loading list while it exists.
    static inline std::vector<ManagedBundle*> s_listLoadingBundle;
    static inline float s_downloadProgress = 0.0f;
    static inline engine::BundleCache s_cache{std::filesystem::path()};
    static inline std::int64_t s_maxBundleBytes = 64ll * 1024 * 1024;
    static inline double s_timeout = 0;
    static inline std::vector<std::shared_ptr<ManagedBundle>> s_listManagedBundle;
    static inline std::unordered_map<std::string, std::shared_ptr<ManagedBundle>> s_dictManagedBundle;
};

}  // namespace Zendra
