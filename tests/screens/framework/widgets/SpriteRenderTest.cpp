// Drawn widgets, offscreen: a picture loaded by name through the named-asset registry, and the empty
// graphic that draws nothing yet takes the pointer.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/content/ContentAsset.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "screens/framework/widgets/PictureSize.h"
#include "screens/framework/widgets/UIAsyncSprite.h"
#include "screens/framework/widgets/UIGraphic.h"
#include "shell/content/AssetManager.h"
#include "shell/content/MemoryScope.h"
#include "tests/shell/content/BundleFixture.h"

namespace Zendra {
namespace {

using engine::Color;
using engine::Color32;

// A 200 x 100 frame on a blue background over a canvas of that size; the named-asset registry running on
// the default bundles, and pictures by name taken from it as the game's window does.
class SpriteRenderTest : public testing_support::BundleTest {
protected:
    // The MemoryScope state is static, so it is reset here and again in the destructor; otherwise
    // scopes left by one test would reach the next.
    SpriteRenderTest() {
        MemoryScope::ResetState();
        std::string error;
        renderer = engine::Renderer::CreateOffscreen(200, 100, engine::RenderSettings{}, &error);
        EXPECT_TRUE(renderer) << error;
        renderer->setBackground(Color(0, 0, 1, 1));
        // The source looks a name up only when it is called, so it can be set here, before
        // StartAssets has brought the registry up. A name that cannot be loaded becomes an empty
        // byte vector instead of a null dereference.
        renderer->sprites().setSource([](const std::string& name) {
            const auto* asset = AssetManager::LoadAsset<engine::ContentAsset>(name);
            return asset ? asset->bytes() : std::vector<std::uint8_t>{};
        });
        canvas = engine::RectTransform::CreateEntity("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Rect(canvas)->setPivot({0, 0});
        Rect(canvas)->setSizeDelta({200, 100});
    }
    ~SpriteRenderTest() override {
        // Null in the tests that never call StartAssets.
        if (assets) assets->Clear();
        MemoryScope::ResetState();
    }
    // The picture test writes its files before calling this, so they lie in the data folder when
    // BuildDefault runs. It returns void because gtest's ASSERT macros leave a function with a
    // plain return.
    void StartAssets() {
        BuildDefault();
        WriteSettings(2);
        StartManager(true);
        assets = engine::Entity::Create("AssetManager")->AddComponent<AssetManager>();
        AssetManager::InitManager();
        // The wait also ends on an error, so a failed start is reported at once with its text by
        // the next assertion instead of running into the time limit.
        ASSERT_TRUE(RunUntil([] { return AssetManager::isInitialized() || AssetManager::isError(); }));
        ASSERT_TRUE(AssetManager::isInitialized()) << AssetManager::error();
    }
    // A picture file of `width` x `height` in one colour, written into the data folder as `name`.
    void WritePicture(const std::string& name, int width, int height, const Color& color) {
        // The file is the background of a frame drawn from the same engine the tests use. It comes
        // out in one colour only while the scene holds nothing that draws, so write pictures
        // before placing the first Box.
        std::string error;
        auto painter = engine::Renderer::CreateOffscreen(width, height, engine::RenderSettings{}, &error);
        ASSERT_TRUE(painter) << error;
        painter->setBackground(color);
        painter->Draw(engine);
        ASSERT_TRUE(painter->SavePng((data.path() / name).string(), &error)) << error;
    }
    // The cast is unchecked: the entity must come from RectTransform::CreateEntity, as the canvas
    // and the boxes do.
    static engine::RectTransform* Rect(engine::Entity* e) {
        return static_cast<engine::RectTransform*>(e->transform());
    }
    // Anchors and pivot at {0, 0} make the position the offset of the box's own corner from the
    // canvas's corner, and the canvas is as large as the frame. A box at x 10 with width 40
    // therefore covers the columns 10 to 49.
    engine::Entity* Box(const std::string& name, float x, float y, float w, float h) {
        engine::Entity* e = engine::RectTransform::CreateEntity(name, canvas);
        Rect(e)->setAnchorMin({0, 0});
        Rect(e)->setAnchorMax({0, 0});
        Rect(e)->setPivot({0, 0});
        Rect(e)->setSizeDelta({w, h});
        Rect(e)->setAnchoredPosition({x, y});
        return e;
    }
    // Pixels of the frame's columns [x0, x1) that `want` judges true.
    template <class F>
    int Count(int x0, int x1, F want) {
        // The whole height of 100 rows is examined whatever the columns, and each match adds 1
        // through the bool. Count(10, 50, ...) looks at 40 * 100 = 4000 pixels.
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < 100; ++y) n += want(renderer->PixelAt(x, y));
        return n;
    }
    // Red needs r above 200 and Green needs r below 60, so no pixel can count for both and the
    // loading picture is never taken for the loaded one.
    static bool Red(Color32 c) { return c.r > 200 && c.g < 60 && c.b < 60; }
    static bool Green(Color32 c) { return c.g > 200 && c.r < 60 && c.b < 60; }

