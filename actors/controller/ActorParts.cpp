/*
 * Collects an actor's components once, then broadcasts its data and its clearing to those still
 * alive.
 */
#include "actors/controller/ActorParts.h"

#include "actors/model/ActorModel.h"
#include "core/events/EventEx.h"
#include "engine/Entity.h"

namespace Zendra {

namespace {

void GatherBelow(engine::Entity* entity, std::vector<InterfaceRef<IActorComponent>>& found) {
    for (IActorComponent* component : entity->GetComponents<IActorComponent>()) found.emplace_back(component);
    // An inactive child is skipped with everything below it, and activating it later does not add
    // its components, because the gathering happens once.
    for (engine::Entity* child : entity->children())
        if (child->activeSelf()) GatherBelow(child, found);
}

}  // namespace

void ActorParts::setModel(ActorModel* model) {
    m_model = model;
}

void ActorParts::Gather(engine::Entity* entity) {
    if (m_components) return;
    // Set before the search, so even an actor without components counts as gathered.
    m_components.emplace();
    GatherBelow(entity, *m_components);
}

std::vector<IActorComponent*> ActorParts::components() const {
    std::vector<IActorComponent*> live;
    if (!m_components) return live;
    for (const auto& component : *m_components)
        if (IActorComponent* c = component.get()) live.push_back(c);
    return live;
}

void ActorParts::InitActor(ActorDataPtr data) {
    m_actorData = std::move(data);
    // This second reference keeps the data alive and the same for every component, even if one of
    // them clears or replaces the stored data during the broadcast.
    const ActorDataPtr kept = m_actorData;
    EventEx::BroadcastCall(
        components(), EventEx::On<IActorComponent*>([&kept](IActorComponent* c) { c->InitActor(kept); }));
}

void ActorParts::Clear() {
    // Dropped first, so a component that asks for the data while clearing finds none.
    m_actorData = nullptr;
    EventEx::BroadcastCall(components(),
                           EventEx::On<IActorComponent*>([](IActorComponent* c) { c->Clear(); }));
}

}  // namespace Zendra
