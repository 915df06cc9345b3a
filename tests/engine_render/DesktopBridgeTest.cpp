/*
 * Sends a frame of one colour through capture, PNG writing and PNG reading and expects the same
 * bytes back, then asks for the clipboard. The fixture installs its bridge for the length of each
 * test and takes it out again in its destructor, whose body runs while the bridge still exists.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/SdlDesktopBridge.h"
#include "services/LocalGallery.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class DesktopBridgeTest : public testing_support::EngineTest {
protected:
    DesktopBridgeTest() {
        std::string error;
        renderer = engine::Renderer::CreateOffscreen(40, 30, engine::RenderSettings{}, &error);
        EXPECT_TRUE(renderer) << error;
        bridge = std::make_unique<engine::SdlDesktopBridge>(*renderer);
        engine::DesktopBridge::Install(bridge.get());
    }
    ~DesktopBridgeTest() override { engine::DesktopBridge::Install(nullptr); }

    // The bridge is built on this renderer, so it stands first: members are destroyed in reverse
    // order and the bridge goes before it.
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SdlDesktopBridge> bridge;
};

TEST_F(DesktopBridgeTest, AnOffscreenFrameSavedToTheGalleryReadsBackPixelForPixel) {
    renderer->setBackground(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    renderer->Draw(engine);
    const auto frame = bridge->CaptureFrame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, 40);
    ASSERT_EQ(frame->height, 30);
    // Red comes first: with blue first, this byte would be 0.
    EXPECT_EQ(frame->rgba[0], 255);
    EXPECT_EQ(frame->rgba[1], 0);

    testing_support::TempFolder pictures;
    services::LocalGallery gallery(pictures / "GoStop");
    const std::string saved = gallery.SaveImage(*frame, "2024-05-01_12-00-00_screenshot", "screenshot");
    EXPECT_EQ(saved, (pictures / "GoStop" / "2024-05-01_12-00-00_screenshot.png").string());
    std::string error;
    const auto read = bridge->LoadPng(saved, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, frame->width);
    EXPECT_EQ(read->height, frame->height);
    EXPECT_EQ(read->rgba, frame->rgba);
}

TEST_F(DesktopBridgeTest, WithoutADisplayTheClipboardRefusesAndSaysWhy) {
    std::string error;
    // Only a refusal is checked; where a clipboard is there, the call succeeds and nothing is
    // asked of the error.
    if (!bridge->SetClipboardText("hello", &error)) {
        EXPECT_NE(error.find("clipboard"), std::string::npos);
    }
}

}  // namespace
