/*
 * Runs a particle effect as a clock with two phases: it emits, then waits for the last particles
 * to die. `Update` and `Simulate` both feed seconds to `Advance`, which ages the particles, sends
 * out those that are due and decides when each phase ends. `m_playing` says whether the clock
 * runs, `m_emitting` whether new particles come, and `m_hasParticles` whether a lifetime is still
 * being waited out. That last flag follows the clock, not the list, so an effect with a rate of 0
 * still lasts its duration plus one lifetime.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Depth first, an entity's own systems before those of its children.
void Collect(Entity* entity, std::vector<ParticleSystem*>& out) {
    if (!entity) return;
    for (ParticleSystem* system : entity->GetComponents<ParticleSystem>()) out.push_back(system);
    for (Entity* child : entity->children()) Collect(child, out);
}

}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& call) {
    // Without an entity there is no tree to walk, so the call reaches this system alone. Otherwise
    // it also reaches other systems on the same entity.
    if (!withChildren || !entity()) {
        call(*this);
        return;
    }
    std::vector<ParticleSystem*> systems;
    Collect(entity(), systems);
    for (ParticleSystem* system : systems) call(*system);
}

// Each effect has a sequence of its own, so emitting takes nothing from the shared random source (which
// would change every later draw of the game) and a run repeats its effects.
ParticleSystem::ParticleSystem() : m_random(instanceId()) {}

void ParticleSystem::Awake() {
    // Children are left out: each system starts by its own flag.
    if (m_playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    if (m_playing) Advance(Time::deltaTime() * m_simulationSpeed);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (system.m_playing && system.m_emitting) return;
        // A stopped effect whose particles still live resumes at its present time; one that has
        // ended starts from 0.
        if (!system.m_playing) {
            system.m_time = 0.0f;
            system.m_emitDue = 0.0f;
        }
        system.m_playing = true;
        system.m_emitting = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        // A second stop must not move `m_emitEnd`, which would prolong the effect.
        if (!system.m_emitting) return;
        system.m_emitting = false;
        system.m_emitEnd = system.m_time;
        if (!system.m_hasParticles) system.m_playing = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        system.m_hasParticles = false;
        system.m_particles.clear();
        // While emitting, the effect plays on and fills up again.
        if (!system.m_emitting) system.m_playing = false;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& system) { return system.m_emitting || system.hasParticles(); };
    if (!withChildren || !entity()) return alive(*this);
    std::vector<ParticleSystem*> systems;
    Collect(entity(), systems);
    for (ParticleSystem* system : systems)
        if (alive(*system)) return true;
    return false;
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForEach(withChildren, [t, restart](ParticleSystem& system) {
        // The random sequence is not rewound, so a restart draws new directions. Without
        // `restart`, a system that is not playing stays untouched.
        if (restart) {
            system.m_time = 0.0f;
            system.m_hasParticles = false;
            system.m_particles.clear();
            system.m_emitDue = 0.0f;
            system.m_playing = true;
            system.m_emitting = true;
        }
        if (system.m_playing) system.Advance(t > 0 ? t : 0);
    });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || m_startLifetime <= 0) return;
    if (!m_playing) {
        m_time = 0.0f;
        m_emitDue = 0.0f;
        m_emitEnd = 0.0f;
        m_playing = true;
    }
    // Out of emission, the burst's particles are the last ones: the effect lives until they die.
    if (!m_emitting) m_emitEnd = m_time;
    m_hasParticles = true;
    for (int i = 0; i < count; ++i) EmitOne(0.0f);
}

void ParticleSystem::EmitOne(float age) {
    // Tested before the draws, so a refused particle uses up no random numbers.
    if (static_cast<int>(m_particles.size()) >= m_maxParticles) return;
    // Half the cone to either side: 25 degrees gives -12.5 to 12.5.
    const float turn = (static_cast<float>(m_random.NextDouble()) - 0.5f) * m_coneAngle * Mathf::Deg2Rad;
    const float around = static_cast<float>(m_random.NextDouble()) * 2.0f * Mathf::PI;
    // The square root spreads the starting points evenly over the disc; a plain draw would crowd
    // them at the centre.
    const float out = m_emitRadius * std::sqrt(static_cast<float>(m_random.NextDouble()));
    Particle particle;
    particle.position = {out * std::cos(around), out * std::sin(around), 0.0f};
    particle.velocity = Vector3{-std::sin(turn), std::cos(turn), 0.0f} * m_startSpeed;
    particle.lifetime = m_startLifetime;
    // Catches up the time since its emission moment; even at age 0 this sets the first size and
    // colour.
    Move(particle, age);
    m_particles.push_back(particle);
}

void ParticleSystem::Move(Particle& particle, float seconds) const {
    // Uses the velocity from before this step, so it must precede the velocity change. With
    // constant gravity the result is exact, and one long move equals several short ones but for
    // rounding.
    particle.position = particle.position + particle.velocity * seconds +
                        Vector3{0.0f, -0.5f * m_gravity * seconds * seconds, 0.0f};
    particle.velocity.y -= m_gravity * seconds;
    particle.age += seconds;
    const float t = particle.lifetime > 0 ? particle.age / particle.lifetime : 1.0f;
    particle.size = m_startSize * Mathf::Lerp(1.0f, m_endSizeFactor, t);
    particle.color = m_startColor * Color::Lerp(Color::white(), m_endColorFactor, t);
}

void ParticleSystem::Advance(float seconds) {
    const float start = m_time;
    m_time += seconds;
    // Existing particles move before new ones are added, since a new one has already been moved by
    // its own age.
    for (Particle& particle : m_particles) Move(particle, seconds);
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (m_emitting && m_rateOverTime > 0 && m_startLifetime > 0) {
        // Each particle owed in this step is sent out at its own moment, so it is as old as that makes it.
        const float until = !m_loop && m_time >= m_duration ? m_duration : m_time;
        // The fraction left over carries into the next step. At rate 10, a first step of 0.25 s
        // owes 2.5: two particles go out aged 0.15 and 0.05, and 0.5 stays owed.
        m_emitDue += std::max(0.0f, until - start) * m_rateOverTime;
        while (m_emitDue >= 1.0f) {
            m_emitDue -= 1.0f;
            const float age = m_time - (until - m_emitDue / m_rateOverTime);
            // In a long step a particle may be born and die; it is paid for but not added.
            if (age < m_startLifetime) EmitOne(age);
        }
    }
    if (m_emitting) {
        // Set before emission can end just below, so that the final lifetime is waited out.
        if (m_startLifetime > 0) m_hasParticles = true;
        if (!m_loop && m_time >= m_duration) {
            m_emitting = false;
            m_emitEnd = m_duration;
        }
    }
    // The last possible particle dies one lifetime after emission ends: 5 s of each ends the
    // effect at 10 s. One large step can pass through both phases.
    if (!m_emitting && m_hasParticles && m_time >= m_emitEnd + m_startLifetime) {
        m_hasParticles = false;
        m_particles.clear();
    }
    if (!m_emitting && !m_hasParticles) m_playing = false;
}

}  // namespace engine
