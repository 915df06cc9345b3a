#include "engine/fx/ParticleSystem.h"

#include "engine/Entity.h"
#include "engine/Time.h"

namespace engine {

namespace {

void Collect(Entity* entity, std::vector<ParticleSystem*>& out) {
    if (!entity) return;
    for (ParticleSystem* system : entity->GetComponents<ParticleSystem>()) out.push_back(system);
    for (Entity* child : entity->children()) Collect(child, out);
}

}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& call) {
    if (!withChildren || !entity()) {
        call(*this);
        return;
    }
    std::vector<ParticleSystem*> systems;
    Collect(entity(), systems);
    for (ParticleSystem* system : systems) call(*system);
}

void ParticleSystem::Awake() {
    if (m_playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    if (m_playing) Advance(Time::deltaTime() * m_simulationSpeed);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (system.m_playing && system.m_emitting) return;
        if (!system.m_playing) system.m_time = 0.0f;
        system.m_playing = true;
        system.m_emitting = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (!system.m_emitting) return;
        system.m_emitting = false;
        system.m_emitEnd = system.m_time;
        if (!system.m_hasParticles) system.m_playing = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        system.m_hasParticles = false;
        if (!system.m_emitting) system.m_playing = false;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& system) { return system.m_emitting || system.m_hasParticles; };
    if (!withChildren || !entity()) return alive(*this);
    std::vector<ParticleSystem*> systems;
    Collect(entity(), systems);
    for (ParticleSystem* system : systems)
        if (alive(*system)) return true;
    return false;
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForEach(withChildren, [t, restart](ParticleSystem& system) {
        if (restart) {
            system.m_time = 0.0f;
            system.m_hasParticles = false;
            system.m_playing = true;
            system.m_emitting = true;
        }
        if (system.m_playing) system.Advance(t > 0 ? t : 0);
    });
}

void ParticleSystem::Advance(float seconds) {
    m_time += seconds;
    if (m_emitting) {
        if (m_startLifetime > 0) m_hasParticles = true;
        if (!m_loop && m_time >= m_duration) {
            m_emitting = false;
            m_emitEnd = m_duration;
        }
    }
    if (!m_emitting && m_hasParticles && m_time >= m_emitEnd + m_startLifetime) m_hasParticles = false;
    if (!m_emitting && !m_hasParticles) m_playing = false;
}

}  // namespace engine
