#pragma once
// The cache-or-download load of one bundle version: a version in the cache opens at once; any other is
// fetched through a web request on a worker thread, checked (size, digest, archive) and only then stored
// in the cache and opened. The main thread polls isDone, progress, error and the bundle.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/Routine.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/BundleCache.h"
#include "engine/content/Hash128.h"

namespace engine {

class BundleDownload : public IAsyncWait {
public:
    struct Request {
        std::string bundleName;
        std::string url;
        Hash128 hash;
        // The most bytes a download may bring; a longer body fails.
        std::uint64_t maxBytes = 64u * 1024u * 1024u;
        // The size the description gives; a body of another size fails.
        std::optional<std::uint64_t> expectedSize;
        // Seconds the whole transfer may take; 0 for no limit.
        double timeout = 0;
    };

    static std::shared_ptr<BundleDownload> Start(Request request, BundleCache cache);
    ~BundleDownload() override;
    BundleDownload(const BundleDownload&) = delete;
    BundleDownload& operator=(const BundleDownload&) = delete;

    bool isDone() const override { return m_done.load(std::memory_order_acquire); }
    // True when the version came from the cache without a download.
    bool wasCached() const { return m_wasCached; }
    // 0 while the transfer runs, 1 once done (the web request reports no part-way progress).
    float progress() const { return isDone() ? 1.0f : 0.0f; }
    // Empty unless done with a failure.
    std::string error() const;
    // The opened bundle once done without failure.
    std::shared_ptr<AssetBundle> assetBundle() const;
    const Request& request() const { return m_request; }

    // Ends a running transfer (done with an error) and waits for the worker; nothing once done.
    void Dispose();

private:
    BundleDownload(Request request, BundleCache cache)
        : m_request(std::move(request)), m_cache(std::move(cache)) {}
    void Run();
    void Finish(std::string error, std::shared_ptr<AssetBundle> bundle);

    Request m_request;
    BundleCache m_cache;
    bool m_wasCached = false;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_abort{false};
    mutable std::mutex m_mutex;
    std::string m_error;
    std::shared_ptr<AssetBundle> m_bundle;
    std::thread m_worker;
};

}  // namespace engine
