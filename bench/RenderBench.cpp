// One frame of the dealt board at 720x1280: the engine's frame alone, and the frame with the offscreen
// drawing of the board (software surface, no display), against the 16.7 ms of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/DealtBoard.h"
#include "engine/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace {

class BoardFrame {
public:
    BoardFrame() : engine(std::make_unique<engine::ManualClock>()) {
        engine::RenderSettings settings;
        renderer = engine::Renderer::CreateOffscreen(720, 1280, settings, &error);
        if (!renderer) return;
        engine.RegisterScene("Board", [] {});
        engine.LoadScene("Board");
        if (!DealtBoard::Build(engine, renderer->sprites(), {720, 1280})) error = "the board was not built";
        // The faces' text pictures are made in the first frame; the benchmark measures the steady frames.
        engine.Tick(1.0 / 60);
        renderer->Draw(engine);
    }
    ~BoardFrame() { engine.Quit(); }

    engine::Engine engine;
    std::unique_ptr<engine::Renderer> renderer;
    std::string error;
};

void BM_BoardFrameLogic(benchmark::State& state) {
    BoardFrame board;
    if (!board.error.empty()) return state.SkipWithError(board.error.c_str());
    for (auto _ : state) board.engine.Tick(1.0 / 60);
}
BENCHMARK(BM_BoardFrameLogic)->Unit(benchmark::kMillisecond);

void BM_BoardFrameLogicAndDrawing(benchmark::State& state) {
    BoardFrame board;
    if (!board.error.empty()) return state.SkipWithError(board.error.c_str());
    for (auto _ : state) {
        board.engine.Tick(1.0 / 60);
        board.renderer->Draw(board.engine);
    }
}
BENCHMARK(BM_BoardFrameLogicAndDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
