/*
 * Gathers the components on waking and passes the data's model path to the model component;
 * without data or a model component, loading does nothing.
 */
#include "actors/controller/ActorController.h"

#include "actors/model/ActorModel.h"

namespace Zendra {

void ActorController::Awake() {
    m_parts.Gather(entity());
}

void ActorController::LoadModel() {
    if (!actorData()) return;
    if (ActorModel* actorModel = model()) actorModel->LoadModel(actorData()->modelPath());
}

void ActorController::LoadModelAsync(EventEx::On<ActorController*> onLoadComplete) {
    if (!actorData()) return;
    ActorModel* actorModel = model();
    if (!actorModel) return;
    // The load may end after this controller is destroyed; the handle then reads as none and
    // onLoadComplete is not called.
    engine::Ref<ActorController> self(this);
    actorModel->LoadModelAsync(actorData()->modelPath(),
                               EventEx::On<ActorModel*>([self, onLoadComplete](ActorModel*) {
                                   if (ActorController* controller = self.get()) onLoadComplete(controller);
                               }));
}

}  // namespace Zendra
