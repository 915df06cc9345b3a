/*
 * Answers a component's queries through its entity and hands enable switches and routine calls to
 * the running engine. Without an entity or an engine, the calls return empty results or change
 * nothing but the component's own flag.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return m_entity ? m_entity->transform() : nullptr;
}

std::string Component::name() const {
    return m_entity ? m_entity->name() : std::string();
}

void Component::setEnabled(bool enabled) {
    if (!HasEnabledFlag() || m_enabled == enabled) return;
    m_enabled = enabled;
    Engine* engine = Engine::Current();
    // The flag is stored even with no engine or on a destroyed component; just the OnEnable or
    // OnDisable that would follow is left out.
    if (!engine || m_destroyed) return;
    if (enabled)
        engine->EnableIfActive(this);
    else
        engine->Disable(this);
}

bool Component::isActiveAndEnabled() const {
    // Because of m_awake, a component placed in a batch does not count as active before Wake has
    // reached it.
    return m_entity && m_awake && !m_destroyed && m_entity->activeInHierarchy() &&
           (!HasEnabledFlag() || m_enabled);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    Engine* engine = Engine::Current();
    if (!engine) return {};
    if (!isActiveAndEnabled()) {
        Log::Write(LogLevel::Error, "Coroutine couldn't be started because " + ToString() + " is not active");
        return {};
    }
    return engine->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (Engine* engine = Engine::Current()) engine->routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (Engine* engine = Engine::Current()) engine->routines().StopAll(this);
}

}  // namespace engine
