#pragma once
// Bundles the content tool built, served by a loopback server that counts what it hands out, with the
// bundle manager reading its settings from a data folder of the test's own and caching into a fresh
// player's data folder.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/content/BundleBuilder.h"
#include "shell/content/AsyncBundleRequest.h"
#include "shell/content/BundleManager.h"
#include "shell/content/ManagedBundle.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

// The resolver's headers that the HTTP server pulls in define STATUS as a macro; the manager's
// STATUS is read after them here.
#ifdef STATUS
#undef STATUS
#endif

namespace testing_support {

class BundleTest : public EngineTest {
protected:
    using BundleManager = Zendra::BundleManager;
    using STATUS = BundleManager::STATUS;

    BundleTest() {
        engine::Application::SetDataPath(data.path().string());
        BundleManager::setCustomDownloadURL("");
        server.Get("/Standalones/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            std::string body;
            bool isMissing = false, isDropped = false;
            {
                // A test changes what is served between its cases, while a request may still be served.
                std::lock_guard lock(mutex);
                ++served[name];
                order.push_back(name);
                auto it = altered.find(name);
                if (it != altered.end()) body = it->second;
                isMissing = missing.count(name) > 0;
                isDropped = dropped.count(name) > 0;
            }
            const int now = ++inFlight;
            for (int seen = maxInFlight.load();
                 now > seen && !maxInFlight.compare_exchange_weak(seen, now);) {
            }
            if (isMissing || !built.Has("Standalones/" + name)) {
                res.status = 404;
            } else if (isDropped) {
                const std::string full = built.Read("Standalones/" + name);
                res.set_content_provider(full.size(), "application/octet-stream",
                                         [full](size_t, size_t, httplib::DataSink& sink) {
                                             sink.write(full.data(), full.size() / 2);
                                             return false;
                                         });
            } else {
                // A short pause keeps several downloads in flight together.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                res.set_content(body.empty() ? built.Read("Standalones/" + name) : body,
                                "application/octet-stream");
            }
            --inFlight;
        });
    }
    ~BundleTest() override {
        if (manager) manager->Clear();
        engine::Application::SetDataPath("");
        BundleManager::setCustomDownloadURL("");
    }

    // base <- fonts <- ui (preload), base <- game (preload), lone; plus the index bundle.
    void BuildDefault() {
        source.Write("base/shared.txt", "shared");
        source.Write("fonts/font.txt", "font");
        source.Write("fonts/bundle.json", R"({"dependencies":["base"]})");
        source.Write("ui/panel.txt", "panel");
        source.Write("ui/bundle.json", R"({"dependencies":["fonts"],"preload":true})");
        source.Write("game/scenes/Game.scene", "{}");
        source.Write("game/card.template", R"({"template":"Card"})");
        source.Write("game/bundle.json", R"({"dependencies":["base"],"preload":true})");
        source.Write("lone/lone.txt", "lone");
        Build();
    }
    void Build() {
        engine::BundleBuilder::Options options;
        options.indexBundleName = "zendra_assetinfo";
        result = engine::BundleBuilder::Build(source.path(), built.path(), options);
        ASSERT_TRUE(result.ok) << result.error;
    }
    void WriteSettings(int capacity, bool streaming = false) {
        data.Write("Zendra.BundleSettings.json",
                   "{\"downloadBaseUrl\":\"" + server.url("") +
                       "\",\"preDownloadCapacity\":" + std::to_string(capacity) +
                       ",\"loadFromStreamingAssets\":" + (streaming ? "true" : "false") +
                       ",\"downloadTimeout\":10}");
    }
    // Adds the manager (once) and starts it (its first step runs at once).
    void StartManager(bool autoPredownload = true) {
        if (!manager) manager = engine::Entity::Create("BundleManager")->AddComponent<BundleManager>();
        ASSERT_NE(manager, nullptr);
        BundleManager::InitManager(autoPredownload);
    }
    // Runs frames until `done` holds (downloads finish on worker threads); false after 10 s.
    bool RunUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    int Served(const std::string& name) {
        std::lock_guard lock(mutex);
        return served[name];
    }
    int ServedBundles() {
        std::lock_guard lock(mutex);
        int n = 0;
        for (auto& [name, count] : served)
            if (result.manifest.Find(name)) n += count;
        return n;
    }
    // Every file in the bundle cache, temporaries included.
    std::size_t CacheFiles() const {
        std::size_t n = 0;
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(persistent / "BundleCache", ec))
            n += entry.is_regular_file();
        return n;
    }
    // The cache files that hold a whole, checked version of a bundle of the manifest.
    std::size_t CachedBundles() {
        std::size_t n = 0;
        for (const std::string& name : result.manifest.GetAllAssetBundles())
            n += Zendra::BundleManager::ManagedBundle::cache()
                     .Load(BundleUrl(name), result.manifest.GetAssetBundleHash(name))
                     .has_value();
        return n;
    }
    std::string BundleUrl(const std::string& name) { return server.url("/Standalones/" + name); }

    PlayerDataFolder persistent;
    TempFolder data, source, built;
    engine::BundleBuilder::Result result;
    std::mutex mutex;
    std::map<std::string, int> served;
    std::vector<std::string> order;
    std::map<std::string, std::string> altered;
    std::set<std::string> missing, dropped;
    std::atomic<int> inFlight{0}, maxInFlight{0};
    LoopbackServer server;
    BundleManager* manager = nullptr;
};

}  // namespace testing_support
