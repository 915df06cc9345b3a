/*
 * Gives the application one entry point to the named pools and drives the pending requests.
 * Popping, returning and growing by name go through GetPool, which creates a missing pool below
 * the manager's transform; OnAwake makes that possible and OnQuit ends it.
 */
#include "shell/content/ObjectPoolManager.h"

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "shell/content/ManagedObject.h"
#include "shell/content/ObjectPool.h"
#include "shell/content/ObjectRequest.h"

namespace Zendra {

ManagedObject* ObjectPoolManager::PopInstance(const std::string& szName) {
    // Asked for first, because GetPool needs an awake manager to parent a new pool.
    Instance();
    ObjectPool* pool = ObjectPool::GetPool(szName);
    if (!pool) {
        Debug::LogErrorFormat(
            "ObjectPoolManager.PopInstance({0}) is failed. ObjectPool of '{0}' is not exist.", szName);
        return nullptr;
    }
    return pool->PopInstance();
}

void ObjectPoolManager::PushInstance(ManagedObject* instManaged) {
    if (!instManaged || !IsInstantiated()) return;
    if (ObjectPool* pool = ObjectPool::GetPool(instManaged->poolName())) {
        pool->PushInstance(instManaged);
        return;
    }
    // Reached when the instance carries no pool name or its pool could not be made.
    engine::Entity* entity = instManaged->entity();
    Debug::LogWarningFormat(
        "ObjectPoolManager.PushInstance({0}) - ObjectPool of '{1}' is not exist. destroy it.",
        entity ? entity->name() : std::string(), instManaged->poolName());
    if (engine::Engine* engine = engine::Engine::Current(); engine && entity) engine->Destroy(entity);
}

void ObjectPoolManager::PushAllInstaces() {
    if (!IsInstantiated()) return;
    // A copy: a restore hook may create or destroy pools.
    auto pools = ObjectPool::objectPools();
    for (auto& [name, pool] : pools)
        if (pool) pool->PushAll();
}

engine::Routine ObjectPoolManager::CoAdjustPoolSize(std::string szName, int iSize) {
    co_yield CoAdjustPoolSize(ObjectPool::GetPool(szName), iSize);
}

engine::Routine ObjectPoolManager::CoAdjustPoolSize(ObjectPool* pool, int iSize) {
    // The pool may be destroyed between frames, so a handle is watched instead of the raw pointer.
    engine::Ref<ObjectPool> ref(pool);
    if (!ref) co_return;
    // With 4 instances and a growth target of 4, an `iSize` of 10 adds 6; an `iSize` below the
    // current size adds nothing.
    ref->StartCacheAsync(iSize - ref->size());
    while (ref && ref->isCaching()) co_yield nullptr;
}

ObjectPoolManager::ObjectPool* ObjectPoolManager::IncreasePoolAsync(const std::string& szName, int iAddSize) {
    ObjectPool* pool = ObjectPool::GetPool(szName);
    if (pool) pool->StartCacheAsync(iAddSize);
    return pool;
}

void ObjectPoolManager::DestroyPool(const std::string& szName) {
    ObjectPool::DestroyPool(szName);
}

void ObjectPoolManager::OnAwake() {
    s_trManager = transform();
}

void ObjectPoolManager::OnQuit() {
    // Requests go first, so the destruction of the pools finds none left to fail.
    ObjectRequest::ClearRequests();
    ObjectPool::ClearPool();
    s_trManager = nullptr;
}

void ObjectPoolManager::Update() {
    ObjectRequest::UpdateRequests();
}

}  // namespace Zendra
