#pragma once
// The service for content bundles: finds them at the configured address (or in the application's
// streaming folder), reads the bundle list, the platform's manifest bundle and the bundle-info file,
// keeps one reference-counted record per bundle (ManagedBundle.h), loads bundles from the bundle cache
// or downloads them into it, pre-downloads the bundles flagged for preload and can download them all.
// Main thread only; the status tells how far the start-up has come.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/behaviours/AppSingleton.h"
#include "engine/Routine.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/BundleManifest.h"
#include "shell/content/BundleSettings.h"

namespace engine {
class WebRequest;
}

namespace Zendra {

class AsyncBundleRequest;

class BundleManager : public AppSingleton<BundleManager> {
public:
    enum class STATUS {
        NONE = 0,
        INITIALIZE_STARTED = 1,
        LOADING_MANIFEST = 2,
        LOADED_BUNDLEINFO = 3,
        PREDOWNLOADING = 4,
        INITIALIZED = 5,
        ERROR = 6
    };
    enum class PLATFROM { Standalones = 0, WebGL = 1, Android = 2, iOS = 3, NONE = 4 };

    // Which bundles ship inside the application.
    class IBundleListInfo {
    public:
        virtual ~IBundleListInfo() = default;
        virtual bool IsStreamingBundle(const std::string& bundleName) const = 0;
        virtual void Clear() = 0;
    };
    // The list read from "BundleListInfo.txt"; without a list no bundle ships inside.
    class BundleListInfo : public IBundleListInfo {
    public:
        std::optional<std::unordered_set<std::string>> streamingBundleList;
        bool IsStreamingBundle(const std::string& bundleName) const override;
        void Clear() override {
            if (streamingBundleList) streamingBundleList->clear();
        }
    };
    // Every bundle ships inside (the streaming-folder mode).
    class StreamingOnlyBundleListInfo : public IBundleListInfo {
    public:
        bool IsStreamingBundle(const std::string&) const override { return true; }
        void Clear() override {}
    };
    // One entry of "BundleInfo.txt".
    struct BundleInfo {
        std::string name;
        bool preload = false;
        // Bytes of the bundle's file; 0 when the description gives none.
        std::int64_t size = 0;
        std::uint32_t crc = 0;
        // Sets each entry's name to its key; false without a dictionary.
        static bool PostLoadProcess(std::map<std::string, BundleInfo>* dictionary);
        // The entries of a bundle-info text, in the text's order. The text is one JSON object with a
        // member per bundle; a member that is no object is skipped, "preload" counts when true/false,
        // "crc" when a 32-bit number; "size", when given, must be a whole number of bytes from 0 to
        // `maxBundleBytes`. None, with the reason in `error` naming the bundle, for text that is no JSON
        // object or any other size: a bundle above the cap could never download, and sums of such sizes
        // overflow.
        static std::optional<std::vector<BundleInfo>> Read(const std::string& text,
                                                           std::int64_t maxBundleBytes, std::string& error);
    };

    class ManagedBundle;

    static constexpr const char* BUNDLE_LIST_INFO_FILE = "BundleListInfo.txt";
    static constexpr const char* BUNDLE_INFO_FILE = "BundleInfo.txt";

    static void InitManager(bool autoPredownload);
    static void ClearManager();
    // Only from status NONE: starts the start-up routine.
    void Initialize();
    void Clear();
    void StartPredownload() { m_bStartPredownload = true; }
    void DownloadAllBundles();

    static std::shared_ptr<AsyncBundleRequest> LoadBundleAsync(const std::string& bundleName);
    static std::shared_ptr<engine::AssetBundle> LoadBundle(const std::string& bundleName);
    static void UnloadBundle(const std::string& bundleName, int counter);

    static std::string CombineUrl(const std::string& a, const std::string& b) { return a + "/" + b; }
    // The file's address below the platform address, the name percent-encoded.
    static std::string GetDownloadUrl(const std::string& fileName);
    static std::string GetStreamingUrl(const std::string& fileName, PLATFROM platform);
    // "file://" + <data folder>/StreamingAssets: the application's own streaming folder.
    static std::string streamingAssetsPath();
    static const char* PlatformName(PLATFROM platform);
    static PLATFROM GetRuntimePlatform();
    static void SetError(const std::string& errorMsg);
    // Back to the start without an instance (tests): status NONE, no error, no bundle or request.
    static void ResetState();

    static STATUS currentStatus() { return s_currentStatus; }
    static const std::string& error() { return s_error; }
    static bool isInitialized() { return s_currentStatus == STATUS::INITIALIZED; }
    static bool isError() { return s_currentStatus == STATUS::ERROR; }
    static bool isReadyPredownload() { return s_currentStatus == STATUS::LOADED_BUNDLEINFO; }
    static const std::string& customDownloadURL() { return s_customDownloadUrl; }
    static void setCustomDownloadURL(std::string url) { s_customDownloadUrl = std::move(url); }
    static const std::string& downloadPlatformUrl() { return s_downloadPlatformUrl; }

    const BundleSettings& settings() const { return m_settings; }
    PLATFROM currentPlatform() const { return m_currentPlatform; }
    const engine::BundleManifest* bundleManifest() const { return m_bundleManifest.get(); }
    const IBundleListInfo* bundleListInfo() const { return m_bundleListInfo.get(); }
    const std::vector<std::string>* listPreloadBundles() const {
        return m_listPreloadBundles ? &*m_listPreloadBundles : nullptr;
    }
    int curPreloadCount = 0;
    int maxPreloadCount = 0;
    // Bytes still to download for the preload bundles and for every bundle; never negative, they stop
    // at the largest 64-bit number rather than wrap.
    std::int64_t totalPreloadSize = 0;
    std::int64_t totalDownloadSize = 0;

protected:
    void OnAwake() override;
    void OnQuit() override;
    void Start() override { Initialize(); }
    void Update() override;

private:
    engine::Routine CoInitialize();
    engine::Routine CoLoadBundleManifest();
    engine::Routine CoLoadBundleInfo();
    engine::Routine CoPredownload();
    engine::Routine CoDownloadAll(int capacity);
    // Adds the bundle to the preload list after its dependencies, each once.
    void AddPreloadBundle(const std::string& name);
    void UpdatePreloadRequests();
    std::shared_ptr<engine::WebRequest> Download(const std::string& url) const;

    BundleSettings m_settings;
    PLATFROM m_currentPlatform = PLATFROM::NONE;
    std::unique_ptr<engine::BundleManifest> m_bundleManifest;
    bool m_bStartPredownload = false;
    std::unique_ptr<IBundleListInfo> m_bundleListInfo;
    std::optional<std::vector<std::string>> m_listPreloadBundles;
    std::unordered_set<std::string> m_listDependCheckedBundles;
    // The names m_listPreloadBundles holds.
    std::unordered_set<std::string> m_preloadBundleNames;
    std::map<std::string, BundleInfo> m_bundleInfos;
    std::optional<std::vector<std::shared_ptr<AsyncBundleRequest>>> listPreloadRequests;

    static inline std::string s_downloadPlatformUrl;
    static inline std::string s_customDownloadUrl;
    static inline bool s_autoPredownload = true;
    static inline STATUS s_currentStatus = STATUS::NONE;
    static inline std::string s_error;
};

}  // namespace Zendra
