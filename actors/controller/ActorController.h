#pragma once
// The actor's pooled controller: it carries the actor's components (gathered once when it wakes), hands
// them the actor's data and clears them all when the actor goes back to its pool, and loads the model
// named by the data into its model component.
#include <optional>
#include <vector>

#include "actors/controller/IActorController.h"
#include "actors/controller/InterfaceRef.h"
#include "core/events/EventEx.h"
#include "shell/content/ManagedObject.h"

namespace Zendra {

class ActorModel;

class ActorController : public ManagedObject, public IActorController {
public:
    engine::Transform* transform() override { return ManagedObject::transform(); }
    const ActorDataPtr& actorData() const override { return m_actorData; }
    ActorModel* model() const override { return m_model.get(); }
    void setModel(ActorModel* model) override;
    IActorMovement* movement() const override { return m_movement.get(); }
    void setMovement(IActorMovement* movement) override { m_movement = movement; }
    IActorSociety* society() const override { return m_society.get(); }
    void setSociety(IActorSociety* society) override { m_society = society; }

    // Stores the data, then hands it to every component in the order they were gathered.
    void InitActor(ActorDataPtr data) override;
    // Drops the data, then clears every component in that order.
    void Clear() override;

    // The data's model from its pool; nothing without data.
    void LoadModel();
    // The same over frames; `onLoadComplete` hears this controller once the model arrived. Without data
    // nothing happens and it is never called.
    void LoadModelAsync(EventEx::On<ActorController*> onLoadComplete);

    // The components found when it woke; none before.
    std::vector<IActorComponent*> actorComponents() const;

protected:
    void Awake() override;

private:
    ActorDataPtr m_actorData;
    engine::Ref<ActorModel> m_model;
    InterfaceRef<IActorMovement> m_movement;
    InterfaceRef<IActorSociety> m_society;
    std::optional<std::vector<InterfaceRef<IActorComponent>>> m_arrActorComponents;
};

}  // namespace Zendra
