/*
 * Walks a snapshot of the child list, and still detaches the children when no engine is current.
 */
#include "core/components/BehaviourExtensions.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace Zendra {

void BehaviourExtensions::SafeDestroyChildren(const engine::Component* component) {
    if (!component || !component->transform()) return;
    engine::Engine* engine = engine::Engine::Current();
    // Copied, since each SetParent below takes an entry out of the parent's own list.
    const std::vector<engine::Transform*> children = component->transform()->children();
    for (engine::Transform* child : children) {
        if (engine) engine->Destroy(child->entity());
        child->SetParent(nullptr, true);
    }
}

}  // namespace Zendra
