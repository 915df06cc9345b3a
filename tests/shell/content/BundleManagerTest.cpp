// The bundle manager's start-up, pre-download, references and failures against served bundles.
#include <nlohmann/json.hpp>

#include "engine/content/BundleArchive.h"
#include "tests/shell/content/BundleFixture.h"

namespace {

using testing_support::BundleTest;
using Zendra::AsyncBundleRequest;
using Zendra::BundleManager;
using ManagedBundle = Zendra::BundleManager::ManagedBundle;
using STATUS = BundleManager::STATUS;

class BundleManagerTest : public BundleTest {
protected:
    // A manifest, bundle list and description of `count` bundles, each depending on the one before it;
    // every other bundle ships inside, every bundle is preloaded.
    void ServeManyBundles(int count);
};

// Runs a cold start in two halves, with the pre-download held back so that the totals can be
// checked before a bundle is served, and then a warm start over the cache the first one filled.
TEST_F(BundleManagerTest, ColdStartPredownloadsDependenciesFirstAndReturnsReferences) {
    BuildDefault();
    WriteSettings(2);
    StartManager(false);
    std::vector<STATUS> statuses{BundleManager::currentStatus()};
    // Called from the wait conditions, so it samples the status between frames and stores only
    // changes. A status that came and went within one frame would not be recorded.
    auto record = [&] {
        if (statuses.back() != BundleManager::currentStatus())
            statuses.push_back(BundleManager::currentStatus());
    };
    ASSERT_TRUE(RunUntil([&] {
        record();
        return BundleManager::isReadyPredownload() || BundleManager::isError();
    }));
    ASSERT_EQ(BundleManager::error(), "");
    // Dependencies stand before the bundles that need them: game brings base in ahead of itself,
    // then ui brings in fonts, whose own dependency base is already listed.
    EXPECT_EQ(*manager->listPreloadBundles(), (std::vector<std::string>{"base", "game", "fonts", "ui"}));
    std::int64_t preload = 0, all = 0;
    for (auto& [name, size] : result.sizes) {
        all += static_cast<std::int64_t>(size);
        // lone is neither preloaded nor needed by a preloaded bundle, and the index bundle is not
        // in the preload list, so both count only towards the full total.
        if (name != "lone" && name != "zendra_assetinfo") preload += static_cast<std::int64_t>(size);
    }
    EXPECT_EQ(manager->totalPreloadSize, preload);
    EXPECT_EQ(manager->totalDownloadSize, all);
    // Only names found in the manifest are counted, so the description files fetched by now do not
    // disturb the zero.
    EXPECT_EQ(ServedBundles(), 0);

    manager->StartPredownload();
    ASSERT_TRUE(RunUntil([&] {
        record();
        return BundleManager::isInitialized() || BundleManager::isError();
    }));
    ASSERT_EQ(BundleManager::error(), "");
    EXPECT_EQ(statuses, (std::vector<STATUS>{STATUS::LOADING_MANIFEST, STATUS::LOADED_BUNDLEINFO,
                                             STATUS::PREDOWNLOADING, STATUS::INITIALIZED}));
    EXPECT_EQ(manager->maxPreloadCount, 4);
    // The server's peak covers description files as well as bundles, so the capacity of 2 has to
    // hold over the whole start-up.
    EXPECT_LE(maxInFlight.load(), 2);
    for (const std::string name : {"base", "fonts", "ui", "game"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Served(name), 1);
        auto bundle = ManagedBundle::GetManagedBundle(name);
        ASSERT_TRUE(bundle);
        // Pre-downloading only fills the cache: afterwards no reference is held and no archive
        // stays open in memory.
        EXPECT_EQ(bundle->referenceCounter(), 0);
        EXPECT_FALSE(bundle->assetBundle());
        auto cached = ManagedBundle::cache().Load(BundleUrl(name), result.manifest.GetAssetBundleHash(name));
        ASSERT_TRUE(cached);
        EXPECT_EQ(std::string(cached->begin(), cached->end()), built.Read("Standalones/" + name));
    }
    EXPECT_EQ(Served("lone"), 0);
    EXPECT_EQ(BundleManager::downloadPlatformUrl(), server.url("/Standalones"));

    // Warm start: the description files again, no bundle.
    manager->Clear();
    served.clear();
    StartManager(true);
    ASSERT_TRUE(RunUntil([&] { return BundleManager::isInitialized() || BundleManager::isError(); }));
    EXPECT_EQ(ServedBundles(), 0);
    EXPECT_EQ(Served("BundleInfo.txt"), 1);
    // The four preloaded bundles are cached now, so nothing is left to preload, and the full total
    // shrinks to the two bundles that were never fetched.
    EXPECT_EQ(manager->totalPreloadSize, 0);
    EXPECT_EQ(manager->totalDownloadSize,
              static_cast<std::int64_t>(result.sizes["lone"] + result.sizes["zendra_assetinfo"]));
}

TEST_F(BundleManagerTest, FailuresEndInErrorWithTheirTextAndNoHalfWrittenCacheFile) {
    BuildDefault();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string errorPart;
        // The bundle whose download fails; it must leave no file in the cache.
        std::string failedBundle;
    };
    // Cases that name no failed bundle break a description file, before bundle downloads begin.
    // The last two break a bundle itself, by its content or by its connection.
    const std::vector<Case> cases = {
        {"404 on the description", [this] { missing.insert("BundleInfo.txt"); }, "404"},
        {"404 on the manifest", [this] { missing.insert("Standalones"); }, "404"},
        {"manifest is no bundle", [this] { altered["Standalones"] = "junk"; }, "failed download manifest - "},
        {"empty bundle info", [this] { altered["BundleInfo.txt"] = " "; }, "failed download bundleInfo - "},
        {"digest mismatch",
         [this] {
             std::string bytes = built.Read("Standalones/base");
             // Flipping one bit in the middle keeps the length unchanged, so a size check alone
             // would not notice the damage.
             bytes[bytes.size() / 2] ^= 1;
             altered["base"] = bytes;
         },
         "Bundle digest mismatch", "base"},
        {"dropped connection", [this] { dropped.insert("game"); }, "", "game"},
    };
    WriteSettings(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The server's handler reads these containers on its own threads. The arrange step
            // runs with the mutex held, so it must not call helpers that lock it again, such as
            // Served.
            std::lock_guard lock(mutex);
            missing.clear();
            altered.clear();
            dropped.clear();
            c.arrange();
        }
        if (manager) manager->Clear();
        StartManager(true);
        ASSERT_TRUE(RunUntil([&] { return BundleManager::isInitialized() || BundleManager::isError(); }));
        EXPECT_TRUE(BundleManager::isError());
        EXPECT_NE(BundleManager::error(), "");
        EXPECT_NE(BundleManager::error().find(c.errorPart), std::string::npos) << BundleManager::error();
        // A later request fails at once with the manager's text.
        auto request = BundleManager::LoadBundleAsync("base");
        // The request is made after start-up has failed, so it must not wait for a manager that
        // will never be ready.
        EXPECT_TRUE(request->isDone());
        EXPECT_NE(request->error().find("new AsyncBundleRequest() is failed. m_bundleName = 'base', "),
                  std::string::npos);
        // Clearing ends the downloads still running, so the cache is looked at once nothing writes.
        manager->Clear();
        if (c.failedBundle.empty()) {
            EXPECT_EQ(CacheFiles(), 0u);
        } else {
            EXPECT_FALSE(ManagedBundle::cache().IsVersionCached(
                BundleUrl(c.failedBundle), result.manifest.GetAssetBundleHash(c.failedBundle)));
            // Other bundles may have arrived before the failure, so the cache need not be empty.
            // Equal counts mean that each file is a whole bundle and no temporary was left behind.
            EXPECT_EQ(CacheFiles(), CachedBundles());
        }
        // A bundle cached by one case would not be downloaded in the next, and the failure
        // arranged for it would then never happen.
        ManagedBundle::cache().ClearCache();
    }
}

