/*
 * Ties an instance to the pool named in m_szPoolName: InitInstance places it under the pool,
 * RestoreInstance resets it on return, and OnDestroy tells the pool when it is destroyed instead.
 */
#include "shell/content/ManagedObject.h"

#include "core/log/DebugEmpty.h"
#include "shell/content/ObjectPool.h"

namespace Zendra {

namespace {

// Recurses through the whole subtree, overwriting layers that descendants had of their own.
void SetLayerBelow(engine::Entity* entity, int layer) {
    entity->setLayer(layer);
    for (engine::Entity* child : entity->children()) SetLayerBelow(child, layer);
}

}  // namespace

void ManagedObject::InitInstance(engine::Transform* trPool, const std::string& szPoolName) {
    transform()->SetParent(trPool, false);
    m_szPoolName = szPoolName;
    // Stays true while the instance is handed out, so it means managed by a pool, not currently
    // stored in one.
    m_bInPool = true;
}

void ManagedObject::RestoreInstance(engine::Transform* trPool, const engine::Vector3& orgPosition,
                                    const engine::Quaternion& orgRotation, const engine::Vector3& orgScale,
                                    int orgLayer) {
    engine::Transform* own = transform();
    own->setLocalPosition(orgPosition);
    own->setLocalRotation(orgRotation);
    own->setLocalScale(orgScale);
    own->SetParent(trPool, false);
    entity()->SetActive(false);
    SetLayer(orgLayer);
    m_bInPool = true;
}

void ManagedObject::SetLayer(int layer) {
    engine::Entity* own = entity();
    if (!own || own->layer() == layer) return;
    SetLayerBelow(own, layer);
}

void ManagedObject::OnDestroy() {
    // Instances that no pool made or took in go quietly, as do those whose pool can no longer be
    // found.
    if (!m_bInPool) return;
    // Looked up, never created: a pool made only to forget this instance would be left behind.
    ObjectPoolManager::ObjectPool* pool = ObjectPoolManager::ObjectPool::FindPool(m_szPoolName);
    if (!pool) return;
    Debug::LogWarningFormat("Do not Destroy ManagedObject - '{0}'. use ObjectPoolManager.PushInstance().",
                            entity() ? entity()->name() : std::string());
    // Lets the pool drop its record of the instance, which is about to disappear.
    pool->DelInstance(this);
}

}  // namespace Zendra
