/*
 * Loads a registered scene in the background while the tests step frames by hand. The scene counts
 * its builds and leaves a marker entity, so a test can tell whether it was built and what the load
 * removed. A load advances only as frames are run, so each test must run enough of them before it
 * checks the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/SceneLoadOperation.h"
#include "tests/support/EngineFixture.h"

using testing_support::EngineTest;

namespace {

class SceneLoadTest : public EngineTest {
protected:
    SceneLoadTest() {
        engine.RegisterScene("Next", [this] {
            ++built;
            engine::Entity::Create("next-root");
        });
    }
    int built = 0;
};

TEST_F(SceneLoadTest, BuildsTheSceneAfterItsFramesWithRisingProgress) {
    engine::Entity::Create("old-root");
    auto load = engine.LoadSceneAsync("Next");
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(load->progress(), 0.0f);
    std::vector<float> progress;
    // The cap of 10 makes a load that never finishes fail the comparison below instead of looping
    // forever.
    while (!load->isDone() && progress.size() < 10) {
        Frames(1);
        progress.push_back(load->progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 3, 2.0f / 3, 1.0f}));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine.activeSceneName(), "Next");
    EXPECT_NE(engine.Find("next-root"), nullptr);
    EXPECT_EQ(engine.Find("old-root"), nullptr);
}

TEST_F(SceneLoadTest, AdditiveLoadsKeepTheSceneAndUnknownScenesAreRefused) {
    // Zero is raised to 1, so the single frame run below completes the load.
    engine.setSceneLoadFrames(0);
    EXPECT_EQ(engine.sceneLoadFrames(), 1);
    engine::Entity::Create("old-root");
    auto load = engine.LoadSceneAsync("Next", true);
    Frames(1);
    ASSERT_TRUE(load->isDone());
    EXPECT_NE(engine.Find("old-root"), nullptr);
    EXPECT_NE(engine.Find("next-root"), nullptr);

    EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' is not registered", engine::LogLevel::Error));
}

TEST_F(SceneLoadTest, ARoutineYieldingTheLoadGoesOnOnceTheSceneIsBuilt) {
    auto* host = engine::Entity::Create("host")->AddComponent<engine::Component>();
    // This load replaces the scene, so the host must be kept or its coroutine would go with it.
    engine.DontDestroyOnLoad(host->entity());
    int builtWhenResumed = -1;
    // The captures live in the closure, not in the coroutine's frame, so the lambda needs a name
    // that outlives the last resume.
    auto routine = [&]() -> engine::Routine {
        co_yield std::static_pointer_cast<engine::IAsyncWait>(engine.LoadSceneAsync("Next"));
        builtWhenResumed = built;
    };
    host->StartCoroutine(routine());
    Frames(4);
    EXPECT_EQ(builtWhenResumed, 1);
}

}  // namespace
