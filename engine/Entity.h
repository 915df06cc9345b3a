#pragma once
// An entity of the scene: name, active flags, layer, one transform, ordered components and children.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/CachedCast.h"
#include "engine/Object.h"

namespace engine {

class Component;
class Transform;
class Engine;

class Entity : public Object {
public:
    // Creates a root entity in the active scene (or under `parent`). Null, with an error log, under a
    // parent that is being destroyed.
    static Entity* Create(std::string name, Entity* parent = nullptr);
    // The same with `transform`, a kind of transform such as a RectTransform, as its transform (null: a
    // plain one).
    static Entity* Create(std::string name, Entity* parent, std::unique_ptr<Transform> transform);
    ~Entity() override;

    std::string name() const override { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }

    Transform* transform() const { return m_transform; }
    Entity* parent() const;
    std::vector<Entity*> children() const;

    // Adds a component; on an active entity it wakes (and enables) before this returns, except while a
    // scene is being built, when the whole scene wakes after it is built. Null when its Awake or OnEnable
    // destroyed it (or its entity), and, with an error log, on an entity that is being destroyed.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        return Attach(std::move(component)) ? raw : nullptr;
    }
    // First live component of type T (derived types match), or null.
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = CachedCast<T>(c.get()); t && !IsDestroying(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (auto& c : m_components)
            if (auto* t = CachedCast<T>(c.get()); t && !IsDestroying(c.get())) result.push_back(t);
        return result;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // The scene this entity belongs to (0 once kept across scene loads).
    int sceneHandle() const;
    // Its destruction has begun: it takes no new component and no new child.
    bool isDestroying() const { return m_destroying; }

private:
    friend class Engine;
    friend class Transform;
    explicit Entity(std::string name);
    // False when the component was refused or did not survive its wake.
    bool Attach(std::unique_ptr<Component> component);
    static bool IsDestroying(const Component* c);
    void UpdateActiveInHierarchy(bool parentActive);

    std::string m_name;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    int m_layer = 0;
    int m_sceneHandle = 0;
    bool m_destroying = false;  // takes no new component and no new child from here on
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace engine

#include "engine/Transform.h"

namespace engine {
template <class T>
T* Entity::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (Entity* child : children())
        if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}
}  // namespace engine
