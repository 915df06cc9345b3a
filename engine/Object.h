#pragma once
// Base of every engine object (entities and components): a non-zero instance id and a life token that
// handles watch, so a handle reads as empty once its object is destroyed.
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

class Object;

// What an object is, so that the engine's queues tell entities, components and transforms apart without a
// cast; set by their constructors.
enum class ObjectKind : unsigned char { Other, Entity, Component, Transform };

// Shared between an object and the handles to it; `object` becomes null when the object is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int instanceId() const { return m_instanceId; }
    // The entity's name; a component answers with its entity's name.
    virtual std::string name() const = 0;
    // Text form used in log lines: "name (TypeName)".
    virtual std::string ToString() const;
    const std::shared_ptr<ObjectLife>& life() const { return m_life; }

private:
    friend class Engine;
    friend class Entity;
    friend class Component;
    friend class Transform;
    // Ends every handle taken so far and starts a fresh token (Engine::Renew).
    void RenewLife();

    ObjectKind m_kind = ObjectKind::Other;
    int m_instanceId;
    std::shared_ptr<ObjectLife> m_life;
};

// True while `life` belongs to an object that has not been destroyed.
inline bool IsAlive(const std::shared_ptr<ObjectLife>& life) {
    return life && life->object != nullptr;
}

// Readable name of a type, without namespaces' mangling ("Zendra::NetworkStatus").
std::string TypeName(const std::type_info& type);
template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

// A handle to an engine object that reads as empty once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_ptr(object) {
        if (object) m_life = static_cast<const Object*>(object)->life();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return IsAlive(m_life) ? m_ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::shared_ptr<ObjectLife> m_life;
    T* m_ptr = nullptr;
};

}  // namespace engine
