#pragma once
// What every actor controller holds, whatever its base: the actor's data, its model, movement and
// society as the components set them, and the components gathered once when the controller wakes (on
// its entity and every active child), which hear the data and the clearing in the order they were found.
#include <optional>
#include <vector>

#include "actors/controller/IActorController.h"
#include "actors/controller/InterfaceRef.h"
#include "engine/Object.h"

namespace engine {
class Entity;
}

namespace Zendra {

class ActorParts {
public:
    const ActorDataPtr& actorData() const { return m_actorData; }
    ActorModel* model() const { return m_model.get(); }
    void setModel(ActorModel* model);
    IActorMovement* movement() const { return m_movement.get(); }
    void setMovement(IActorMovement* movement) { m_movement = movement; }
    IActorSociety* society() const { return m_society.get(); }
    void setSociety(IActorSociety* society) { m_society = society; }

    // Finds the components below `entity`; a second call keeps what the first found.
    void Gather(engine::Entity* entity);
    // Stores the data, then hands it to every component.
    void InitActor(ActorDataPtr data);
    // Drops the data, then clears every component.
    void Clear();
    // The gathered components that still live; none before the gathering.
    std::vector<IActorComponent*> components() const;

private:
    ActorDataPtr m_actorData;
    engine::Ref<ActorModel> m_model;
    InterfaceRef<IActorMovement> m_movement;
    InterfaceRef<IActorSociety> m_society;
    std::optional<std::vector<InterfaceRef<IActorComponent>>> m_components;
};

// An actor controller on the component base `Base`: the contract answered from its parts; the class
// that derives names its transform and gathers the parts when it wakes.
template <class Base>
class ActorControllerOn : public Base, public IActorController {
public:
    const ActorDataPtr& actorData() const override { return m_parts.actorData(); }
    ActorModel* model() const override { return m_parts.model(); }
    void setModel(ActorModel* model) override { m_parts.setModel(model); }
    IActorMovement* movement() const override { return m_parts.movement(); }
    void setMovement(IActorMovement* movement) override { m_parts.setMovement(movement); }
    IActorSociety* society() const override { return m_parts.society(); }
    void setSociety(IActorSociety* society) override { m_parts.setSociety(society); }
    void InitActor(ActorDataPtr data) override { m_parts.InitActor(std::move(data)); }
    void Clear() override { m_parts.Clear(); }

    // The components found when it woke; none before.
    std::vector<IActorComponent*> actorComponents() const { return m_parts.components(); }

protected:
    ActorParts m_parts;
};

}  // namespace Zendra
