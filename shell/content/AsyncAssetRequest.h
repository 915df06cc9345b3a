#pragma once
// The base of the asset requests: an asset by its managed name from the named-asset registry, done once
// the managed asset holds its object or failed. The typed request is AssetRequest<T>.
#include <memory>
#include <string>

#include "shell/content/AssetType.h"
#include "shell/content/AsyncRequest.h"
#include "shell/content/PendingRequests.h"

namespace Zendra {

class AsyncAssetRequest : public AsyncRequest {
public:
    ~AsyncAssetRequest() override = default;

    // Advances the request once; the plain base fails at once ("Update() is failed. no asset").
    virtual void Update();

    static void UpdateRequests();
    static void ClearRequests();
    static std::size_t pendingCount() { return s_listAssetRequests.count(); }

protected:
    AsyncAssetRequest() = default;
    // Advance or fail at once, then wait in the pending list unless done.
    static void Register(const std::shared_ptr<AsyncAssetRequest>& request);

    static inline PendingRequests<AsyncAssetRequest> s_listAssetRequests;
};

}  // namespace Zendra
