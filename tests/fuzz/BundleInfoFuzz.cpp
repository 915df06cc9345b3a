// The bundles' description (BundleInfo.txt) as the bundle manager reads it at start-up, beside a manifest
// and bundles the content tool built: the start-up ends, and the download and preload totals it counts
// are sizes that are not negative.
#include <chrono>
#include <thread>

#include "engine/Entity.h"
#include "engine/content/BundleBuilder.h"
#include "shell/content/BundleManager.h"
#include "tests/fuzz/FuzzData.h"
#include "tests/fuzz/FuzzInput.h"

using Zendra::BundleManager;

namespace {

// base <- ui (preload), lone; built once per run, read through file:// addresses.
std::filesystem::path BuiltBundles() {
    static const std::filesystem::path platform = [] {
        const fuzz::DataFolder& folder = fuzz::DataFolder::Get();
        folder.Write("source/base/shared.txt", "shared");
        folder.Write("source/ui/panel.txt", "panel");
        folder.Write("source/ui/bundle.json", R"({"dependencies":["base"],"preload":true})");
        folder.Write("source/lone/lone.txt", "lone");
        const auto built =
            engine::BundleBuilder::Build(folder.path() / "source", folder.path() / "built", {});
        fuzz::Check(built.ok, "the content tool builds the bundles");
        return folder.path() / "built" / "Standalones";
    }();
    return platform;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    engine::Engine& running = fuzz::HeadlessEngine();
    const std::filesystem::path platform = BuiltBundles();
    fuzz::DataFolder::Get().Write(
        (std::filesystem::path("built") / "Standalones" / BundleManager::BUNDLE_INFO_FILE).string(),
        fuzz::Text(data, size));
    BundleManager::setCustomDownloadURL("file://" + platform.string());
    static BundleManager* const manager =
        engine::Entity::Create("BundleManager")->AddComponent<BundleManager>();
    BundleManager::InitManager(false);
    // The downloads finish on worker threads; the manager waits at the preload, which is not started.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (BundleManager::currentStatus() == BundleManager::STATUS::INITIALIZE_STARTED ||
           BundleManager::currentStatus() == BundleManager::STATUS::LOADING_MANIFEST) {
        fuzz::Check(std::chrono::steady_clock::now() < until, "the start-up ends");
        running.Tick(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (!BundleManager::isError()) {
        fuzz::Check(manager->totalDownloadSize >= 0, "the download total is a size");
        fuzz::Check(manager->totalPreloadSize >= 0, "the preload total is a size");
    }
    manager->Clear();
    return 0;
}