    std::unique_ptr<engine::Renderer> renderer;
    engine::Entity* canvas;
    AssetManager* assets = nullptr;
};

TEST_F(SpriteRenderTest, APictureLoadedByNameIsShownAtItsOwnSizeAndAFailedOneHidesOnlyWhenAsked) {
    WritePicture("portrait.png", 40, 30, Color::red());
    WritePicture("loading.png", 8, 8, Color::green());
    StartAssets();
    engine::Entity* e = Box("Portrait", 10, 10, 60, 60);
    auto* image = e->AddComponent<engine::Image>();
    // Set before UIAsyncSprite is added. The restore at the end of the test has to bring back both
    // this name and its 12 x 12 size.
    image->setSprite("default", {12, 12});
    auto* sprite = e->AddComponent<UIAsyncSprite>();
    // The box starts at 60 x 60, so taking over the picture's own size shows as a change to 40 x
    // 30.
    sprite->setNativeSize = true;
    sprite->m_spriteLoading = {"loading.png", {8, 8}};

    sprite->SetSpriteAsync("portrait.png");
    EXPECT_TRUE(sprite->isLoading());
    // No frame has run since the request, so the loading picture has to be in place before
    // SetSpriteAsync returns.
    EXPECT_EQ(image->sprite(), "loading.png");
    renderer->Draw(engine);
    // The rectangle holds 60 * 60 = 3600 pixels and the picture itself only 8 * 8 = 64, so more
    // than 3000 is reached only by stretching. The margin leaves room for blended edges.
    EXPECT_GT(Count(10, 70, Green), 3000);  // the loading picture, stretched over the rectangle
    ASSERT_TRUE(RunUntil([&] { return !sprite->isLoading(); }));
    EXPECT_EQ(image->sprite(), "portrait.png");
    EXPECT_EQ(image->nativeSize(), engine::Vector2(40, 30));
    EXPECT_EQ(Rect(e)->sizeDelta(), engine::Vector2(40, 30));
    renderer->Draw(engine);
    // An exact count is possible because the picture is drawn one to one, from column 10 to column
    // 49. The next check finds no red outside, including columns 50 to 69, which the old 60-wide
    // rectangle covered.
    EXPECT_EQ(Count(10, 50, Red), 40 * 30);
    EXPECT_EQ(Count(50, 200, Red) + Count(0, 10, Red), 0);

    // A missing picture keeps the loading sprite, unless the image hides on failure.
    sprite->SetSpriteAsync("nobody.png");
    ASSERT_TRUE(RunUntil([&] { return !sprite->isLoading(); }));
    EXPECT_EQ(image->sprite(), "loading.png");
    EXPECT_TRUE(e->activeSelf());
    EXPECT_TRUE(log.Contains("UIAsyncSprite: no picture 'nobody.png'", engine::LogLevel::Warning));
    // The same missing name is requested again, so the flag alone makes the difference to the
    // result above.
    sprite->hideOnFail = true;
    sprite->SetSpriteAsync("nobody.png");
    ASSERT_TRUE(RunUntil([&] { return !sprite->isLoading(); }));
    EXPECT_FALSE(e->activeSelf());

    // The default comes back and a load still pending cannot replace it afterwards.
    sprite->SetSpriteAsync("portrait.png");
    // The failure above left the entity inactive. A new request must show it again at once,
    // without waiting for the load to end.
    EXPECT_TRUE(e->activeSelf());
    sprite->RestoreDefaultSprite();
    // These frames give the pending portrait load time to arrive. If the restore did not cancel or
    // ignore it, the image would read "portrait.png" here.
    Frames(5);
    EXPECT_EQ(image->sprite(), "default");
    EXPECT_EQ(image->nativeSize(), engine::Vector2(12, 12));
    sprite->SetSpriteAsync("");  // nothing for no name
    EXPECT_FALSE(sprite->isLoading());
}

TEST_F(SpriteRenderTest, TheEmptyGraphicDrawsNothingButTakesTheClick) {
    // The box covers the whole frame, so anything the graphic drew would lower the count of blue
    // pixels below 20000.
    engine::Entity* blocker = Box("Blocker", 0, 0, 200, 100);
    blocker->AddComponent<UIGraphic>();
    auto* button = blocker->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    renderer->Draw(engine);
    const auto blue = [](Color32 c) { return c.b > 200 && c.r < 30 && c.g < 30; };
    EXPECT_EQ(Count(0, 200, blue), 200 * 100);
    engine::EventSystem events;
    // The entity has no Image, so the UIGraphic has to be what the pointer hits at the middle of
    // the box.
    events.Tap({100, 50});
    EXPECT_EQ(clicks, 1);
}

TEST(PictureSizeTest, OnlyAWellFormedPictureHeaderGivesASize) {
    // The size sits in the last eight bytes, width first, high byte first: 0, 0, 1, 2 gives 1 *
    // 256 + 2 = 258, and 0, 0, 0, 7 gives 7. Unequal bytes in the width would expose a wrong byte
    // order.
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                  'I',  'H', 'D', 'R', 0,    0,    1,    2,    0, 0, 0, 7};
    EXPECT_EQ(PictureSize(png), engine::Vector2(258, 7));
    struct Case {
        const char* name;
        // Index of the byte to overwrite in the good header: 1 is the 'P', 12 the 'I' of the chunk
        // name, 16 the width's highest byte and 18 its third. The value 0x80 at 16 sets the
        // width's top bit, beyond the 31 bits PNG allows.
        std::size_t at;
        std::uint8_t value;
    };
    for (const Case c : {Case{"another signature", 1, 'J'}, Case{"another first chunk", 12, 'X'},
                         Case{"an empty width", 18, 0}, Case{"a width past the format", 16, 0x80}}) {
        SCOPED_TRACE(c.name);
        auto bad = png;
        bad[c.at] = c.value;
        // Clearing byte 18 alone would leave a width of 2, which is valid; byte 19 must go to 0
        // too for the width to be empty.
        if (c.at == 18) bad[19] = 0;
        EXPECT_FALSE(PictureSize(bad));
    }
    // Leaves 23 of the 24 bytes, one short of the complete height.
    png.pop_back();
    EXPECT_FALSE(PictureSize(png));  // cut short
    EXPECT_FALSE(PictureSize({}));
}

}  // namespace
}  // namespace Zendra
