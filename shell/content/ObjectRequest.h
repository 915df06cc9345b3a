#pragma once
// An asynchronous pop from a named pool: done at once when the pool has an inactive instance, otherwise
// pending while the pool grows by one, and failed when the template can't be loaded or the pool goes.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "shell/content/AsyncRequest.h"
#include "shell/content/ObjectPool.h"
#include "shell/content/PendingRequests.h"

namespace Zendra {

class ManagedObject;

class ObjectRequest : public AsyncRequest {
public:
    // A request on the pool of that name (created when missing); none without a pool.
    static std::shared_ptr<ObjectRequest> PopInstanceAsync(const std::string& szName);

    ManagedObject* instance() const { return m_objInstance.get(); }
    bool setActive() const { return m_bSetActive; }
    // Stores the flag and shows or hides the instance, when there is one.
    void setActive(bool active);
    // The growth progress of the pool's template load.
    float progress() const override;

    // One attempt to pop.
    void Update();
    // Gives a popped instance back to its pool (the request is then no longer done) and leaves the
    // pending list.
    void Cancel();

    static void UpdateRequests();
    static void ClearRequests();
    static std::size_t pendingCount() { return s_listObjectRequests.count(); }
    // Ends, with an error, every pending request that waits on `pool`.
    static void OnPoolDestroyed(const ObjectPoolManager::ObjectPool* pool);

private:
    // The pending list's view of a request: a cancelled request counts as finished there.
    struct Pending {
        std::shared_ptr<ObjectRequest> request;
        bool isDone() const { return request->m_isDone || request->m_bCancelled; }
    };

    explicit ObjectRequest(ObjectPoolManager::ObjectPool* pool) : m_objPool(pool) {}
    void Fail(const std::string& error);

    engine::Ref<ManagedObject> m_objInstance;
    engine::Ref<ObjectPoolManager::ObjectPool> m_objPool;
    std::string m_szPoolEntityName;
    bool m_bSetActive = true;
    bool m_bCancelled = false;

    static inline PendingRequests<Pending> s_listObjectRequests;
};

}  // namespace Zendra
