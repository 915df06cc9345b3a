#include "actors/controller/ActorController.h"

#include "actors/model/ActorModel.h"
#include "engine/Entity.h"

namespace Zendra {

namespace {

// The components on `entity` and, below it, on every active child entity.
void Gather(engine::Entity* entity, std::vector<InterfaceRef<IActorComponent>>& found) {
    for (IActorComponent* component : entity->GetComponents<IActorComponent>()) found.emplace_back(component);
    for (engine::Entity* child : entity->children())
        if (child->activeSelf()) Gather(child, found);
}

}  // namespace

void ActorController::Awake() {
    if (m_arrActorComponents) return;
    m_arrActorComponents.emplace();
    Gather(entity(), *m_arrActorComponents);
}

void ActorController::setModel(ActorModel* model) {
    m_model = model;
}

std::vector<IActorComponent*> ActorController::actorComponents() const {
    std::vector<IActorComponent*> live;
    if (!m_arrActorComponents) return live;
    for (const auto& component : *m_arrActorComponents)
        if (IActorComponent* c = component.get()) live.push_back(c);
    return live;
}

void ActorController::InitActor(ActorDataPtr data) {
    m_actorData = std::move(data);
    const ActorDataPtr kept = m_actorData;
    EventEx::BroadcastCall(actorComponents(), EventEx::On<IActorComponent*>(
                                                  [&kept](IActorComponent* c) { c->InitActor(kept); }));
}

void ActorController::Clear() {
    m_actorData = nullptr;
    EventEx::BroadcastCall(actorComponents(),
                           EventEx::On<IActorComponent*>([](IActorComponent* c) { c->Clear(); }));
}

void ActorController::LoadModel() {
    if (!m_actorData) return;
    if (ActorModel* actorModel = model()) actorModel->LoadModel(m_actorData->modelPath());
}

void ActorController::LoadModelAsync(EventEx::On<ActorController*> onLoadComplete) {
    if (!m_actorData) return;
    ActorModel* actorModel = model();
    if (!actorModel) return;
    engine::Ref<ActorController> self(this);
    actorModel->LoadModelAsync(m_actorData->modelPath(),
                               EventEx::On<ActorModel*>([self, onLoadComplete](ActorModel*) {
                                   if (ActorController* controller = self.get()) onLoadComplete(controller);
                               }));
}

}  // namespace Zendra
