#pragma once
// Base of networked components: keeps the component's entity and transform once looked up, as
// CachedBehaviour does, and has no networked state of its own.
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "services/net/NetworkBehaviour.h"

namespace Zendra {

class CachedNetBehaviour : public services::NetworkBehaviour {
public:
    virtual engine::Transform* transform() {
        if (!m_transform) m_transform = engine::Component::transform();
        return m_transform.get();
    }
    engine::Entity* entity() {
        if (!m_entity) m_entity = engine::Component::entity();
        return m_entity.get();
    }

    bool OnSerialize(std::vector<std::uint8_t>& writer, bool initialState) override { return false; }
    void OnDeserialize(std::span<const std::uint8_t> reader, bool initialState) override {}
    void PreStartClient() override {}

private:
    engine::Ref<engine::Entity> m_entity;
    engine::Ref<engine::Transform> m_transform;
};

}  // namespace Zendra
