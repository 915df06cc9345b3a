#pragma once
// The actor's pooled controller: it carries the actor's components (gathered once when it wakes), hands
// them the actor's data and clears them all when the actor goes back to its pool, and loads the model
// named by the data into its model component.
#include "actors/controller/ActorParts.h"
#include "core/events/EventEx.h"
#include "shell/content/ManagedObject.h"

namespace Zendra {

class ActorController : public ActorControllerOn<ManagedObject> {
public:
    engine::Transform* transform() override { return ManagedObject::transform(); }

    // The data's model from its pool; nothing without data.
    void LoadModel();
    // The same over frames; `onLoadComplete` hears this controller once the model arrived. Without data
    // nothing happens and it is never called.
    void LoadModelAsync(EventEx::On<ActorController*> onLoadComplete);

protected:
    void Awake() override;
};

}  // namespace Zendra
