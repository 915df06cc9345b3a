/*
 * Links a pooled component to its pool through a stored name and a membership flag. InitInstance
 * sets both, RestoreInstance readies the object for reuse, and BackToPool and OnDestroy look the
 * pool up by that name each time, so no pool pointer is kept that could outlive the pool.
 */
#pragma once
// The base of a component pooled by an EntityPool<T>: it finds its pool by the pool's registered name
// and goes back to it instead of being destroyed.
#include <string>

#include "core/behaviours/CachedBehaviour.h"
#include "core/behaviours/RegisteredBehaviour.h"
#include "core/log/DebugEmpty.h"

namespace Zendra {

template <class T>
class EntityPool;

template <class T>
class PoolBehaviour : public CachedBehaviour {
public:
    const std::string& poolName() const { return m_szPoolName; }
    bool isInPool() const { return m_bInPool; }

    void BackToPool() {
        if (auto* pool = RegisteredBehaviour::GetCachedBehaviour<EntityPool<T>>(m_szPoolName))
            pool->PushInstance(static_cast<T*>(this));
    }
    void InitInstance(const std::string& szPoolName) {
        entity()->SetActive(false);
        m_szPoolName = szPoolName;
        m_bInPool = true;
    }
    // The entity is deactivated before RestoreDefault, so a subclass resets its state on an object
    // that is already switched off.
    void RestoreInstance(T* templateObject) {
        entity()->SetActive(false);
        m_bInPool = true;
        RestoreDefault(templateObject);
    }
    void DelInstance() { m_szPoolName.clear(); }

protected:
    virtual void RestoreDefault(T* templateObject) {}

    // With the flag cleared, OnDestroy returns at once, so objects torn down by the quit cause
    // neither a warning nor a pool lookup.
    void OnApplicationQuit() override { m_bInPool = false; }
    void OnDestroy() override {
        if (!m_bInPool) return;
        auto* pool = RegisteredBehaviour::GetCachedBehaviour<EntityPool<T>>(m_szPoolName);
        if (!pool) return;
        Debug::LogWarningFormat(
            "PoolBehaviour.OnDestroy() - '{0}' is pooled. use BackToPool() instead of Destroy.",
            entity() ? entity()->name() : std::string());
        pool->RemoveInstance(static_cast<T*>(this));
    }

private:
    std::string m_szPoolName;
    bool m_bInPool = false;
};

}  // namespace Zendra
