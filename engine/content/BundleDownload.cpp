/*
 * Opens a bundle from the cache on the calling thread or, failing that, downloads it on one worker
 * thread. Both paths end in Finish, which publishes the error and bundle under the mutex and then
 * raises the done flag that pollers read. Dispose asks the worker to stop and joins it, and the
 * destructor relies on this so the object outlives its worker.
 */
#include "engine/content/BundleDownload.h"

#include "engine/Log.h"
#include "engine/net/WebRequest.h"

namespace engine {

std::shared_ptr<BundleDownload> BundleDownload::Start(Request request, BundleCache cache) {
    std::shared_ptr<BundleDownload> download(new BundleDownload(std::move(request), std::move(cache)));
    // Bytes that match the hash but do not open as a bundle fall through to a fresh download.
    if (auto bytes = download->m_cache.Load(download->m_request.url, download->m_request.hash)) {
        std::string error;
        if (auto bundle = AssetBundle::FromBytes(download->m_request.bundleName, *bytes, error)) {
            download->m_wasCached = true;
            download->Finish({}, std::move(bundle));
            return download;
        }
    }
    // The worker gets a raw pointer: a shared one could make it the last owner, and the destructor
    // would then join its own thread. m_wasCached is settled before the thread starts.
    download->m_worker = std::thread([raw = download.get()] { raw->Run(); });
    return download;
}

BundleDownload::~BundleDownload() {
    Dispose();
}

void BundleDownload::Dispose() {
    // The flag must be set before joining, or the join would wait for the full transfer. A second
    // call finds nothing to join.
    m_abort.store(true);
    if (m_worker.joinable()) m_worker.join();
}

std::string BundleDownload::error() const {
    std::lock_guard lock(m_mutex);
    return m_error;
}

std::shared_ptr<AssetBundle> BundleDownload::assetBundle() const {
    std::lock_guard lock(m_mutex);
    return m_bundle;
}

void BundleDownload::Finish(std::string error, std::shared_ptr<AssetBundle> bundle) {
    {
        std::lock_guard lock(m_mutex);
        m_error = std::move(error);
        m_bundle = std::move(bundle);
    }
    // Set last, with release order, so a thread that sees isDone() true also sees the final error
    // and bundle.
    m_done.store(true, std::memory_order_release);
}

void BundleDownload::Run() {
    const Request& r = m_request;
    auto web = WebRequest::Get(r.url);
    // The smaller limit wins: an expected 1000 bytes caps the body at 1000, while an expected size
    // above maxBytes is still held to maxBytes.
    std::uint64_t cap = r.expectedSize ? std::min(*r.expectedSize, r.maxBytes) : r.maxBytes;
    web->SetMaxBodyBytes(static_cast<std::size_t>(cap));
    if (r.timeout > 0) web->SetTimeout(r.timeout);
    web->Send();
    // Short waits let the loop notice m_abort. After an abort it keeps waiting until the request
    // has ended, since the result is read next.
    while (!web->Wait(0.02))
        if (m_abort.load()) web->Abort();
    if (web->result() != WebRequest::Result::Success) {
        // The fallback text keeps a failure from showing an empty error, which would read as
        // success.
        Finish(web->error().empty() ? "Download failed : url = '" + r.url + "'" : web->error(), nullptr);
        return;
    }
    const std::vector<std::uint8_t>& bytes = web->data();
    if (r.expectedSize && bytes.size() != *r.expectedSize) {
        Finish("Bundle size mismatch : url = '" + r.url + "', expected " + std::to_string(*r.expectedSize) +
                   " bytes, received " + std::to_string(bytes.size()),
               nullptr);
        return;
    }
    const Hash128 digest = Hash128::Compute(bytes);
    if (digest != r.hash) {
        Finish("Bundle digest mismatch : url = '" + r.url + "', hash = '" + r.hash.ToString() +
                   "', digest = '" + digest.ToString() + "'",
               nullptr);
        return;
    }
    std::string error;
    // Opened before it is stored, so bytes that are no valid bundle do not enter the cache.
    auto bundle = AssetBundle::FromBytes(r.bundleName, bytes, error);
    if (!bundle) {
        Finish("Damaged bundle : url = '" + r.url + "', " + error, nullptr);
        return;
    }
    // A bundle that cannot be stored still opens; it is fetched again next time.
    if (!m_cache.Store(r.url, r.hash, bytes, error))
        Log::Write(LogLevel::Warning, "BundleCache: cannot store '" + r.bundleName + "': " + error);
    Finish({}, std::move(bundle));
}

}  // namespace engine
