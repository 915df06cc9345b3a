/*
 * Turns a pop from a pool into a request that may complete over several frames. A request is tried
 * once at creation and, if still open, joins a shared list that the manager updates. A try takes
 * an inactive instance, waits for running growth, starts growth, or fails when the template could
 * not be loaded.
 */
#include "shell/content/ObjectRequest.h"

#include <algorithm>

#include "core/log/DebugEmpty.h"
#include "engine/Entity.h"
#include "shell/content/ManagedObject.h"

namespace Zendra {

std::shared_ptr<ObjectRequest> ObjectRequest::PopInstanceAsync(const std::string& szName) {
    ObjectPoolManager::ObjectPool* pool = ObjectPoolManager::ObjectPool::GetPool(szName);
    if (!pool) return nullptr;
    std::shared_ptr<ObjectRequest> request(new ObjectRequest(pool));
    // Kept as text, so an error can still name the pool after its destruction.
    request->m_szPoolEntityName = pool->entity()->name();
    request->Update();
    if (!request->m_isDone) s_listObjectRequests.Add(std::make_shared<Pending>(Pending{request}));
    return request;
}

void ObjectRequest::setActive(bool active) {
    m_bSetActive = active;
    if (ManagedObject* instance = m_objInstance.get()) instance->entity()->SetActive(active);
}

// Follows the pool's template load, so it can read 1 before the request is done. With the pool
// gone, a completed or failed request reads 1.
float ObjectRequest::progress() const {
    if (ObjectPoolManager::ObjectPool* pool = m_objPool.get()) return pool->cachingProgress();
    return m_isDone ? 1.0f : 0.0f;
}

void ObjectRequest::Fail(const std::string& error) {
    m_error = error;
    m_isDone = true;
    Debug::LogError(error);
}

void ObjectRequest::Update() {
    if (m_isDone || m_bCancelled) return;
    ObjectPoolManager::ObjectPool* pool = m_objPool.get();
    if (!pool) {
        Fail(engine::FormatArgs("ObjectPoolManager.ObjectPool({0}) is destroyed!!!", m_szPoolEntityName));
        return;
    }
    // Tried before the failure check, so a pool whose load failed still serves instances returned
    // to it.
    if (pool->remainSize() > 0) {
        ManagedObject* instance = pool->PopInstance();
        if (!instance) return;
        m_objInstance = instance;
        if (!m_bSetActive) instance->entity()->SetActive(false);
        m_isDone = true;
        return;
    }
    if (pool->isCaching()) return;
    // With 5 instances and a target of 2 this adds 4, giving a target of 6 and one new instance.
    if (!pool->isFailedLoad()) {
        // Aim one above the current size: a target below it (instances popped on the spot count in the
        // size, not in the target) would otherwise take a round of growth per missing step.
        pool->StartCacheAsync(std::max(1, pool->size() + 1 - pool->cachingSize()));
        return;
    }
    Fail(engine::FormatArgs("ObjectPoolManager.ObjectPool({0}) is load failed!!!", m_szPoolEntityName));
}

// An open request only gets the flag, which later updates obey. A completed one gives its instance
// back and stops being done; a failed one has none to give and stays done.
void ObjectRequest::Cancel() {
    m_bCancelled = true;
    if (!m_isDone) return;
    if (ManagedObject* instance = m_objInstance.get()) {
        ObjectPoolManager::PushInstance(instance);
        m_isDone = false;
        m_objInstance = nullptr;
    }
}

void ObjectRequest::UpdateRequests() {
    s_listObjectRequests.UpdateRequests([](Pending& pending) {
        if (!pending.request->m_bCancelled) pending.request->Update();
    });
}

void ObjectRequest::ClearRequests() {
    s_listObjectRequests.ClearRequests();
}

void ObjectRequest::OnPoolDestroyed(const ObjectPoolManager::ObjectPool* pool) {
    for (const auto& pending : s_listObjectRequests.requests()) {
        ObjectRequest& request = *pending->request;
        if (request.m_isDone || request.m_bCancelled) continue;
        ObjectPoolManager::ObjectPool* waitedOn = request.m_objPool.get();
        // A handle that already reads none counts as a destroyed pool, so its request fails now
        // instead of at the next update.
        if (waitedOn && waitedOn != pool) continue;
        request.Fail(engine::FormatArgs("ObjectPoolManager.ObjectPool({0}) is destroyed!!!",
                                        request.m_szPoolEntityName));
    }
}

}  // namespace Zendra
