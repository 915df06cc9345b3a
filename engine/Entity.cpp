#include "engine/Entity.h"

#include <stdexcept>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

Entity::Entity(std::string name) : m_name(std::move(name)) {
    m_kind = ObjectKind::Entity;
}

Entity::~Entity() {
    // Components go before the entity; the transform, first in the list, goes last.
    while (m_components.size() > 1) m_components.pop_back();
    m_components.clear();
}

Entity* Entity::Create(std::string name, Entity* parent) {
    return Create(std::move(name), parent, nullptr);
}

Entity* Entity::Create(std::string name, Entity* parent, std::unique_ptr<Transform> transform) {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("Entity::Create needs a running engine");
    if (parent && parent->m_destroying) {
        Log::Write(LogLevel::Error, "Entity '" + name + "' can't be created under " + parent->name() +
                                        ", which is being destroyed");
        return nullptr;
    }
    std::unique_ptr<Entity> entity(new Entity(std::move(name)));
    Entity* raw = entity.get();
    if (!transform) transform = std::make_unique<Transform>();
    transform->m_entity = raw;
    transform->m_awake = true;
    raw->m_transform = transform.get();
    raw->m_components.push_back(std::move(transform));
    engine->AddEntity(std::move(entity), parent);
    return raw;
}

Entity* Entity::parent() const {
    Transform* p = m_transform ? m_transform->parent() : nullptr;
    return p ? p->entity() : nullptr;
}

std::vector<Entity*> Entity::children() const {
    std::vector<Entity*> result;
    if (!m_transform) return result;
    result.reserve(m_transform->children().size());
    for (Transform* child : m_transform->children()) result.push_back(child->entity());
    return result;
}

void Entity::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    Entity* p = parent();
    UpdateActiveInHierarchy(p ? p->activeInHierarchy() : true);
}

void Entity::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy) return;
    if (Engine* engine = Engine::Current()) engine->OnActiveChanged(this, now);
}

bool Entity::Attach(std::unique_ptr<Component> component) {
    if (m_destroying) {
        Log::Write(LogLevel::Error, TypeName(typeid(*component)) + " can't be added to " + m_name +
                                        ", which is being destroyed");
        return false;
    }
    Component* raw = component.get();
    raw->m_entity = this;
    std::shared_ptr<ObjectLife> life = raw->life();
    m_components.push_back(std::move(component));
    if (Engine* engine = Engine::Current()) engine->OnComponentAdded(raw);
    return IsAlive(life);
}

bool Entity::IsDestroying(const Component* c) {
    return c->m_destroyed;
}

int Entity::sceneHandle() const {
    const Entity* e = this;
    while (Entity* p = e->parent()) e = p;
    return e->m_sceneHandle;
}

}  // namespace engine
