#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/device/DisplaySettings.h"
#include "tests/support/EngineFixture.h"

namespace {

class CameraViewportTest : public testing_support::EngineTest {
protected:
    ~CameraViewportTest() override { engine::DisplaySettings::Reset(); }
};

TEST_F(CameraViewportTest, TheViewportStaysOnTheScreenAndIsMeasuredInItsPixels) {
    auto* camera = engine::Entity::Create("camera")->AddComponent<engine::Camera>();
    EXPECT_EQ(camera->rect().width, 1.0f);
    EXPECT_EQ(camera->cullingMask(), -1);
    camera->setRect({0.5f, -0.25f, 1.0f, 0.5f});
    EXPECT_EQ(camera->rect().x, 0.5f);
    EXPECT_EQ(camera->rect().y, 0.0f);
    EXPECT_EQ(camera->rect().width, 0.5f);
    EXPECT_EQ(camera->rect().height, 0.25f);
    ASSERT_TRUE(engine::DisplaySettings::SetResolution(1920, 1080, false));
    const engine::Rect pixels = camera->pixelRect();
    EXPECT_EQ(pixels.x, 960.0f);
    EXPECT_EQ(pixels.width, 960.0f);
    EXPECT_EQ(pixels.height, 270.0f);
}

}  // namespace
