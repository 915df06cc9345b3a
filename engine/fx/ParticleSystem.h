#pragma once
// The state of a particle effect without its drawing: it emits for `duration` seconds of simulation time
// (for ever when looping), each particle lives `startLifetime` seconds, and it is alive while it emits or
// any particle lives. Simulation time is game time times `simulationSpeed`; `Simulate` advances it by hand.
#include "engine/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    float duration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds > 0 ? seconds : 0; }
    float startLifetime() const { return m_startLifetime; }
    void setStartLifetime(float seconds) { m_startLifetime = seconds > 0 ? seconds : 0; }
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    float simulationSpeed() const { return m_simulationSpeed; }
    // Negative speeds and NaN count as 0 (the effect stands still).
    void setSimulationSpeed(float speed) { m_simulationSpeed = speed > 0 ? speed : 0; }
    bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool play) { m_playOnAwake = play; }

    // Simulation seconds since the effect was last started.
    float time() const { return m_time; }
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_emitting; }
    bool hasParticles() const { return m_hasParticles; }

    // Starts the effect (from time 0 unless it is playing already); with children, every effect below too.
    void Play(bool withChildren = true);
    // Stops emitting; the particles out live their lifetime.
    void Stop(bool withChildren = true);
    // Removes every particle at once.
    void Clear(bool withChildren = true);
    // Emitting or with a living particle (with children: any effect below too).
    bool IsAlive(bool withChildren = true) const;
    // Advances the simulation by `t` seconds by hand, whatever the speed; with `restart`, from time 0.
    void Simulate(float t, bool withChildren = true, bool restart = true);

protected:
    void Awake() override;
    void Update() override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& call);
    void Advance(float seconds);

    float m_duration = 5.0f;
    float m_startLifetime = 5.0f;
    bool m_loop = false;
    float m_simulationSpeed = 1.0f;
    bool m_playOnAwake = false;

    float m_time = 0.0f;
    float m_emitEnd = 0.0f;  // when emission stopped
    bool m_playing = false;
    bool m_emitting = false;
    bool m_hasParticles = false;
};

}  // namespace engine
