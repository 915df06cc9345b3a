/*
 * Builds each actor from a pooled controller in stages: pop and check the controller, give it its
 * data, start its model load, register it, and for party members and enemies also append it to
 * their own list. The party and enemy variants wrap CreateActor and CreateActorAsync, so a failure
 * comes back through them as null with no list touched. DestroyActor is the way back for one
 * actor, and ClearParty and ClearEnemies drain their lists through it. Clear instead returns the
 * controllers itself and leaves the lists to the base class.
 */
#include "actors/registry/ActorMngManagedObject.h"

#include "shell/content/ObjectPoolManager.h"

namespace Zendra {

ActorController* ActorMngManagedObject::CreateActorController(const ActorDataPtr& actorData) {
    if (!actorData) {
        Debug::LogError("ActorManager.CreateActor(null) is failed.");
        return nullptr;
    }
    ManagedObject* instance = ObjectPoolManager::PopInstance(PATH_ACTOR_TEMPLATE());
    // The cast of a null instance is null too, so an empty pool and an object of the wrong type
    // share the failure branch below.
    auto* controller = dynamic_cast<ActorController*>(instance);
    if (!controller) {
        // Whatever the pool gave goes back rather than standing about unowned.
        if (instance) ObjectPoolManager::PushInstance(instance);
        Debug::LogErrorFormat(
            "ActorManager.CreateActor({0}) is failed. ActorController is not exist on '{1}'.",
            actorData->name(), PATH_ACTOR_TEMPLATE());
        return nullptr;
    }
    // The data goes in before the controller is handed out, so both model loads in the callers run
    // on an initialised actor.
    controller->InitActor(actorData);
    return controller;
}

ActorController* ActorMngManagedObject::CreateActor(const ActorDataPtr& actorData) {
    ActorController* controller = CreateActorController(actorData);
    if (!controller) return nullptr;
    controller->LoadModel();
    AddActor(controller);
    return controller;
}

// The callback is moved into the model load only once a controller exists; when creation fails,
// null is returned and the callback is dropped uncalled. The caller must therefore check the
// result rather than wait for the callback.
ActorController* ActorMngManagedObject::CreateActorAsync(const ActorDataPtr& actorData,
                                                         EventEx::On<ActorController*> onLoadComplete) {
    ActorController* controller = CreateActorController(actorData);
    if (!controller) return nullptr;
    controller->LoadModelAsync(std::move(onLoadComplete));
    AddActor(controller);
    return controller;
}

// A party member is registered by CreateActor first and then listed here, so it stands among the
// actors as well as in the party.
ActorController* ActorMngManagedObject::CreateParty(const ActorDataPtr& actorData) {
    ActorController* controller = CreateActor(actorData);
    if (controller) m_lstParty.push_back(controller);
    return controller;
}

ActorController* ActorMngManagedObject::CreatePartyAsync(const ActorDataPtr& actorData,
                                                         EventEx::On<ActorController*> onLoadComplete) {
    ActorController* controller = CreateActorAsync(actorData, std::move(onLoadComplete));
    if (controller) m_lstParty.push_back(controller);
    return controller;
}

ActorController* ActorMngManagedObject::CreateEnemy(const ActorDataPtr& actorData) {
    ActorController* controller = CreateActor(actorData);
    if (controller) m_lstEnemies.push_back(controller);
    return controller;
}

ActorController* ActorMngManagedObject::CreateEnemyAsync(const ActorDataPtr& actorData,
                                                         EventEx::On<ActorController*> onLoadComplete) {
    ActorController* controller = CreateActorAsync(actorData, std::move(onLoadComplete));
    if (controller) m_lstEnemies.push_back(controller);
    return controller;
}

// The order matters: the actor leaves the registry first, so nobody finds it there half cleared,
// and goes to the pool last, since from then on it may be handed out again.
void ActorMngManagedObject::DestroyActor(ActorController* actor) {
    if (!actor) return;
    DelActor(actor);
    actor->Clear();
    ObjectPoolManager::PushInstance(actor);
}

void ActorMngManagedObject::Clear() {
    // Walking a copy keeps the loop valid even if clearing a controller changes m_lstActors.
    const std::vector<ActorController*> all = m_lstActors;
    for (ActorController* actor : all) {
        if (!actor) continue;
        actor->Clear();
        ObjectPoolManager::PushInstance(actor);
    }
    ActorManager<ActorController>::Clear();
}

// The list is not erased from here for a live actor: the loop advances only because DelActor,
// inside DestroyActor, takes the actor out of m_lstParty. Change that and the loop never ends.
// Null entries have no actor to destroy, so they are erased directly.
void ActorMngManagedObject::ClearParty() {
    while (!m_lstParty.empty()) {
        if (ActorController* first = m_lstParty.front())
            DestroyActor(first);
        else
            m_lstParty.erase(m_lstParty.begin());
    }
}

// Drains the enemies as ClearParty drains the party, with the same dependence on DelActor removing
// the front entry.
void ActorMngManagedObject::ClearEnemies() {
    while (!m_lstEnemies.empty()) {
        if (ActorController* first = m_lstEnemies.front())
            DestroyActor(first);
        else
            m_lstEnemies.erase(m_lstEnemies.begin());
    }
}

}  // namespace Zendra
