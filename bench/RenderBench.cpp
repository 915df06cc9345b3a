// One frame of the game's board at 720x1280 while hands are played at the normal speed: the engine's
// frame alone, and the frame with the offscreen drawing of the board (software surface, no display),
// against the 16.7 ms of a 60 fps frame; the drawn frame aims at 4 ms or less.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameWindow.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace {

class BoardFrame {
public:
    BoardFrame() {
        // The window stores the player's progress: a fresh data folder keeps the user's own untouched.
        std::string folder = (std::filesystem::temp_directory_path() / "gostop-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            error = "no temporary data folder";
            return;
        }
        setenv("GOSTOP_PERSISTENT_DIR", folder.c_str(), 1);
        setenv("GOSTOP_CLOUD_DIR", (folder + "/cloud").c_str(), 1);
        renderer = engine::Renderer::CreateOffscreen(720, 1280, engine::RenderSettings{}, &error);
        if (!renderer) return;
        game = std::make_unique<GameWindow>(*renderer, false);
        // The window opens on the play menu: Play deals once the game service has answered on its own
        // thread.
        if (!game->WaitForData(10.0) || !game->PressPlay()) {
            error = "the player's data did not load";
            return;
        }
        for (int i = 0; i < 1000 && game->handsDealt() == 0; ++i) game->Frame(1.0 / 60);
        if (game->handsDealt() == 0) error = "no hand was dealt";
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
    if (!board.game || !board.error.empty()) return state.SkipWithError(board.error.c_str());
    for (auto _ : state) board.game->Frame(1.0 / 60);
}
BENCHMARK(BM_BoardFrameLogic)->Unit(benchmark::kMillisecond);

void BM_BoardFrameLogicAndDrawing(benchmark::State& state) {
    BoardFrame board;
    if (!board.game || !board.error.empty()) return state.SkipWithError(board.error.c_str());
    for (auto _ : state) {
        board.game->Frame(1.0 / 60);
        board.game->Draw();
    }
}
BENCHMARK(BM_BoardFrameLogicAndDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
