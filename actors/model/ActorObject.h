#pragma once
// An actor's model object, taken from a pool and loaded into a controller: its animation controller,
// its optional node transforms (height, centre, the two ends of a weapon) and its radius at scale 1.
#include "actors/controller/IActorController.h"
#include "actors/controller/InterfaceRef.h"
#include "engine/Object.h"
#include "engine/ui/Animator.h"
#include "shell/content/ManagedObject.h"

namespace Zendra {

class ActorObject : public ManagedObject, public IActorObject {
public:
    enum class NODE { NONE = 0, HEIGHT = 1, CENTER = 2, BOTTOM = 3, WEAPON_TOP = 4, WEAPON_BOTTOM = 5 };

    // Editor data of the model object.
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::Transform> m_trHeight;
    engine::Ref<engine::Transform> m_trCenter;
    engine::Ref<engine::Transform> m_trWeaponTop;
    engine::Ref<engine::Transform> m_trWeaponBottom;
    // 0 or less: the actor's default radius is used.
    float m_fRadius = 0;

    IActorController* ownerController() const { return m_actorCtrl.get(); }
    engine::Animator* animator() const { return m_animator.get(); }
    float radius() const override { return m_fRadius; }

    // The centre node, or the object's own transform when unset (kept from then on).
    engine::Transform* nodeCenter();
    // Their node, or the centre node when unset (kept from then on).
    engine::Transform* nodeHeight();
    engine::Transform* nodeWeaponTop();
    engine::Transform* nodeWeaponBottom();
    engine::Vector3 posHeight() { return nodeHeight()->position(); }
    engine::Vector3 posCenter() { return nodeCenter()->position(); }
    engine::Vector3 posWeaponTop() { return nodeWeaponTop()->position(); }
    engine::Vector3 posWeaponBottom() { return nodeWeaponBottom()->position(); }

    // Owned by `actorCtrl` and placed under its transform, keeping the object's local values.
    void InitActor(IActorController* actorCtrl) override;
    void ClearActor() override { m_actorCtrl = nullptr; }

protected:
    void OnDestroy() override;

private:
    engine::Transform* NodeOrCenter(engine::Ref<engine::Transform>& node);

    InterfaceRef<IActorController> m_actorCtrl;
};

}  // namespace Zendra
