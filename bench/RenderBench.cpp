// One frame of the game's board at 720x1280 while hands are played at the normal speed: the engine's
// frame alone, and the frame with the offscreen drawing of the board (software surface, no display),
// against the 16.7 ms of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameWindow.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace {

class BoardFrame {
public:
    BoardFrame() {
        renderer = engine::Renderer::CreateOffscreen(720, 1280, engine::RenderSettings{}, &error);
        if (!renderer) return;
        game = std::make_unique<GameWindow>(*renderer, false);
        // Past the deal, into the turns; the faces' text pictures are made in the first drawings.
        for (int i = 0; i < 300; ++i) game->Frame(1.0 / 60);
        game->Draw();
    }

    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<GameWindow> game;
    std::string error;
};

void BM_BoardFrameLogic(benchmark::State& state) {
    BoardFrame board;
    if (!board.game) return state.SkipWithError(board.error.c_str());
    for (auto _ : state) board.game->Frame(1.0 / 60);
}
BENCHMARK(BM_BoardFrameLogic)->Unit(benchmark::kMillisecond);

void BM_BoardFrameLogicAndDrawing(benchmark::State& state) {
    BoardFrame board;
    if (!board.game) return state.SkipWithError(board.error.c_str());
    for (auto _ : state) {
        board.game->Frame(1.0 / 60);
        board.game->Draw();
    }
}
BENCHMARK(BM_BoardFrameLogicAndDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
