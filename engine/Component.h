#pragma once
// A component lives on one entity and receives the lifecycle calls of the frame loop.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"

namespace engine {

class Entity;
class Transform;
class Engine;

class Component : public Object {
public:
    Component() { m_kind = ObjectKind::Component; }
    ~Component() override;

    Entity* entity() const { return m_entity; }
    Transform* transform() const;
    std::string name() const override;

    // Only components with an enabled flag take part in enable/disable (the transform does not).
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Enabled, awake and on an entity that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isAwake() const { return m_awake; }
    bool isStarted() const { return m_started; }

    template <class T>
    T* GetComponent() const;

    // Routines run on this component: the first step before this returns, then as their yields allow.
    // Refused (empty handle, error log) when the component is not active and enabled. Disabling or
    // destroying the component stops them.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    // Lifecycle, called by the engine on the main thread. The frame order is written down in Engine.h.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions mark the component as having none, and the frame loop passes it over from then
    // on: an override never calls them.
    virtual void Update() { m_noUpdate = true; }
    virtual void LateUpdate() { m_noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    // Whether this component has an enabled flag (behaviours do, the transform does not).
    virtual bool HasEnabledFlag() const { return true; }

private:
    friend class Entity;
    friend class Engine;
    friend class RoutineScheduler;

    Entity* m_entity = nullptr;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_started = false;
    bool m_enableCalled = false;  // OnEnable ran and no OnDisable since
    bool m_startQueued = false;
    bool m_inBatch = false;
    bool m_destroying = false;  // its destruction has begun (OnDisable and OnDestroy may still be running)
    bool m_destroyed = false;   // past OnDisable: no longer found, no longer active
    bool m_noUpdate = false;
    bool m_noLateUpdate = false;
    // Its place in the engine's list of components, so that a destruction clears it without a search.
    size_t m_engineSlot = 0;
    // The scheduler's entries started on it and not yet let go, so that stopping its routines needs no
    // walk when it has none.
    int m_routineEntries = 0;
    // Its place in creation order, and whether the frame's lists of updates and late updates hold it.
    std::uint64_t m_serial = 0;
    bool m_listedForUpdate = false;
    bool m_listedForLateUpdate = false;
};

}  // namespace engine

#include "engine/Entity.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return m_entity ? m_entity->GetComponent<T>() : nullptr;
}
}  // namespace engine
