#pragma once
// The application-wide manager of the named pools: one pool per asset name (ObjectPool.h), each keeping
// instances of the registry's template of that name for reuse. Pools grow ahead of need, one instance
// per frame, and ObjectRequest pops asynchronously. Main thread only.
#include <string>

#include "core/behaviours/AppSingleton.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace Zendra {

class ManagedObject;

class ObjectPoolManager : public AppSingleton<ObjectPoolManager> {
public:
    class ObjectPool;

    // The manager's transform, the parent of every pool entity; none while no manager is awake.
    static engine::Transform* s_transform() { return s_trManager.get(); }

    // An instance from the pool of that name (created on first use); none without a pool or template.
    static ManagedObject* PopInstance(const std::string& szName);
    // Back to its pool; an instance without a pool is destroyed with a warning.
    static void PushInstance(ManagedObject* instManaged);
    // Every handed-out instance of every pool goes back.
    static void PushAllInstaces();

    // Grows the pool of that name (created when missing) to `iSize` instances and ends once it has.
    engine::Routine CoAdjustPoolSize(std::string szName, int iSize);
    engine::Routine CoAdjustPoolSize(ObjectPool* pool, int iSize);
    ObjectPool* IncreasePoolAsync(const std::string& szName, int iAddSize);
    // Nothing for a pool that does not exist.
    void DestroyPool(const std::string& szName);

protected:
    void OnAwake() override;
    void OnQuit() override;
    void Update() override;

private:
    static inline engine::Ref<engine::Transform> s_trManager;
};

}  // namespace Zendra
