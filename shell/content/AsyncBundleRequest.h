#pragma once
// The handle of a bundle request: a bundle by name from the bundle manager, done once the bundle and
// its dependencies are loaded (or one of them failed). Its first advance takes one reference on the
// bundle and each dependency; whoever made the request returns them (BundleManager::UnloadBundle).
#include <memory>
#include <string>

#include "engine/content/AssetBundle.h"
#include "shell/content/AsyncRequest.h"
#include "shell/content/BundleManager.h"
#include "shell/content/PendingRequests.h"

namespace Zendra {

class AsyncBundleRequest : public AsyncRequest {
public:
    // A request for the bundle: advanced at once when the manager is initialised, failed at once when
    // it is in error, and otherwise pending until the manager's pump reaches it.
    static std::shared_ptr<AsyncBundleRequest> Create(const std::string& bundleName);

    const std::string& name() const { return m_bundleName; }
    // The loaded bundle; none before the first advance or when the request failed.
    std::shared_ptr<engine::AssetBundle> assetBundle() const;
    const std::shared_ptr<BundleManager::ManagedBundle>& managedBundle() const { return m_managedBundle; }

    // Advances the request once.
    void Update();

    static void UpdateRequests();
    static void ClearRequests();
    static std::size_t pendingCount() { return s_listBundleRequests.count(); }

private:
    AsyncBundleRequest() = default;

    std::string m_bundleName;
    std::shared_ptr<BundleManager::ManagedBundle> m_managedBundle;

    static inline PendingRequests<AsyncBundleRequest> s_listBundleRequests;
};

}  // namespace Zendra
