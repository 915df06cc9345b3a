/*
 * Drives LoadingScene from its static lists to a finished change of scene, and checks scene loads
 * from bundles on their own. A request goes through the loading scene, which grows the listed
 * pools, loads the listed assets, frees what is no longer used and then loads the target. RunUntil
 * advances the frames until a callback has reported. The lists and counters are static, so they
 * are reset around the tests that use them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/TextAsset.h"
#include "engine/device/MemoryControl.h"
#include "shell/content/ManagedAsset.h"
#include "shell/content/ObjectPool.h"
#include "shell/scenes/LoadingScene.h"
#include "tests/shell/content/ContentFixture.h"

using namespace Zendra;
using Info = LoadingScene::PrecacheInfo;
using testing_support::ContentTest;

namespace {

TEST(LoadingSceneListsTest, PrecacheCountsAndPreloadNamesFollowTheirRules) {
    LoadingScene::ResetState();
    // Counts for one name add up in a single entry, here 2 + 3 = 5, while a count of 0 or an empty
    // name adds nothing.
    LoadingScene::AddPrecacheList("fx", 2);
    LoadingScene::AddPrecacheList("fx", 3);
    LoadingScene::AddPrecacheList("fx", 0);
    LoadingScene::AddPrecacheList("", 4);
    ASSERT_EQ(LoadingScene::precacheList().size(), 1u);
    EXPECT_EQ(LoadingScene::precacheList()[0].Count(), 5);

    // Count() gives the larger of the initial 3 and the running count: 3 for 0, 3 for 2 and 4 for
    // 4. The lowercase count() gives the running count alone.
    Info info("card", 3);
    info.ResetCount();
    EXPECT_EQ(info.count(), 0);
    EXPECT_EQ(info.Count(), 3);
    info.IncreaseCount(2);
    EXPECT_EQ(info.Count(), 3);
    info.IncreaseCount(2);
    EXPECT_EQ(info.Count(), 4);

    LoadingScene::AddPreloadList("a");
    LoadingScene::AddPreloadList("a");
    LoadingScene::AddPreloadList("");
    EXPECT_EQ(LoadingScene::preloadList(), std::vector<std::string>{"a"});
    // No change of scene is under way, and the rate then reads as complete even though names are
    // waiting in the lists.
    EXPECT_EQ(LoadingScene::currentLoadingRate(), 1.0f);
    LoadingScene::ClearAllList();
    EXPECT_TRUE(LoadingScene::precacheList().empty());
    EXPECT_TRUE(LoadingScene::preloadList().empty());
}

// A title scope with two loaded assets, a loading scene and a target scene inside the "game" bundle.
class LoadingSceneTest : public ContentTest {
protected:
    LoadingSceneTest() {
        LoadingScene::ResetState();
        engine::MemoryControl::Reset();
        engine.RegisterScene("Loading",
                             [] { engine::Entity::Create("loading")->AddComponent<LoadingScene>(); });
        engine.RegisterScene("Game", [] { engine::Entity::Create("game-root"); });
    }
    ~LoadingSceneTest() override { LoadingScene::ResetState(); }

    void SetUp() override {
        // Fatal assertions cannot be used in a constructor, so the content is started here.
        ASSERT_TRUE(StartContent());
        engine::Entity::Create("EngineManager")->AddComponent<EngineManager>();
        // The settings name the scene registered above, so they have to be written before the
        // first request looks for a loading scene.
        data.Write(LoadingScene::SETTINGS_FILE, R"({"sceneName": "Loading", "bundleName": ""})");
    }

    void Request(const std::string& scene, const std::string& bundle) {
        LoadingScene::RequestSceneAsync(
            scene, bundle, true, [this] { events.push_back("loaded"); },
            [this] { events.push_back("failed"); });
    }

    std::vector<std::string> events;
};

TEST_F(LoadingSceneTest, AFullTransitionGrowsPoolsKeepsWhatItUsesAndLoadsTheTargetFromItsBundle) {
    // The scope is opened before the loads so that both assets belong to it and can be released
    // when the scene changes.
    MemoryScope::BeginScope("Title");
    ASSERT_NE(AssetManager::LoadAsset<engine::TextAsset>("font.txt"), nullptr);
    ASSERT_NE(AssetManager::LoadAsset<engine::TextAsset>("panel.txt"), nullptr);
    LoadingScene::AddPrecacheList(CARD, 2);
    // One name is already loaded and the other is not, so preloading is tested both for keeping an
    // asset and for loading a new one.
    LoadingScene::AddPreloadList("panel.txt");
    LoadingScene::AddPreloadList("shared.txt");

    Request("Game", "game");
    std::vector<float> rates;
    ASSERT_TRUE(RunUntil([&] {
        // Without a total the rate reads 1, so samples from before the loading starts would spoil
        // the check that the first rate is 0. Repeated values are dropped.
        if (LoadingScene::maxTotalCount() > 0) {
            float rate = LoadingScene::currentLoadingRate();
            if (rates.empty() || rates.back() != rate) rates.push_back(rate);
        }
        return !events.empty();
    }));
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(engine.activeSceneName(), "Game");
    EXPECT_NE(engine.Find("game-root"), nullptr);
    EXPECT_EQ(engine.Find("loading"), nullptr);
    EXPECT_EQ(rates.front(), 0.0f);
    EXPECT_EQ(rates.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(rates.begin(), rates.end()));

    ObjectPoolManager::ObjectPool* pool = ObjectPoolManager::ObjectPool::FindPool(CARD);
    ASSERT_NE(pool, nullptr);
    // Both objects asked for with AddPrecacheList(CARD, 2) are waiting unused in the pool.
    EXPECT_EQ(pool->remainSize(), 2);
    EXPECT_TRUE(AssetManager::ManagedAsset::GetManagedAsset("panel.txt")->isLoaded());
    EXPECT_TRUE(AssetManager::ManagedAsset::GetManagedAsset("shared.txt")->isLoaded());
    // This asset was loaded in the same scope as the panel but is not on the preload list, so the
    // change of scene releases it.
    EXPECT_FALSE(AssetManager::ManagedAsset::GetManagedAsset("font.txt")->isLoaded());
    // These are lower limits, counted from the reset in the constructor, so further clean-ups
    // during the change do not break the test.
    EXPECT_GE(engine::MemoryControl::unloadUnusedAssetsCount(), 2);
    EXPECT_GE(engine::MemoryControl::collectGarbageCount(), 1);
    EXPECT_TRUE(LoadingScene::precacheList().empty());
    EXPECT_EQ(LoadingScene::maxTotalCount(), 0);
}

TEST_F(LoadingSceneTest, RefusedAndFailedChangesReachTheOptionsFailureCallback) {
    // The refusal is reported before the call returns, so no frames are run and no loading scene
    // is built.
    LoadingScene::RequestSceneAsync(std::make_shared<LoadingScene::Option>(
                                        "Game", "", true, nullptr, [this] { events.push_back("failed"); }),
                                    "", "");
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    EXPECT_EQ(engine.Find("loading"), nullptr);

    events.clear();
    Request("Nowhere", "");
    // Here the failure concerns the target scene and is waited for over frames. Pre-loading must
    // count as completed afterwards, so that a failed target does not leave it pending.
    ASSERT_TRUE(RunUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    EXPECT_TRUE(LoadingScene::isPreLoadingCompleted());
}

}  // namespace

namespace {

TEST_F(LoadingSceneTest, ASceneLoadsOnlyFromABundleThatHoldsIt) {
    std::vector<std::string> failed;
    EngineManager::onSceneFailed = [&](const std::string& error) { failed.push_back(error); };
    bool done = false;
    // The scene is registered with the engine, so the failure can only come from naming a bundle
    // that does not hold it.
    EngineManager::RequestSceneAsync("Game", engine::LoadSceneMode::Single, "lone", nullptr,
                                     [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(
        failed[0],
        "SceneManager.LoadSceneAsync('Game') is failed. check scene name('Game') or bundle name('lone').");
    EXPECT_NE(engine.activeSceneName(), "Game");

    // The flag is used again: the failure callback set it above, and the success callback sets it
    // below.
    done = false;
    std::vector<float> progress;
    EngineManager::RequestSceneAsync(
        "Game", engine::LoadSceneMode::Single, "game", [&] { done = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] {
        // The progress is taken before the flag is returned, so the last sample belongs to the
        // finished load and must be 1.
        progress.push_back(EngineManager::sceneLoadingProgress());
        return done;
    }));
    EXPECT_EQ(engine.activeSceneName(), "Game");
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0f);
}

}  // namespace
