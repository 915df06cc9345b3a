#pragma once
// Base of scene components: keeps the component's entity and transform once looked up.
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Transform.h"

namespace Zendra {

class CachedBehaviour : public engine::Component {
public:
    virtual engine::Transform* transform() {
        if (!m_transform) m_transform = engine::Component::transform();
        return m_transform.get();
    }
    engine::Entity* entity() {
        if (!m_entity) m_entity = engine::Component::entity();
        return m_entity.get();
    }

private:
    engine::Ref<engine::Entity> m_entity;
    engine::Ref<engine::Transform> m_transform;
};

}  // namespace Zendra
