// The game executable: the board playing hands in a window where there is a display, N frames of it
// offscreen with a screenshot of the last (`--frames N --screenshot FILE`), the engine headless
// (`--headless`), or whole games headless through the play manager with both seats on auto play,
// printing each hand and then the level, the money and the record
// (`--headless --hands N --seed S [--speed zero|preset]`).
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/GameWindow.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioOutput.h"
#include "engine/math/Random.h"
#include "engine/render/FramePacer.h"
#include "engine/render/MixerOutput.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "game/play/PlayManager.h"
#include "game/play/PlayManagerRunner.h"
#include "services/ProcessShutdown.h"

namespace {

class FrameCounter : public engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

struct Options {
    int frames = -1;  // -1: as many as the mode runs by itself
    bool headless = false;
    std::string screenshot;
    int hands = -1;  // -1: no hands, the engine alone
    std::uint32_t seed = 0;
    bool zeroSpeed = true;
};

// The sound effects the build synthesised, as clips under "sounds/<name>".
void RegisterSounds() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(GOSTOP_SOUND_DIR, error)) {
        if (entry.path().extension() != ".wav") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                              std::istreambuf_iterator<char>()};
        const std::string name = "sounds/" + entry.path().stem().string();
        if (auto clip = engine::AudioClip::FromWav(bytes, name)) engine::AudioClips::Register(name, clip);
    }
}

int NotReady() {
    std::fprintf(stderr, "gostop: the board could not be built (see the log above)\n");
    return 1;
}

int RunHeadless(const Options& options) {
    const int frames = options.frames < 0 ? 10 : options.frames;
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    engine.RegisterScene("Boot",
                         [] { engine::Entity::Create("FrameCounter")->AddComponent<FrameCounter>(); });
    engine.LoadScene("Boot");
    for (int i = 0; i < frames; ++i) engine.Tick(1.0 / 60);
    auto* counter = engine.FindObjectOfType<FrameCounter>();
    std::printf("gostop: ran scene '%s' headless for %d frames (%.3f s of game time, %d updates)\n",
                engine.activeSceneName().c_str(), engine::Time::frameCount(), engine::Time::time(),
                counter ? counter->updates : 0);
    engine.Quit();  // also saves the stored preferences
    return 0;
}

// Plays the hands through the play manager and prints each one's result, then the level, the money and
// the record; from the same seed and stored data the same lines.
int RunHands(const Options& options) {
    engine::Random::SetSeed(options.seed);
    const int maxFrames = options.zeroSpeed ? 5000 : 60 * 60 * 30;
    int playerWins = 0, computerWins = 0, draws = 0, unfinished = 0;
    std::int64_t playerMoney = 0;  // the money that moved towards the player, negative for a loss
    {
        Moonfield::PlayManagerRunner runner(options.zeroSpeed);
        if (!runner.WaitForData()) {
            std::fprintf(stderr, "gostop: the player's data did not load\n");
            return 1;
        }
        for (int hand = 1; hand <= options.hands; ++hand) {
            const Moonfield::PlayManagerRunner::Hand played = runner.PlayHand(maxFrames);
            draws += played.draws;
            if (!played.finished) {
                ++unfinished;
                std::printf("hand %d: unfinished after %d frames\n", hand, maxFrames);
                break;
            }
            const Moonfield::ResultInfo& result = played.result;
            const bool player = result.isPlayerWin();
            ++(player ? playerWins : computerWins);
            playerMoney += player ? result.earnMoeny() : -result.earnMoeny();
            std::printf("hand %d: level %d, %s wins, score %d, multiplier x%" PRId64 ", money %" PRId64
                        "%s\n",
                        hand, played.level, player ? "player" : "computer", result.score(),
                        result.multiplier(), result.earnMoeny(), played.threeShit ? " (third ppeok)" : "");
            // The runner stored the progress on the device as the hand settled.
            const Moonfield::RecordSave& saved = Moonfield::PlayManager::playRecord();
            std::printf("saved: level %d, money %lld, record %d-%d\n",
                        Moonfield::PlayManager::userLevel().Value(),
                        static_cast<long long>(Moonfield::PlayManager::playerMoney().Value()),
                        saved.totalWin(), saved.totalLose());
            std::fflush(stdout);
        }
        const Moonfield::RecordSave& record = Moonfield::PlayManager::playRecord();
        std::printf("level %d, money %" PRId64 ", opponent %" PRId64 "\n",
                    Moonfield::PlayManager::userLevel().Value(),
                    Moonfield::PlayManager::playerMoney().Value(),
                    Moonfield::PlayManager::enemyMoney().Value());
        std::printf("record: %d wins, %d losses, earned %" PRId64 ", lost %" PRId64 ", best win %" PRId64
                    ", best streak %d, best score %d\n",
                    record.totalWin(), record.totalLose(), record.totalEarnMoney(), record.totalLossMoney(),
                    record.topEarnMoney(), record.topWinStreak(), record.topScore());
    }
    std::printf("summary: %d hands, player %d, computer %d, draws %d, unfinished %d, player money %+" PRId64
                "\n",
                options.hands, playerWins, computerWins, draws, unfinished, playerMoney);
    return unfinished == 0 ? 0 : 1;
}

