#pragma once
// Activation of a component's entity that treats a none component as nothing to do.
#include "engine/Component.h"
#include "engine/Entity.h"

namespace Zendra {

class ComponentExtensions {
public:
    static void SafeSetActive(const engine::Component* component, bool bActive) {
        if (component && component->entity()) component->entity()->SetActive(bActive);
    }
};

}  // namespace Zendra
