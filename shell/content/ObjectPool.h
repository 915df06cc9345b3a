#pragma once
// One named pool: the inactive instances of one template (the registry's asset of the pool's name),
// kept under the pool's entity "POOL_<name>" below the manager, and the instances handed out. A pool is
// a memory-scope object: a scene change that does not use it destroys it with its template asset.
#include <map>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/content/TemplateAsset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "shell/content/IScopeObject.h"
#include "shell/content/ObjectPoolManager.h"

namespace Zendra {

class ObjectPoolManager::ObjectPool : public engine::Component, public IScopeObject {
public:
    static constexpr const char* PREFIX_POOL_NAME = "POOL_";

    // The registered pool of that name; else a new one under the manager. None for an empty name or
    // without an awake manager.
    static ObjectPool* GetPool(const std::string& szName);
    // The registered pool of that name, never creating one.
    static ObjectPool* FindPool(const std::string& szName);
    static const std::map<std::string, engine::Ref<ObjectPool>>& objectPools() { return s_dicObjectPools; }
    // Clears every pool, destroys their entities and empties the registry.
    static void ClearPool();
    // Unregisters the pool and destroys its entity; nothing when there is no such pool.
    static void DestroyPool(const std::string& szName);

    const std::string& poolName() const { return m_szName; }
    const engine::TemplateAsset* templateObject() const { return m_objTemplate.get(); }
    int size() const { return static_cast<int>(m_lstActives.size() + m_stackDisables.size()); }
    int remainSize() const { return static_cast<int>(m_stackDisables.size()); }
    const std::vector<engine::Ref<ManagedObject>>& actives() const { return m_lstActives; }
    // Bottom first; the last one is handed out next.
    const std::vector<engine::Ref<ManagedObject>>& disables() const { return m_stackDisables; }
    bool isFailedLoad() const { return m_bFailedLoad; }
    bool isCaching() const { return m_bCaching; }
    engine::RoutineHandle cachingRoutine() const { return m_coCaching; }
    int cachingSize() const { return m_iCachingSize; }
    void setCachingSize(int size) { m_iCachingSize = size; }
    float cachingProgress() const { return m_fCachingProgress; }

    ManagedObject* PopInstance();
    // Takes an instance back (a second return of the same instance does nothing).
    void PushInstance(ManagedObject* instManaged);
    void PushAll();
    // Forgets an instance; the other inactive instances keep their order.
    void DelInstance(ManagedObject* instManaged);
    // A new instance of the template (loaded synchronously when needed), still active; none without one.
    ManagedObject* CreateInstance();
    // Raises the growth target by `iAddSize` (a negative size adds nothing) and starts the growth routine
    // when none runs.
    engine::RoutineHandle StartCacheAsync(int iAddSize);
    // Stops growing, forgets every instance (destroying none) and releases the template asset.
    void Clear();

    int scopeIndex() const override { return m_scopeIndex; }
    void setScopeIndex(int value) override { m_scopeIndex = value; }
    bool scopeUsed() const override { return m_scopeUsed; }
    void setScopeUsed(bool value) override { m_scopeUsed = value; }
    int objectInstanceID() const override { return m_objectInstanceID; }
    void Unload() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine CoCaching();
    void SetTemplate(engine::TemplateAsset* templateAsset);
    void RecordPlacement(ManagedObject* instance);
    void MarkUsed();

    std::string m_szName;
    engine::Ref<engine::TemplateAsset> m_objTemplate;
    engine::Ref<engine::Transform> m_transform;
    std::vector<engine::Ref<ManagedObject>> m_lstActives;
    std::vector<engine::Ref<ManagedObject>> m_stackDisables;
    engine::Vector3 m_orgTemplatePosition = engine::Vector3::zero();
    engine::Quaternion m_orgTemplateRotation = engine::Quaternion::identity();
    engine::Vector3 m_orgTemplateScale = engine::Vector3::one();
    int m_orgLayer = 0;
    // The placement is read from the first instance the template makes, as a template asset is a builder.
    bool m_bPlacementRecorded = false;
    bool m_bFailedLoad = false;
    engine::RoutineHandle m_coCaching;
    bool m_bCaching = false;
    int m_iCachingSize = 0;
    float m_fCachingProgress = 0.0f;
    int m_scopeIndex = 0;
    bool m_scopeUsed = false;
    int m_objectInstanceID = 0;

    static inline std::map<std::string, engine::Ref<ObjectPool>> s_dicObjectPools;
};

}  // namespace Zendra
