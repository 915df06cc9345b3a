/*
 * Steps particle systems through chosen slices of time and checks when emission stops, when the
 * effect dies, and where, how large and how faded its particles are. Time reaches a system in two
 * ways: Frames runs engine frames, which the time scale and the simulation speed affect, and
 * Simulate advances the system directly. The lifetime tests step in eighths of a second, which
 * floating point holds exactly, so limits such as 1.0 and 1.5 are met without rounding.
 */
#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

using testing_support::EngineTest;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    // Emission of 1 second and particles of 0.5 seconds make an effect that ends at 1.5 unless a
    // test changes them.
    engine::ParticleSystem* Make(const char* name, engine::Entity* parent = nullptr) {
        auto* system = engine::Entity::Create(name, parent)->AddComponent<engine::ParticleSystem>();
        system->setDuration(1.0f);
        system->setStartLifetime(0.5f);
        return system;
    }
};

TEST_F(ParticleSystemTest, LivesForItsDurationAndTheLastParticlesLifetime) {
    auto* system = Make("fx");
    EXPECT_FALSE(system->IsAlive());
    system->Play();
    // Seven steps reach 0.875, one step short of the duration.
    Frames(7, 0.125);
    EXPECT_TRUE(system->isEmitting());
    Frames(1, 0.125);  // 1.0: emission over, the last particles live until 1.5
    EXPECT_FALSE(system->isEmitting());
    // Reaches 1.375, with particles still alive; the next step lands on 1.5 and ends the effect.
    Frames(3, 0.125);
    EXPECT_TRUE(system->IsAlive());
    Frames(1, 0.125);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, SimulationSpeedScalesGameTimeAndSimulateAdvancesByHand) {
    auto* system = Make("fx");
    system->setSimulationSpeed(2.0f);
    system->Play();
    Frames(1, 0.25);
    // 0.25 seconds at double speed.
    EXPECT_FLOAT_EQ(system->time(), 0.5f);

    engine::Time::setTimeScale(0.0f);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(system->time(), 0.5f);
    // Stepping by hand ignores both the stopped time scale and the speed of 2: 0.5 + 0.25 = 0.75.
    // The last argument false continues from the current time; without it the next call starts
    // over and ends at 0.1.
    system->Simulate(0.25f, true, false);
    EXPECT_FLOAT_EQ(system->time(), 0.75f);
    system->Simulate(0.1f);
    EXPECT_FLOAT_EQ(system->time(), 0.1f);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(ParticleSystemTest, StopAndClearReachTheChildren) {
    auto* parent = Make("fx");
    auto* child = Make("child", parent->entity());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Frames(1, 0.1);
    parent->Stop();
    EXPECT_TRUE(parent->IsAlive());
    parent->Clear();
    EXPECT_FALSE(parent->IsAlive());
    EXPECT_FALSE(child->IsAlive(false));

    // Passing false limits a call to the system itself. The child alone is playing here, so the
    // parent is dead by itself but alive when its children count.
    child->setLoop(true);
    child->Play(false);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive());
    // Five seconds are far beyond the duration of 1, so it is the loop that keeps the child
    // emitting.
    Frames(1, 5.0);
    EXPECT_TRUE(child->isEmitting());
}

TEST_F(ParticleSystemTest, EmitsAtItsRateAlongTheUpOfItsEntityAndAgesEachParticle) {
    auto* system = Make("fx");
    system->setLoop(true);
    system->setStartLifetime(1.0f);
    system->setRateOverTime(4.0f);
    system->setConeAngle(0.0f);
    system->setStartSpeed(10.0f);
    system->setStartSize(2.0f);
    system->setEndSizeFactor(0.0f);
    system->setStartColor(engine::Color::red());
    system->setEndColorFactor(engine::Color(1, 1, 1, 0));
    system->Simulate(0.5f);
    // Sent out at 0.25 and 0.5 of the half second: each as far, as small and as faded as its age says.
    ASSERT_EQ(system->particleCount(), 2);
    for (const engine::Particle& particle : system->particles()) {
        // With no cone the path is straight up. At age 0.25 a particle is 2.5 up, 1.5 large and
        // has an alpha of 0.75.
        EXPECT_NEAR(particle.position.x, 0.0f, 1e-5f);
        EXPECT_NEAR(particle.position.y, 10.0f * particle.age, 1e-4f);
        EXPECT_NEAR(particle.size, 2.0f * (1.0f - particle.age), 1e-4f);
        EXPECT_NEAR(particle.color.a, 1.0f - particle.age, 1e-4f);
        EXPECT_EQ(particle.color.r, 1.0f);
    }
    // The oldest particle comes first: the one sent out at 0.25 is 0.25 old, the one sent out at
    // 0.5 is new.
    EXPECT_NEAR(system->particles()[0].age, 0.25f, 1e-5f);
    EXPECT_NEAR(system->particles()[1].age, 0.0f, 1e-5f);

    // Each dies at the end of its lifetime; the rate keeps the count steady.
    system->Simulate(3.0f, true, false);
    // Four a second, each living one second, leave four alive.
    EXPECT_EQ(system->particleCount(), 4);
    for (const engine::Particle& particle : system->particles()) EXPECT_LT(particle.age, 1.0f);
    system->setMaxParticles(2);
    // Starting over, one second would send out four, but the limit holds the count at two.
    system->Simulate(1.0f);
    EXPECT_EQ(system->particleCount(), 2);
}

TEST_F(ParticleSystemTest, ParticlesEndWithTheirEffect) {
    auto* system = Make("fx");
    system->setRateOverTime(20.0f);
    system->Play();
    Frames(4, 0.125);
    EXPECT_GT(system->particleCount(), 0);
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    // Clearing removed the particles without ending emission, so this frame sends out new ones.
    Frames(1, 0.125);
    system->Stop();
    Frames(3, 0.125);  // the last particle, sent out at 0.625, dies at 1.125
    EXPECT_GT(system->particleCount(), 0);
    Frames(1, 0.125);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->IsAlive());

    // A burst out of emission keeps the effect alive until its particles die.
    system->setRateOverTime(0.0f);
    system->Emit(3);
    EXPECT_EQ(system->particleCount(), 3);
    EXPECT_TRUE(system->IsAlive());
    // Four steps make up the burst's lifetime of 0.5; with a rate of 0 nothing follows it.
    Frames(4, 0.125);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_FALSE(system->isPlaying());
}

}  // namespace
