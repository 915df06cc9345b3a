#pragma once
// An on/off pair of entities: one shows the on state, the other the off state.
#include "core/components/EntityExtensions.h"
#include "engine/Entity.h"
#include "engine/Object.h"

namespace Zendra {

struct ObjectToggle {
    engine::Ref<engine::Entity> m_objOn;
    engine::Ref<engine::Entity> m_objOff;

    void SetToggle(bool argIsOn) const {
        EntityExtensions::SafeSetActive(m_objOn.get(), argIsOn);
        EntityExtensions::SafeSetActive(m_objOff.get(), !argIsOn);
    }
};

}  // namespace Zendra
