/*
 * Plays a particle effect each time its entity is enabled and hands it back to the pool once the
 * particle system is no longer alive.
 */
#include "shell/content/PoolParticle.h"

namespace Zendra {

void PoolParticle::Awake() {
    // A system set beforehand is kept.
    if (!m_particleSystem) m_particleSystem = entity()->GetComponentInChildren<engine::ParticleSystem>(true);
}

void PoolParticle::OnEnable() {
    if (engine::ParticleSystem* system = m_particleSystem.get()) system->Play();
}

void PoolParticle::RestoreDefault(PoolParticle*) {
    if (engine::ParticleSystem* system = m_particleSystem.get()) {
        system->Stop();
        system->Clear();
    }
}

void PoolParticle::CheckAlive() {
    engine::ParticleSystem* system = m_particleSystem.get();
    if (system && isInPool() && !system->IsAlive()) BackToPool();
}

}  // namespace Zendra
