#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

using testing_support::EngineTest;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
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
    Frames(7, 0.125);
    EXPECT_TRUE(system->isEmitting());
    Frames(1, 0.125);  // 1.0: emission over, the last particles live until 1.5
    EXPECT_FALSE(system->isEmitting());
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
    EXPECT_FLOAT_EQ(system->time(), 0.5f);

    engine::Time::setTimeScale(0.0f);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(system->time(), 0.5f);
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

    child->setLoop(true);
    child->Play(false);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive());
    Frames(1, 5.0);
    EXPECT_TRUE(child->isEmitting());
}

}  // namespace