TEST_F(BundleManagerTest, BundleSizesAreByteCountsUpToTheCapSoTheTotalsNeverWrap) {
    BuildDefault();
    // The cap is 67108864 bytes. The table tries it exactly, which is accepted, and one byte more,
    // which is refused.
    constexpr std::int64_t cap = 64ll * 1024 * 1024;
    // Every bundle of the description given the one size; ui and game are preloaded (with base and fonts).
    auto info = [](const std::string& size) {
        // The size is pasted in as raw text, so the table can hold values that no int64 could
        // carry, as well as a fraction and a quoted number.
        std::string text = "{";
        for (const char* name : {"base", "fonts", "game", "lone", "ui"}) {
            const bool preload = std::string(name) == "ui" || std::string(name) == "game";
            text += std::string(text.size() > 1 ? "," : "") + "\"" + name + "\":{\"size\":" + size +
                    ",\"preload\":" + (preload ? "true" : "false") + "}";
        }
        return text + "}";
    };
    struct Case {
        std::string size;
        bool refused;
    };
    // The first two are the largest signed and unsigned 64-bit values. Adding the first to itself
    // would overflow a signed total, and the second would turn into -1 if cast to signed.
    const std::vector<Case> cases = {
        {"9223372036854775807", true},
        {"18446744073709551615", true},
        {std::to_string(cap + 1), true},
        {"-1", true},
        {"-9223372036854775808", true},
        {"1.5", true},
        {"\"12\"", true},
        {std::to_string(cap), false},
        {"0", false},
    };
    WriteSettings(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        {
            std::lock_guard lock(mutex);
            altered["BundleInfo.txt"] = info(c.size);
        }
        if (manager) manager->Clear();
        StartManager(false);
        ASSERT_TRUE(RunUntil([] { return BundleManager::isReadyPredownload() || BundleManager::isError(); }));
        if (c.refused) {
            EXPECT_TRUE(BundleManager::isError());
            EXPECT_NE(BundleManager::error().find("BundleInfo.txt"), std::string::npos)
                << BundleManager::error();
            // All five bundles carry the same bad size, and the error is expected to name base,
            // the first of them.
            EXPECT_NE(BundleManager::error().find("'base'"), std::string::npos) << BundleManager::error();
            continue;
        }
        ASSERT_EQ(BundleManager::error(), "");
        const std::int64_t size = std::stoll(c.size);
        // The full total covers the five described bundles and the preload total leaves out lone.
        // At the cap that gives 335544320 and 268435456 bytes.
        EXPECT_EQ(manager->totalDownloadSize, 5 * size);
        EXPECT_EQ(manager->totalPreloadSize, 4 * size);
    }
}

