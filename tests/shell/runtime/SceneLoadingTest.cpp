/*
 * Loads scenes through the static requests of EngineManager and checks the handlers, the caller's
 * callbacks, the loading flag, the progress and the waiting hooks. The fixture appends each
 * handler and callback to one list, so the tests can compare their order as well as their text. An
 * accepted load advances only when a test runs frames, while a refusal is complete when the
 * request returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/Time.h"
#include "shell/runtime/EngineManager.h"
#include "tests/shell/ShellFixture.h"

using namespace Zendra;
using engine::LoadSceneMode;
using testing_support::ShellTest;

namespace {

// An engine manager with its events and waiting hooks recorded, and two scenes to load.
class SceneLoadingTest : public ShellTest {
protected:
    SceneLoadingTest() {
        engine.RegisterScene("Game", [] { engine::Entity::Create("game-root"); });
        engine.RegisterScene("Side", [] { engine::Entity::Create("side-root"); });
        manager = engine::Entity::Create("manager")->AddComponent<EngineManager>();
        // Showing adds one and hiding takes one away, so 0 after a load means that the hooks were
        // called in pairs.
        manager->SetWaitingUI([this] { ++waiting; }, [this] { --waiting; });
        EngineManager::onSceneRequest = [this](const std::string& current, const std::string& next) {
            events.push_back("request " + current + ">" + next);
        };
        EngineManager::onSceneLoaded = [this](const std::string& name) {
            events.push_back("loaded " + name);
        };
        EngineManager::onSceneFailed = [this](const std::string& error) {
            events.push_back("failed " + error);
        };
    }

    engine::RoutineHandle Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single,
                               const std::string& bundle = "") {
        // The callbacks copy the name because they can run frames after this function has
        // returned. The handle tests as false when the request is refused.
        return EngineManager::RequestSceneAsync(
            name, mode, bundle, [this, name] { events.push_back("caller loaded " + name); },
            [this, name] { events.push_back("caller failed " + name); });
    }

    EngineManager* manager = nullptr;
    int waiting = 0;
    std::vector<std::string> events;
};

TEST_F(SceneLoadingTest, ASingleLoadPublishesTheEngineProgressAndRaisesItsEvents) {
    // Time is stopped first to show that a request for a scene starts it again.
    EngineManager::TimeStop(true);
    ASSERT_TRUE(Load("Game"));
    EXPECT_TRUE(EngineManager::isSceneLoading());
    EXPECT_EQ(waiting, 1);
    EXPECT_FALSE(EngineManager::isTimeStoped());
    std::vector<float> progress;
    // The limit of ten readings ends the loop even if the load never finishes.
    while (EngineManager::isSceneLoading() && progress.size() < 10) {
        Frames(1);
        progress.push_back(EngineManager::sceneLoadingProgress());
    }
    // The routine reads the engine's progress before the frame's end, where the scene is built.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f / 3, 2.0f / 3, 1.0f}));
    EXPECT_EQ(engine.activeSceneName(), "Game");
    EXPECT_EQ(waiting, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"request >Game", "loaded Game", "caller loaded Game"}));
    // The manager was created before the load and must survive the replacement of the scene.
    EXPECT_NE(engine.Find("manager"), nullptr);
}

TEST_F(SceneLoadingTest, ASecondSingleLoadIsRefusedToItsCallerAndLeavesTheRunningOne) {
    ASSERT_TRUE(Load("Game"));
    EXPECT_FALSE(Load("Side"));
    const std::string refused =
        "EngineManager.LoadSceneAsync('Side', '') is failed. loading is in progress now.";
    // The request event precedes the check for a running load, so even the refused scene reports
    // its request. The shared failure handler then comes before the caller's own.
    EXPECT_EQ(events, (std::vector<std::string>{"request >Game", "request >Side", "failed " + refused,
                                                "caller failed Side"}));
    EXPECT_TRUE(log.Contains(refused, engine::LogLevel::Error));
    EXPECT_TRUE(EngineManager::isSceneLoading());
    // Four frames are what a single load takes, as the four progress readings of the first test
    // show.
    Frames(4);
    EXPECT_EQ(engine.activeSceneName(), "Game");
    EXPECT_EQ(events.back(), "caller loaded Game");
}

TEST_F(SceneLoadingTest, AnEmptyNameIsRefusedWithoutARequestEvent) {
    EXPECT_FALSE(Load(""));
    // The name is checked before the request event is raised, so the list starts with the failure.
    EXPECT_EQ(events, (std::vector<std::string>{"failed EngineManager.LoadSceneAsync('', '') is failed.",
                                                "caller failed "}));
    EXPECT_FALSE(EngineManager::isSceneLoading());
    EXPECT_EQ(waiting, 0);
}

TEST_F(SceneLoadingTest, AnUnknownSceneFailsThroughTheHandlersAndReleasesTheWaiting) {
    // No frame runs between this call and the checks, so the failure must arrive within the
    // request itself, and the waiting hook must already be released.
    Load("Nowhere");
    const std::string failed =
        "SceneManager.LoadSceneAsync('Nowhere') is failed. check scene name('Nowhere') or bundle name('').";
    EXPECT_EQ(events,
              (std::vector<std::string>{"request >Nowhere", "failed " + failed, "caller failed Nowhere"}));
    EXPECT_FALSE(EngineManager::isSceneLoading());
    EXPECT_EQ(EngineManager::sceneLoadingProgress(), 0.0f);
    EXPECT_EQ(waiting, 0);
}

TEST_F(SceneLoadingTest, AdditiveLoadsRunBesideASingleLoadWithoutTouchingItsFlag) {
    ASSERT_TRUE(Load("Side", LoadSceneMode::Additive));
    // The flag stands for single loads only, which is why the next request is accepted while this
    // one is still running.
    EXPECT_FALSE(EngineManager::isSceneLoading());
    ASSERT_TRUE(Load("Game"));
    Frames(4);
    EXPECT_NE(engine.Find("game-root"), nullptr);
    EXPECT_EQ(events.back(), "caller loaded Game");
    // The additive load reports somewhere before the last event, so its entry is searched for
    // instead of expected at a fixed place.
    EXPECT_NE(std::find(events.begin(), events.end(), "caller loaded Side"), events.end());
}

TEST_F(SceneLoadingTest, AManagerDestroyedMidLoadGivesTheLoadingFlagBack) {
    ASSERT_TRUE(Load("Game"));
    engine.Destroy(manager->entity());
    // Two frames are fewer than the four of a full load, so the cleared flag comes from the
    // destruction and not from a finished load.
    Frames(2);
    EXPECT_FALSE(EngineManager::isSceneLoading());
}

}  // namespace
