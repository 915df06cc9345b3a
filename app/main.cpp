// The game executable. Until the game scene exists it runs the engine headless for a few frames.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Time.h"
#include "services/ProcessShutdown.h"

namespace {

class FrameCounter : public engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

}  // namespace

int main(int argc, char** argv) {
    int frames = 10;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    engine.RegisterScene("Boot", [] { engine::Entity::Create("FrameCounter")->AddComponent<FrameCounter>(); });
    engine.LoadScene("Boot");
    for (int i = 0; i < frames; ++i) engine.Tick(1.0 / 60);
    auto* counter = engine.FindObjectOfType<FrameCounter>();
    std::printf("gostop: ran scene '%s' headless for %d frames (%.3f s of game time, %d updates)\n",
                engine.activeSceneName().c_str(), engine::Time::frameCount(), engine::Time::time(),
                counter ? counter->updates : 0);
    engine.Quit();  // also saves the stored preferences
    // Before any static goes: services' workers, then the web requests, then the network library.
    services::ProcessShutdown::Run();
    return 0;
}
