#pragma once
// A pooled instance that carries a particle effect: it goes back to its pool once the effect has died,
// and can run the effect at real time whatever the engine's time scale.
#include "engine/fx/ParticleSystem.h"
#include "shell/content/ManagedObject.h"

namespace Zendra {

class ManagedParticle : public ManagedObject {
public:
    engine::ParticleSystem* particleSystem() const { return m_particleSystem.get(); }
    void setParticleSystem(engine::ParticleSystem* system) { m_particleSystem = system; }
    bool unscaledTime() const { return m_bUnscaledTime; }
    // Switched off, the effect plays again; the simulation speed last applied stays.
    void SetUnscaledTime(bool bUnscaledTime);
    float appliedTimeScale() const { return m_fAppliedTimeScale; }

    void RestoreInstance(engine::Transform* trPool, const engine::Vector3& orgPosition,
                         const engine::Quaternion& orgRotation, const engine::Vector3& orgScale,
                         int orgLayer) override;
    void CheckAlive();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override { CheckAlive(); }

private:
    engine::Ref<engine::ParticleSystem> m_particleSystem;
    bool m_bUnscaledTime = false;
    float m_fAppliedTimeScale = 1.0f;
};

}  // namespace Zendra
