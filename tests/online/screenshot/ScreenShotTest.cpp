// The screenshot view: a capture of the drawn frame without the hidden objects, saved to the gallery and
// read back, shared as a PNG of the data folder, and the rule that only this component's share files are
// deleted when the view opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlDesktopBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "online/screenshot/UIScreenShot.h"
#include "services/LocalGallery.h"
#include "services/LocalShareSheet.h"
#include "tests/screens/framework/popups/PopupFixture.h"
#include "tests/support/TempFolder.h"

using Zendra::UIScreenShot;

namespace {

// Makes a plain coloured rectangle of fixed size. The position is an offset from the parent's
// anchor, and the entity is returned so that a button can be added to it.
engine::Entity* Rect(const char* name, engine::Entity* parent, engine::Vector2 size, engine::Vector2 at,
                     engine::Color color) {
    engine::Entity* made = engine::RectTransform::CreateEntity(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(made->transform());
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(at);
    made->AddComponent<engine::Image>()->setColor(color);
    return made;
}

class ScreenShotTest : public popup_testing::PopupTest {
protected:
    ScreenShotTest() {
        std::string error;
        renderer = engine::Renderer::CreateOffscreen(720, 1280, engine::RenderSettings{}, &error);
        EXPECT_TRUE(renderer) << error;
        bridge = std::make_unique<engine::SdlDesktopBridge>(*renderer);
        engine::DesktopBridge::Install(bridge.get());
        gallery = std::make_shared<services::LocalGallery>(pictures / "GoStop");
        services::IGallery::SetDefaultInstance(gallery);
        sheet = std::make_shared<services::LocalShareSheet>(data / "share_log.txt");
        services::IShareSheet::SetDefaultInstance(sheet);

        // A red board with a blue marker that the capture leaves out, and the view over it.
        Rect("Board", canvas, {720, 1280}, {0, 0}, {1, 0, 0, 1});
        marker = Rect("Marker", canvas, {100, 100}, {-260, -540}, {0, 0, 1, 1});
        engine::Entity* view = Rect("View", canvas, {600, 1000}, {0, 0}, {0.1f, 0.1f, 0.1f, 1});
        shot = engine::Entity::Create("ScreenShot")->AddComponent<UIScreenShot>();
        Zendra::UIHndScreenShot& handle = shot->m_uiHandle;
        handle.m_objScreenShot = view;
        // Half the frame's 720 by 1280 on each side, so the capture is shown in its own
        // proportions.
        handle.m_imgScreenShot =
            Rect("Capture", view, {360, 640}, {0, 80}, {1, 1, 1, 1})->GetComponent<engine::Image>();
        // The three buttons are 150 wide and 180 apart, which leaves gaps of 30 between them.
        handle.m_btnSave =
            Rect("Save", view, {150, 80}, {-180, -420}, {0, 1, 0, 1})->AddComponent<engine::Button>();
        handle.m_btnShare =
            Rect("Share", view, {150, 80}, {0, -420}, {0, 1, 0, 1})->AddComponent<engine::Button>();
        handle.m_btnCancel =
            Rect("Cancel", view, {150, 80}, {180, -420}, {0, 1, 0, 1})->AddComponent<engine::Button>();
        handle.m_arrHideObjects = {marker};
        view->SetActive(false);
        Frames(1);
    }
    ~ScreenShotTest() override {
        // This body runs before the members are destroyed, so the installed pointer is gone before
        // the bridge it points to.
        engine::DesktopBridge::Install(nullptr);
        services::IGallery::SetDefaultInstance(nullptr);
        services::IShareSheet::SetDefaultInstance(nullptr);
    }

    // Opens the view as the window does: the frame is drawn between the engine's frames.
    void OpenView() {
        renderer->Draw(engine);
        // Opening first hides the listed objects and waits for a drawn frame. The marker is still
        // hidden at the check below, so the second draw gives a picture without it. After one more
        // engine frame the capture exists, the view is open and the marker is back. Without that
        // second draw the last drawn frame would still contain the marker.
        shot->OpenScreenShot();
        EXPECT_FALSE(marker->activeSelf());
        renderer->Draw(engine);
        Frames(1);
    }

    testing_support::PlayerDataFolder data;
    testing_support::TempFolder pictures;
    // Declared before the bridge, which is built on it. Members are destroyed in reverse order, so
    // the bridge goes first.
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SdlDesktopBridge> bridge;
    std::shared_ptr<services::LocalGallery> gallery;
    std::shared_ptr<services::LocalShareSheet> sheet;
    engine::Entity* marker = nullptr;
    UIScreenShot* shot = nullptr;
};

TEST_F(ScreenShotTest, TheCaptureLeavesTheHiddenObjectsOutAndIsSavedToTheGalleryPixelForPixel) {
    renderer->Draw(engine);
    const engine::Rect drawn = renderer->ScreenRect(*marker);
    const int x = static_cast<int>(drawn.x + drawn.width / 2),
              y = static_cast<int>(drawn.y + drawn.height / 2);
    // Proves that the marker is really drawn at the sampled point; otherwise finding the board
    // there later would show nothing.
    ASSERT_EQ(renderer->PixelAt(x, y).b, 255);
    OpenView();
    ASSERT_TRUE(shot->capture());
    EXPECT_TRUE(shot->m_uiHandle.isOpenedScreenShot());
    EXPECT_TRUE(marker->activeSelf());
    // A copy, because saving closes the view and drops the component's capture, while the pixels
    // are needed again for the comparison at the end.
    const engine::FramePicture captured = *shot->capture();
    ASSERT_EQ(captured.width, 720);
    ASSERT_EQ(captured.height, 1280);
    // Where the marker is drawn the capture shows the board.
    const std::size_t at = (static_cast<std::size_t>(y) * 720 + static_cast<std::size_t>(x)) * 4;
    EXPECT_EQ(captured.rgba[at], 255);
    EXPECT_EQ(captured.rgba[at + 2], 0);
    EXPECT_EQ(shot->m_uiHandle.m_imgScreenShot->sprite(), UIScreenShot::CAPTURE_SPRITE);

    shot->m_uiHandle.m_btnSave->Click();
    EXPECT_FALSE(shot->m_uiHandle.isOpenedScreenShot());
    EXPECT_FALSE(shot->capture());
    // The iterator throws when the folder does not exist, so the test also fails if saving did not
    // create it.
    const std::vector<std::string> saved = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(pictures / "GoStop"))
            names.push_back(entry.path().string());
        return names;
    }();
    // Has to stop the test on failure, since the lines below read the first entry.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(UIScreenShot::IsOwnScreenShot(saved[0]));
    std::string error;
    const auto back = bridge->LoadPng(saved[0], &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, captured.width);
    // PNG is lossless, so every byte has to come back unchanged, alpha included.
    EXPECT_EQ(back->rgba, captured.rgba);
}

