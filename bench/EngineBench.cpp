// Frame-loop costs: one frame of a scene of 1,000 updating entities, and stepping 1,000 routines.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Routine.h"

namespace {

class Spinner : public engine::Component {
public:
    int turns = 0;

protected:
    void Update() override { ++turns; }
};

class Host : public engine::Component {};

engine::Routine Forever() {
    for (;;) co_yield nullptr;
}

void BM_FrameOf1000UpdatingEntities(benchmark::State& state) {
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    for (int i = 0; i < 1000; ++i) engine::Entity::Create("e")->AddComponent<Spinner>();
    engine.Tick(1.0 / 60);
    for (auto _ : state) engine.Tick(1.0 / 60);
}
BENCHMARK(BM_FrameOf1000UpdatingEntities);

void BM_Step1000RoutinesOneFrame(benchmark::State& state) {
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    auto* host = engine::Entity::Create("host")->AddComponent<Host>();
    for (int i = 0; i < 1000; ++i) host->StartCoroutine(Forever());
    engine.Tick(1.0 / 60);
    for (auto _ : state) engine.Tick(1.0 / 60);
}
BENCHMARK(BM_Step1000RoutinesOneFrame);

}  // namespace
