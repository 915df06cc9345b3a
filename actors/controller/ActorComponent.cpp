/*
 * Links a component to the controller on its entity as it wakes, keeping one that is already set.
 */
#include "actors/controller/ActorComponent.h"

namespace Zendra {

void ActorComponent::Awake() {
    if (!m_actorController) m_actorController = GetComponent<IActorController>();
}

void ActorMovement::Awake() {
    // The controller must be found first, or there is none to register with.
    ActorComponent::Awake();
    if (IActorController* controller = actorController()) controller->setMovement(this);
}

}  // namespace Zendra
