/*
 * Checks which SceneObject counts as the current scene, how its flags raise events, and how it
 * builds its templates on starting. The current scene and the event are static, so the fixture
 * resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Entity.h"
#include "shell/scenes/SceneObject.h"
#include "tests/support/EngineFixture.h"

using namespace Zendra;
using testing_support::EngineTest;

namespace {

// Counts the saves and reports the stored speed-up setting as on, so the tests need no real
// storage.
class CountingScene : public SceneObject {
public:
    int saves = 0;

protected:
    void SaveAutoPlaySetting() override { ++saves; }
    bool LoadSpeedUpSetting() override { return true; }
};
class OtherScene : public SceneObject {};

class SceneObjectTest : public EngineTest {
protected:
    SceneObjectTest() { SceneObject::ResetState(); }
    ~SceneObjectTest() override { SceneObject::ResetState(); }
};

TEST_F(SceneObjectTest, TheFirstSceneRegistersAndFlagsRaiseTheirEventOncePerChange) {
    auto* scene = engine::Entity::Create("scene")->AddComponent<CountingScene>();
    auto* second = engine::Entity::Create("second")->AddComponent<OtherScene>();
    EXPECT_EQ(SceneObject::currentScene(), scene);
    EXPECT_TRUE(SceneObject::IsScene<CountingScene>());
    EXPECT_FALSE(SceneObject::IsScene<OtherScene>());

    std::vector<bool> toggled;
    SceneObject::onToggleAutoPlay = [&](bool value) { toggled.push_back(value); };
    scene->SetAutoPlay(true);
    scene->SetAutoPlay(true);
    // This turns the flag from true to false. With the repeated SetAutoPlay(true) ignored, that
    // makes two changes, two events and two saves.
    SceneObject::ToggleAutoPlay();
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
    EXPECT_EQ(scene->saves, 2);
    scene->LoadSpeedUp();
    EXPECT_TRUE(SceneObject::IsSpeedUp());

    // Destroying a scene that is not the current one must leave the registration alone; only the
    // registered scene clears it.
    engine.DestroyImmediate(second->entity());
    EXPECT_EQ(SceneObject::currentScene(), scene);
    engine.DestroyImmediate(scene->entity());
    EXPECT_EQ(SceneObject::currentScene(), nullptr);
    // Without a current scene there is no flag to turn, so no third event is raised.
    SceneObject::ToggleAutoPlay();
    EXPECT_EQ(toggled.size(), 2u);
}

TEST_F(SceneObjectTest, PostSceneTemplatesAreBuiltUnderTheSceneWhenItStarts) {
    engine.RegisterTemplate("Hud",
                            [](engine::Entity* parent) { return engine::Entity::Create("hud", parent); });
    engine::Entity* root = engine::Entity::Create("scene");
    // The templates must be set before the scene starts, as it builds them then.
    root->SetActive(false);
    auto* scene = root->AddComponent<SceneObject>();
    // Three entries give two children: the empty name is skipped, and the repeated one is built
    // twice.
    scene->arrPostSceneTemplates = {"Hud", "", "Hud"};
    root->SetActive(true);
    Frames(1);
    ASSERT_EQ(root->children().size(), 2u);
    EXPECT_EQ(root->children()[0]->name(), "hud");
}

}  // namespace
