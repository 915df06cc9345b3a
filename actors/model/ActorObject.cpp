/*
 * Resolves missing node transforms on first use, by way of the centre node to the object's own
 * transform, and ties the object to its controller.
 */
#include "actors/model/ActorObject.h"

namespace Zendra {

engine::Transform* ActorObject::nodeCenter() {
    if (!m_trCenter) m_trCenter = transform();
    return m_trCenter.get();
}

engine::Transform* ActorObject::NodeOrCenter(engine::Ref<engine::Transform>& node) {
    // Written through the reference, so the member itself keeps the fallback.
    if (!node) node = nodeCenter();
    return node.get();
}

engine::Transform* ActorObject::nodeHeight() {
    return NodeOrCenter(m_trHeight);
}
engine::Transform* ActorObject::nodeWeaponTop() {
    return NodeOrCenter(m_trWeaponTop);
}
engine::Transform* ActorObject::nodeWeaponBottom() {
    return NodeOrCenter(m_trWeaponBottom);
}

void ActorObject::InitActor(IActorController* actorCtrl) {
    m_actorCtrl = actorCtrl;
    // A null controller clears the owner but leaves the parent unchanged.
    if (actorCtrl) transform()->SetParent(actorCtrl->transform(), false);
}

void ActorObject::OnDestroy() {
    m_actorCtrl = nullptr;
    ManagedObject::OnDestroy();
}

}  // namespace Zendra