void BundleManagerTest::ServeManyBundles(int count) {
    engine::BundleManifest manifest;
    nlohmann::json info = nlohmann::json::object();
    nlohmann::json streaming = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const std::string name = "bundle" + std::to_string(i);
        engine::BundleManifest::Bundle bundle{name, engine::Hash128::Compute(name), {}, {}};
        // Only the direct predecessor is listed, even as the full dependency set, so the manifest
        // grows in step with count. Whole chains would need 4498500 entries for 3000 bundles.
        if (i > 0) bundle.dependencies = bundle.allDependencies = {"bundle" + std::to_string(i - 1)};
        ASSERT_TRUE(manifest.Add(std::move(bundle)));
        // The sizes need not match real content, because the test stops before the pre-download
        // and these bundles are never fetched.
        info[name] = {{"size", 100 + i}, {"preload", true}};
        if (i % 2) streaming.push_back(name);
    }
    const std::string text = manifest.ToJson();
    std::string error;
    // The manifest is itself served as a bundle, so its JSON has to be packed as an archive entry
    // under the name the manifest class defines.
    auto archive = engine::BundleArchive::Write(
        {{engine::BundleManifest::ENTRY_NAME, std::vector<std::uint8_t>(text.begin(), text.end())}}, error);
    ASSERT_TRUE(archive) << error;
    altered["Standalones"] = std::string(archive->begin(), archive->end());
    altered["BundleInfo.txt"] = info.dump();
    altered["BundleListInfo.txt"] = nlohmann::json{{"streamingBundleList", streaming}}.dump();
}

