/*
 * Checks a viewer that turns a character model by dragging, scales it to the screen and reports
 * clicks. A drag is a press, then pointer positions injected before each frame step, which turns
 * the model by the movement since the step before. Input and display settings are static, so the
 * fixture resets them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/ui/UICharacterModel.h"
#include "engine/device/DisplaySettings.h"
#include "engine/ui/Input.h"
#include "tests/support/EngineFixture.h"

using namespace Zendra;
using engine::Vector3;

namespace {

class UICharacterModelTest : public testing_support::EngineTest {
protected:
    UICharacterModelTest() {
        engine::Input::Reset();
        viewer = engine::Entity::Create("viewer")->AddComponent<UICharacterModel<int>>();
        viewer->modelRotation = {10, 30, 5};
        viewer->transform()->setLocalEulerAngles(viewer->modelRotation);
    }
    ~UICharacterModelTest() override {
        engine::Input::Reset();
        engine::DisplaySettings::Reset();
    }
    float Yaw() const { return viewer->transform()->localEulerAngles().y; }

    UICharacterModel<int>* viewer = nullptr;
};

TEST_F(UICharacterModelTest, ADragTurnsTheModelByItsPixelsTimesTheSpeedKeepingTheRestAngles) {
    Frames(1);
    // Knocks x and z off their rest angles; the drag must bring them back to the 10 and 5 of
    // modelRotation.
    viewer->transform()->setLocalEulerAngles({50, 30, 50});
    engine::Input::InjectPointerPosition({100, 50});
    viewer->OnPointerDown();
    engine::Input::InjectPointerPosition({90, 50});
    Frames(1);
    const Vector3 turned = viewer->transform()->localEulerAngles();
    // Ten pixels to the left at 0.4 degrees a pixel add 4 to the resting 30.
    EXPECT_NEAR(turned.y, 34.0f, 1e-3f);
    EXPECT_NEAR(turned.x, 10.0f, 1e-3f);
    EXPECT_NEAR(turned.z, 5.0f, 1e-3f);
    // The other way turns back; no move turns nothing.
    engine::Input::InjectPointerPosition({100, 50});
    Frames(1);
    EXPECT_NEAR(Yaw(), 30.0f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(Yaw(), 30.0f, 1e-3f);
    viewer->OnPointerUp();
    // With the drag still on, these 90 pixels would add 36 degrees.
    engine::Input::InjectPointerPosition({10, 50});
    Frames(1);
    EXPECT_NEAR(Yaw(), 30.0f, 1e-3f);
}

TEST_F(UICharacterModelTest, AtTheScreenOriginTheDragStopsUntilTheNextPress) {
    Frames(1);
    engine::Input::InjectPointerPosition({20, 0});
    viewer->OnPointerDown();
    // The move to the origin itself still counts, 20 pixels x 0.4 = 8 degrees; the drag ends after
    // it, without an OnPointerUp.
    engine::Input::InjectPointerPosition({0, 0});
    Frames(1);
    EXPECT_NEAR(Yaw(), 30.0f + 8.0f, 1e-3f);
    engine::Input::InjectPointerPosition({50, 0});
    Frames(1);
    EXPECT_NEAR(Yaw(), 38.0f, 1e-3f);
}

TEST_F(UICharacterModelTest, TheScaleFollowsTheScreensShape) {
    ASSERT_TRUE(engine::DisplaySettings::SetResolution(2340, 1080, false));
    // 1920 x 1080 is the shape with scale 1; a wider screen shrinks the model by the ratio of the
    // shapes, (1920 / 1080) / (2340 / 1080) = 0.8205.
    EXPECT_NEAR(UICharacterModel<int>::GetScaleByAspectRatio(), 0.8205f, 1e-4f);
    ASSERT_TRUE(engine::DisplaySettings::SetResolution(1920, 1080, false));
    EXPECT_FLOAT_EQ(UICharacterModel<int>::GetScaleByAspectRatio(), 1.0f);
}

TEST_F(UICharacterModelTest, AClickReportsTheIdAndWithoutACallbackOnlyLogs) {
    std::vector<int> clicked;
    viewer->InitCharacter(7, nullptr, 3, true, EventEx::On<int>([&](int id) { clicked.push_back(id); }));
    viewer->OnClick();
    EXPECT_EQ(clicked, std::vector<int>{7});
    EXPECT_TRUE(log.Contains("OnClick(). UID = 7"));
    // The empty callback replaces the earlier one, so the click adds nothing to the list.
    viewer->InitCharacter(8, nullptr, 0, false, {});
    viewer->OnClick();
    EXPECT_EQ(clicked, std::vector<int>{7});
    EXPECT_TRUE(log.Contains("OnClick(). UID = 8"));
    EXPECT_FALSE(viewer->isLoading());
    EXPECT_FALSE(viewer->isLoaded());
}

}  // namespace