int RunScreenshot(const Options& options) {
    const engine::RenderSettings settings = engine::RenderSettings::Load();
    std::string error;
    auto renderer =
        engine::Renderer::CreateOffscreen(settings.m_iWidth, settings.m_iHeight, settings, &error);
    if (!renderer) {
        std::fprintf(stderr, "gostop: cannot draw offscreen: %s\n", error.c_str());
        return 1;
    }
    GameWindow game(*renderer, false);
    if (!game.ready()) return NotReady();
    // The frames are counted from the player's data: without it no hand is dealt and every picture
    // would show the same empty board.
    constexpr double kDataWaitSeconds = 10.0;
    if (!game.WaitForData(kDataWaitSeconds)) {
        const std::string& reason = Moonfield::PlayManager::notReadyReason();
        std::fprintf(
            stderr, "gostop: no screenshot: the player's data %s\n",
            reason.empty() ? "did not load within 10 seconds" : ("cannot be played: " + reason).c_str());
        return 1;
    }
    const int frames = options.frames < 1 ? 1 : options.frames;
    for (int i = 0; i < frames; ++i) game.Frame(1.0 / 60);
    game.Draw();
    const bool saved = renderer->SavePng(options.screenshot, &error);
    if (saved)
        std::printf("gostop: drew %d frames of %dx%d offscreen; the last is in %s\n", frames,
                    renderer->width(), renderer->height(), options.screenshot.c_str());
    else
        std::fprintf(stderr, "gostop: %s\n", error.c_str());
    return saved ? 0 : 1;
}

int RunWindow(const Options& options) {
    const engine::RenderSettings settings = engine::RenderSettings::Load();
    std::string error;
    auto renderer = engine::Renderer::CreateWindow(settings, &error);
    if (!renderer) {
        std::fprintf(stderr,
                     "gostop: cannot open the window: %s\n"
                     "  without a display run `gostop --headless`, or `gostop --frames N --screenshot FILE`\n"
                     "  to save a picture of the board\n",
                     error.c_str());
        return 1;
    }
    std::unique_ptr<engine::MixerOutput> sound = engine::MixerOutput::Open(&error);
    if (sound)
        engine::AudioOutput::Install(sound.get());
    else
        std::fprintf(stderr, "gostop: playing without sound: %s\n", error.c_str());
    RegisterSounds();
    int status = 0;
    {
        GameWindow game(*renderer, sound != nullptr);
        engine::FramePacer pacer;
        engine::EventSystem events;
        using Clock = std::chrono::steady_clock;
        Clock::time_point last = Clock::now();
        if (!game.ready()) status = NotReady();
        for (int frame = 0; status == 0 && (options.frames < 0 || frame < options.frames); ++frame) {
            if (!renderer->PumpEvents(&events)) break;
            const Clock::time_point now = Clock::now();
            // A stall (a dragged window) is not played as one long frame.
            const double seconds = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
            last = now;
            game.Frame(seconds);
            // A board where nothing moved keeps its last picture: an idle window costs little.
            if (game.DrawIfChanged()) renderer->Present();
            pacer.Wait();
        }
    }
    // The output goes with this function; nothing may play into it after.
    engine::AudioOutput::Install(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc)
            options.frames = std::atoi(argv[++i]);
        else if (arg == "--screenshot" && i + 1 < argc)
            options.screenshot = argv[++i];
        else if (arg == "--headless")
            options.headless = true;
        else if (arg == "--hands" && i + 1 < argc)
            options.hands = std::atoi(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc)
            options.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--speed" && i + 1 < argc) {
            const std::string speed = argv[++i];
            if (speed != "zero" && speed != "preset") {
                std::fprintf(stderr, "gostop: --speed takes zero or preset, not '%s'\n", speed.c_str());
                return 2;
            }
            options.zeroSpeed = speed == "zero";
        }
    }
    int status = 0;
    if (options.headless && options.hands >= 0)
        status = RunHands(options);
    else if (options.headless)
        status = RunHeadless(options);
    else if (!options.screenshot.empty())
        status = RunScreenshot(options);
    else
        status = RunWindow(options);
    // Before any static goes: services' workers, then the web requests, then the network library.
    services::ProcessShutdown::Run();
    return status;
}