TEST_F(BundleManagerTest, StartUpTimeGrowsLinearlyWithTheNumberOfBundles) {
    // The server answers 404 for a name missing from the built folder, even when a replacement
    // body is set. The build must therefore come first, although its description files are then
    // replaced.
    BuildDefault();
    WriteSettings(2);
    // The fastest of a few start-ups up to the pre-download, in seconds.
    auto startUp = [this](int count) {
        ServeManyBundles(count);
        double best = 1e9;
        for (int run = 0; run < 2; ++run) {
            if (manager) manager->Clear();
            const auto begin = std::chrono::steady_clock::now();
            StartManager(false);
            EXPECT_TRUE(
                RunUntil([] { return BundleManager::isReadyPredownload() || BundleManager::isError(); }));
            // Taking the lower of two runs keeps a passing delay on the machine from deciding the
            // ratio.
            best = std::min(best,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
            EXPECT_EQ(BundleManager::error(), "");
            EXPECT_EQ(manager->listPreloadBundles()->size(), static_cast<std::size_t>(count));
            // bundle0 has no dependency and the others lead back to it, so it must come first.
            EXPECT_EQ(manager->listPreloadBundles()->front(), "bundle0");
        }
        return best;
    };
    const double small = startUp(3000);
    const double large = startUp(6000);
    // Twice the bundles takes about twice the time; a cost that grows with the square takes four times.
    EXPECT_LT(large / small, 3.0) << "3000 bundles: " << small << " s, 6000 bundles: " << large << " s";
}

// Two bundles, game needing base, neither marked for preload. Start-up therefore fetches no
// bundle, and the downloads seen by these tests come from their own calls.
class BundleRequestTest : public BundleTest {
protected:
    void SetUp() override {
        source.Write("base/shared.txt", "shared");
        source.Write("game/bundle.json", R"({"dependencies":["base"]})");
        source.Write("game/card.txt", "card");
        Build();
        WriteSettings(0);
    }
    void Initialized() {
        StartManager(true);
        ASSERT_TRUE(RunUntil([] { return BundleManager::isInitialized() || BundleManager::isError(); }));
        ASSERT_TRUE(BundleManager::isInitialized()) << BundleManager::error();
    }
};

TEST_F(BundleRequestTest, RequestBeforeStartUpWaitsThenTakesOneDownloadForTwoRequests) {
    StartManager(true);
    // Only the first step of start-up has run here, so both requests have to wait for the manager
    // and then share the same download.
    auto first = BundleManager::LoadBundleAsync("game");
    auto second = BundleManager::LoadBundleAsync("game");
    EXPECT_FALSE(first->isDone());
    EXPECT_EQ(first->progress(), 0.0f);
    EXPECT_FALSE(first->managedBundle());
    ASSERT_TRUE(RunUntil([&] { return first->isDone() && second->isDone(); }));
    EXPECT_EQ(first->error(), "");
    ASSERT_TRUE(first->assetBundle());
    EXPECT_TRUE(first->assetBundle()->Contains("card.txt"));
    EXPECT_EQ(first->progress(), 1.0f);
    EXPECT_EQ(Served("game"), 1);
    EXPECT_EQ(Served("base"), 1);
    auto game = ManagedBundle::GetManagedBundle("game");
    EXPECT_EQ(game->referenceCounter(), 2);
    // Each request for game also takes a reference on its dependency, so base is held twice
    // although nobody asked for it by name.
    EXPECT_EQ(ManagedBundle::GetManagedBundle("base")->referenceCounter(), 2);
    EXPECT_EQ(ManagedBundle::downloadingProgress(), 1.0f);
    EXPECT_EQ(AsyncBundleRequest::pendingCount(), 0u);

    BundleManager::UnloadBundle("game", 1);
    EXPECT_TRUE(game->assetBundle());
    // One reference is left after the first unload. Asking to drop 5 stops at 0 instead of going
    // negative, and reaching 0 releases the archive.
    BundleManager::UnloadBundle("game", 5);
    EXPECT_EQ(game->referenceCounter(), 0);
    EXPECT_FALSE(game->assetBundle());
    BundleManager::UnloadBundle("game", 1);
    EXPECT_EQ(game->referenceCounter(), 0);
    BundleManager::UnloadBundle("nowhere", 1);

    // Cached now: a new request is done at construction, never pending.
    auto again = BundleManager::LoadBundleAsync("game");
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(again->progress(), 1.0f);
    EXPECT_EQ(AsyncBundleRequest::pendingCount(), 0u);
    EXPECT_EQ(Served("game"), 1);
    ASSERT_TRUE(BundleManager::LoadBundle("game"));
    // One reference comes from the new request and one from the synchronous load, which works
    // because the bundle is already loaded.
    EXPECT_EQ(game->referenceCounter(), 2);
}

TEST_F(BundleRequestTest, UnknownBundleAndSynchronousLoadOfAnUnloadedOne) {
    Initialized();
    auto request = BundleManager::LoadBundleAsync("nowhere");
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "first Update() is failed. m_bundleName = 'nowhere'");
    EXPECT_TRUE(log.Contains("LoadBundleAsync() is failed. 'nowhere' is not exist bundle."));
    // The synchronous call does not start a download. It fails with a log line and must leave the
    // counter untouched.
    EXPECT_FALSE(BundleManager::LoadBundle("game"));
    EXPECT_TRUE(log.Contains("LoadBundle() is failed. 'game' is not loaded yet."));
    EXPECT_EQ(ManagedBundle::GetManagedBundle("game")->referenceCounter(), 0);
}

