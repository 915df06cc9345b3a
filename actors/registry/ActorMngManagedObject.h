#pragma once
// The registry of pooled actor controllers: it makes actors from the controller template's pool, gives
// them their data and model, registers them as actors, party members or enemies, and returns them to the
// pool when they go.
#include "actors/controller/ActorController.h"
#include "actors/registry/ActorManager.h"

namespace Zendra {

class ActorMngManagedObject : public ActorManager<ActorController> {
public:
    // A controller from the template's pool with its data; not registered, no model. None, logged, without
    // data or when the pool gives no controller.
    ActorController* CreateActorController(const ActorDataPtr& actorData);
    ActorController* CreateActor(const ActorDataPtr& actorData);
    // Registered at once; the model and `onLoadComplete` come later.
    ActorController* CreateActorAsync(const ActorDataPtr& actorData,
                                      EventEx::On<ActorController*> onLoadComplete);
    ActorController* CreateParty(const ActorDataPtr& actorData);
    ActorController* CreatePartyAsync(const ActorDataPtr& actorData,
                                      EventEx::On<ActorController*> onLoadComplete);
    ActorController* CreateEnemy(const ActorDataPtr& actorData);
    ActorController* CreateEnemyAsync(const ActorDataPtr& actorData,
                                      EventEx::On<ActorController*> onLoadComplete);
    // Unregistered, cleared and back to its pool.
    void DestroyActor(ActorController* actor);

    void Clear() override;
    void ClearParty() override;
    void ClearEnemies() override;
};

}  // namespace Zendra
