#pragma once
// The state of a particle effect without its drawing: it emits for `duration` seconds of simulation time
// (for ever when looping), each particle lives `startLifetime` seconds, and it is alive while it emits or
// any particle lives. Simulation time is game time times `simulationSpeed`; `Simulate` advances it by hand.
// While it emits it sends out `rateOverTime` particles a second from its entity's origin along the
// entity's up, within a cone; each keeps its place, speed, size and colour in the entity's own space,
// which the renderer reads.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

namespace engine {

// One particle, in its entity's own space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 0;
    float size = 0;  // its width and height now
    Color color;     // its colour and alpha now
};

class ParticleSystem : public Component {
public:
    ParticleSystem();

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

    // Particles sent out per second of emission (negative counts as 0).
    float rateOverTime() const { return m_rateOverTime; }
    void setRateOverTime(float rate) { m_rateOverTime = rate > 0 ? rate : 0; }
    // No more than this many live at once; the rest are not emitted.
    int maxParticles() const { return m_maxParticles; }
    void setMaxParticles(int count) { m_maxParticles = count > 0 ? count : 0; }
    float startSpeed() const { return m_startSpeed; }
    void setStartSpeed(float speed) { m_startSpeed = speed; }
    float startSize() const { return m_startSize; }
    void setStartSize(float size) { m_startSize = size > 0 ? size : 0; }
    const Color& startColor() const { return m_startColor; }
    void setStartColor(const Color& color) { m_startColor = color; }
    // A particle's size and colour at the end of its life, as factors of its start (linear in between).
    float endSizeFactor() const { return m_endSizeFactor; }
    void setEndSizeFactor(float factor) { m_endSizeFactor = factor > 0 ? factor : 0; }
    const Color& endColorFactor() const { return m_endColorFactor; }
    void setEndColorFactor(const Color& factor) { m_endColorFactor = factor; }
    // Full width of the cone of directions about the entity's up, in degrees, and the radius of the
    // disc about the origin the particles start from.
    float coneAngle() const { return m_coneAngle; }
    void setConeAngle(float degrees) { m_coneAngle = degrees > 0 ? degrees : 0; }
    float emitRadius() const { return m_emitRadius; }
    void setEmitRadius(float radius) { m_emitRadius = radius > 0 ? radius : 0; }
    // Pulls the particles down the entity's y, in units per second per second.
    float gravity() const { return m_gravity; }
    void setGravity(float gravity) { m_gravity = gravity; }

    // How the particles are drawn: the sprite of the name (none: a soft disc), added onto what lies
    // under them rather than blended over it.
    const std::string& sprite() const { return m_sprite; }
    void setSprite(std::string name) { m_sprite = std::move(name); }
    bool additive() const { return m_additive; }
    void setAdditive(bool additive) { m_additive = additive; }

    const std::vector<Particle>& particles() const { return m_particles; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Sends out `count` particles at once (within the maximum), playing or not; they live as emitted ones do.
    void Emit(int count);

    // Simulation seconds since the effect was last started.
    float time() const { return m_time; }
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_emitting; }
    bool hasParticles() const { return m_hasParticles || !m_particles.empty(); }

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
    void EmitOne(float age);
    void Move(Particle& particle, float seconds) const;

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

    float m_rateOverTime = 10.0f;
    int m_maxParticles = 1000;
    float m_startSpeed = 5.0f;
    float m_startSize = 1.0f;
    Color m_startColor = Color::white();
    float m_endSizeFactor = 1.0f;
    Color m_endColorFactor = Color::white();
    float m_coneAngle = 25.0f;
    float m_emitRadius = 0.0f;
    float m_gravity = 0.0f;
    std::string m_sprite;
    bool m_additive = false;

    std::vector<Particle> m_particles;
    float m_emitDue = 0.0f;  // the part of a particle owed to the emission so far
    SeededRandom m_random;
};

}  // namespace engine