TEST_F(BundleRequestTest, DownloadAllWithCapacityZeroEndsAndFillsTheCache) {
    Initialized();
    manager->DownloadAllBundles();
    // A capacity of zero still has to let one download run at a time; if it allowed none, this
    // wait would give up after ten seconds.
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& record : ManagedBundle::managedBundles())
            if (!record->IsVersionCached()) return false;
        return true;
    }));
    EXPECT_EQ(Served("base"), 1);
    EXPECT_LE(maxInFlight.load(), 1);
}

TEST_F(BundleRequestTest, CustomAddressReplacesThePlatformAddress) {
    BundleManager::setCustomDownloadURL(server.url("/Standalones"));
    // Replaces the settings from SetUp with an address that serves nothing, so start-up can
    // succeed only through the custom address. That address already ends in the platform folder
    // and is used as it stands.
    data.Write("Zendra.BundleSettings.json", R"({"downloadBaseUrl":"http://127.0.0.1:1/nothing"})");
    Initialized();
    EXPECT_EQ(BundleManager::downloadPlatformUrl(), server.url("/Standalones"));
}

TEST_F(BundleRequestTest, StreamingFolderReadsNoListAndCountsNoDownloadSize) {
    // Builds the same sources a second time, into the data folder where the streaming setting
    // looks for them. The result goes into its own variable, so ServedBundles still checks against
    // the manifest from SetUp.
    engine::BundleBuilder::Result streamed =
        engine::BundleBuilder::Build(source.path(), data / "StreamingAssets/Zendra/AssetBundles", {});
    ASSERT_TRUE(streamed.ok);
    WriteSettings(1, true);
    Initialized();
    EXPECT_EQ(Served("BundleListInfo.txt"), 0);
    // Bundles read from the local folder are not downloads, so they add nothing to the total.
    EXPECT_EQ(manager->totalDownloadSize, 0);
    const std::string url = ManagedBundle::GetManagedBundle("game")->downloadUrl();
    EXPECT_EQ(url,
              "file://" + data.path().string() + "/StreamingAssets/Zendra/AssetBundles/Standalones/game");
    auto request = BundleManager::LoadBundleAsync("game");
    ASSERT_TRUE(RunUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(ServedBundles(), 0);
}

}  // namespace
