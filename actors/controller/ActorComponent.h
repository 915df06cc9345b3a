#pragma once
// Base of the components an actor carries: each sits on its controller's entity, takes that controller
// when it wakes, and hears the actor's data and its clearing from it.
#include "actors/controller/IActorController.h"
#include "actors/controller/InterfaceRef.h"
#include "core/behaviours/CachedBehaviour.h"

namespace Zendra {

class ActorComponent : public CachedBehaviour, public IActorComponent {
public:
    IActorController* actorController() const override { return m_actorController.get(); }

protected:
    void Awake() override;

    InterfaceRef<IActorController> m_actorController;
};

// The actor's movement component: its speed and its radius in the actor's local units.
class ActorMovement : public ActorComponent, public IActorMovement {
protected:
    // The component wake, then it is the controller's movement.
    void Awake() override;
};

}  // namespace Zendra
