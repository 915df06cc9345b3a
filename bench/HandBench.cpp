// Whole hands on the game's scene, headless, both seats on auto play, with the all-zero speed preset:
// the deal, every turn and the end of the hand through the engine's frames, one core.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/Time.h"
#include "game/play/AutoPlayRunner.h"

namespace {

using namespace Moonfield;

void BM_WholeHandAutoPlay(benchmark::State& state) {
    AutoPlayRunner table;
    std::int64_t unfinished = 0;
    const int firstFrame = engine::Time::frameCount();
    for (auto _ : state)
        if (!table.PlayHand().finished) ++unfinished;
    state.counters["frames/hand"] = benchmark::Counter(
        static_cast<double>(engine::Time::frameCount() - firstFrame), benchmark::Counter::kAvgIterations);
    state.counters["hands/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["unfinished"] = static_cast<double>(unfinished);
}
BENCHMARK(BM_WholeHandAutoPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