TEST_F(ScreenShotTest, ShareWritesTheCaptureToTheDataFolderAndHandsItToTheShareSheet) {
    OpenView();
    shot->m_uiHandle.m_btnShare->Click();
    EXPECT_FALSE(shot->m_uiHandle.isOpenedScreenShot());
    Frames(1);
    const std::string log = data.Read("share_log.txt");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(log.rfind("image\t", 0), 0u) << log;
    // The log is one line: six characters of "image" and tab, the path, and a line end. Taking 7
    // from the size removes both ends, so a log of 50 characters gives a path of 43. A second
    // shared picture in the log would break this.
    const std::string path = log.substr(6, log.size() - 7);
    EXPECT_TRUE(path.ends_with("_screenshot_screenshot.png")) << path;
    EXPECT_EQ(std::filesystem::path(path).parent_path(), data.path());
    ASSERT_TRUE(std::filesystem::exists(path));
    // Opening the view again deletes that share file.
    OpenView();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ScreenShotTest, TheButtonsBeforeAnyCaptureWriteNothingAndCloseTheView) {
    for (engine::Button* button : {shot->m_uiHandle.m_btnSave.get(), shot->m_uiHandle.m_btnShare.get(),
                                   shot->m_uiHandle.m_btnCancel.get()}) {
        // Opens the view without taking a capture, so each button finds nothing to save or share.
        // It is repeated for each button because the click before has closed the view.
        shot->m_uiHandle.ShowScreenShot(true);
        button->Click();
        Frames(1);
        EXPECT_FALSE(shot->m_uiHandle.isOpenedScreenShot());
    }
    // Neither the gallery folder nor the log exists until something is written, so their absence
    // covers any file name.
    EXPECT_FALSE(std::filesystem::exists(pictures / "GoStop"));
    EXPECT_FALSE(data.Has("share_log.txt"));
}

TEST_F(ScreenShotTest, TheToggleClosesTheViewAndKeepsTheCapture) {
    OpenView();
    // Unlike Save, which drops the capture as it closes the view, the toggle only hides the view.
    shot->ToggleScreenShot();
    EXPECT_FALSE(shot->m_uiHandle.isOpenedScreenShot());
    EXPECT_TRUE(shot->capture());
}

TEST(ScreenShotClearTest, OnlyTheComponentsOwnShareFilesAreDeleted) {
    struct Case {
        const char* name;
        bool deleted;
    };
    // A name is deleted only if it ends in "_screenshot.png" and has something before that ending.
    // The bare ending is kept, and so is a name that goes on after it. Other pictures in the same
    // folder must survive.
    const std::vector<Case> cases{
        {"2024-05-01_12-00-00_screenshot_screenshot.png", true},
        {"old_screenshot.png", true},
        {"holiday.png", false},
        {"screenshot.png", false},
        {"_screenshot.png", false},
        {"a_screenshot.png.bak", false},
        {"a_screenshot.jpg", false},
        {"PrizeEventTexture.png", false},
        {"sub/a_screenshot.png", false},  // subfolders are not searched
    };
    testing_support::TempFolder folder;
    for (const Case& c : cases) folder.Write(c.name, "x");
    int expected = 0;
    // A bool adds 0 or 1, so the two rows marked true give an expected count of 2.
    for (const Case& c : cases) expected += c.deleted;
    EXPECT_EQ(UIScreenShot::ClearSavedScreenShots(folder.path()), expected);
    // The count alone could hide a wrong choice, so each file is checked by name as well.
    for (const Case& c : cases) EXPECT_EQ(folder.Has(c.name), !c.deleted) << c.name;
}

}  // namespace
