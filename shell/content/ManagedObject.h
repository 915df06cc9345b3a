#pragma once
// The component of an instance that a named pool handed out: it knows its pool and goes back to it
// through ObjectPoolManager::PushInstance instead of being destroyed.
#include <string>

#include "core/behaviours/CachedBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Zendra {

class ManagedObject : public CachedBehaviour {
public:
    // The owning pool's name; empty once it has none.
    const std::string& poolName() const { return m_szPoolName; }
    // A pool made the instance (set for good once it was made or taken in by a pool).
    bool isManaged() const { return m_bInPool; }

    void InitInstance(engine::Transform* trPool, const std::string& szPoolName);
    // Back to the pool's placement: the template's local position, rotation, scale and layer, inactive
    // under the pool.
    virtual void RestoreInstance(engine::Transform* trPool, const engine::Vector3& orgPosition,
                                 const engine::Quaternion& orgRotation, const engine::Vector3& orgScale,
                                 int orgLayer);
    // Sets the layer on the entity and every entity below it.
    void SetLayer(int layer);
    void DelInstance() { m_szPoolName.clear(); }

protected:
    void OnDestroy() override;

private:
    std::string m_szPoolName;
    bool m_bInPool = false;
};

}  // namespace Zendra
