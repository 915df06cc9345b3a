#pragma once
// The registered-pool component of a particle effect: it goes back to its pool once the effect has died.
#include "engine/fx/ParticleSystem.h"
#include "shell/content/EntityPool.h"
#include "shell/content/PoolBehaviour.h"

namespace Zendra {

class PoolParticle : public PoolBehaviour<PoolParticle> {
public:
    engine::ParticleSystem* particleSystem() const { return m_particleSystem.get(); }
    void setParticleSystem(engine::ParticleSystem* system) { m_particleSystem = system; }
    void CheckAlive();

protected:
    void RestoreDefault(PoolParticle* templateObject) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override { CheckAlive(); }

private:
    engine::Ref<engine::ParticleSystem> m_particleSystem;
};

}  // namespace Zendra
