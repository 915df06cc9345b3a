/*
 * Plays a particle effect when enabled and hands the pooled instance back once its particles have
 * died. CheckAlive does the work and has to be called every frame, as it also keeps effects on
 * unscaled time running at real speed.
 */
#include "shell/content/ManagedParticle.h"

#include "engine/Time.h"
#include "shell/content/ObjectPoolManager.h"

namespace Zendra {

void ManagedParticle::Awake() {
    if (!m_particleSystem) m_particleSystem = entity()->GetComponentInChildren<engine::ParticleSystem>(true);
}

void ManagedParticle::OnEnable() {
    if (engine::ParticleSystem* system = m_particleSystem.get()) system->Play();
}

void ManagedParticle::SetUnscaledTime(bool bUnscaledTime) {
    if (m_bUnscaledTime == bUnscaledTime) return;
    m_bUnscaledTime = bUnscaledTime;
    if (!bUnscaledTime)
        if (engine::ParticleSystem* system = m_particleSystem.get()) system->Play();
}

void ManagedParticle::RestoreInstance(engine::Transform* trPool, const engine::Vector3& orgPosition,
                                      const engine::Quaternion& orgRotation, const engine::Vector3& orgScale,
                                      int orgLayer) {
    ManagedObject::RestoreInstance(trPool, orgPosition, orgRotation, orgScale, orgLayer);
    if (engine::ParticleSystem* system = m_particleSystem.get()) {
        // Stopped and cleared so that the next use does not begin with leftover particles;
        // OnEnable starts play again.
        system->Stop();
        system->Clear();
    }
}

void ManagedParticle::CheckAlive() {
    engine::ParticleSystem* system = m_particleSystem.get();
    if (!system) return;
    if (isManaged() && !system->IsAlive()) {
        ObjectPoolManager::PushInstance(this);
        // The instance is back with its pool, so its simulation is left alone.
        return;
    }
    if (!m_bUnscaledTime) return;
    const float t = engine::Time::timeScale();
    if (t > 0) {
        if (t != m_fAppliedTimeScale) {
            m_fAppliedTimeScale = t;
            // Cancels the time scale: at 0.5 the speed becomes 2, and 0.5 * 2 = 1.
            system->setSimulationSpeed(1.0f / t);
            if (!system->isPlaying()) system->Play();
        }
        return;
    }
    // No speed can make up for a scale of 0, so the effect is advanced by hand below at normal
    // speed. Storing 0 makes the next positive scale count as a change.
    if (m_fAppliedTimeScale != 0) {
        system->setSimulationSpeed(1.0f);
        m_fAppliedTimeScale = 0;
    }
    system->Simulate(engine::Time::unscaledDeltaTime(), true, false);
}

}  // namespace Zendra
