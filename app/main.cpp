// The game executable: the board in a window where there is a display, N frames offscreen with a
// screenshot of the last (`--frames N --screenshot FILE`), or the engine headless (`--headless`).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/DealtBoard.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioOutput.h"
#include "engine/render/FramePacer.h"
#include "engine/render/MixerOutput.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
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

// The game's scene once it exists, else the dealt board. False when neither can be shown.
bool ShowBoard(engine::Engine& engine, engine::Renderer& renderer) {
    if (engine.HasScene("Game")) return engine.LoadScene("Game");
    engine.RegisterScene("Board", [] {});
    engine.LoadScene("Board");
    const engine::Vector2 screen{static_cast<float>(renderer.width()), static_cast<float>(renderer.height())};
    return DealtBoard::Build(engine, renderer.sprites(), screen) != nullptr;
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

int RunScreenshot(const Options& options) {
    const engine::RenderSettings settings = engine::RenderSettings::Load();
    std::string error;
    auto renderer =
        engine::Renderer::CreateOffscreen(settings.m_iWidth, settings.m_iHeight, settings, &error);
    if (!renderer) {
        std::fprintf(stderr, "gostop: cannot draw offscreen: %s\n", error.c_str());
        return 1;
    }
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    if (!ShowBoard(engine, *renderer)) {
        std::fprintf(stderr, "gostop: the board could not be built (see the log above)\n");
        return 1;
    }
    const int frames = options.frames < 1 ? 1 : options.frames;
    for (int i = 0; i < frames; ++i) engine.Tick(1.0 / 60);
    renderer->Draw(engine);
    const bool saved = renderer->SavePng(options.screenshot, &error);
    if (saved)
        std::printf("gostop: drew %d frames of %dx%d offscreen; the last is in %s\n", frames,
                    renderer->width(), renderer->height(), options.screenshot.c_str());
    else
        std::fprintf(stderr, "gostop: %s\n", error.c_str());
    engine.Quit();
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
    engine::Engine engine;
    if (!ShowBoard(engine, *renderer)) {
        std::fprintf(stderr, "gostop: the board could not be built (see the log above)\n");
        return 1;
    }
    engine::FramePacer pacer;
    engine::EventSystem events;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (!renderer->PumpEvents(&events)) break;
        engine.RunFrame();
        renderer->Draw(engine);
        renderer->Present();
        pacer.Wait();
    }
    engine.Quit();
    return 0;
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
    }
    int status = 0;
    if (options.headless)
        status = RunHeadless(options);
    else if (!options.screenshot.empty())
        status = RunScreenshot(options);
    else
        status = RunWindow(options);
    // Before any static goes: services' workers, then the web requests, then the network library.
    services::ProcessShutdown::Run();
    return status;
}
