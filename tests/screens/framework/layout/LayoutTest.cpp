/*
 * Sets a screen size, lets the layout components react, usually over one frame, and compares the
 * resulting anchors, matches and viewports with numbers worked out by hand. The components cover
 * canvas scaling, camera bars, safe areas, per-orientation layouts and platform switches. Most of
 * them read the same global display settings, so a test changes the size, runs a frame and only
 * then looks at the result. Those settings, the cutout, the reference values and the change events
 * are static and outlive a test, so the fixture puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/device/DisplaySettings.h"
#include "engine/ui/CanvasScaler.h"
#include "screens/framework/layout/PlatformSwitch.h"
#include "screens/framework/layout/ScreenFacts.h"
#include "screens/framework/layout/SetCanvasBounds.h"
#include "screens/framework/layout/UICanvasSafeArea.h"
#include "screens/framework/layout/UICanvasScaler.h"
#include "screens/framework/layout/UIRectTransform.h"
#include "screens/framework/layout/UIWideScreenScaler.h"
#include "screens/framework/layout/UIWorldSpaceCameraScaler.h"
#include "tests/support/EngineFixture.h"

namespace Zendra {
namespace {

using engine::Vector2;

// The constructor resets only the display; the rest relies on the previous test's destructor. A
// test that changes another static layout value needs a matching line there, or the result of a
// test may depend on the order they run in.
class LayoutTest : public testing_support::EngineTest {
protected:
    LayoutTest() { engine::DisplaySettings::Reset(); }
    ~LayoutTest() override {
        engine::DisplaySettings::Reset();
        ScreenFacts::SetCutout({});
        UICanvasScaler::s_referenceResolution = {0, 0};
        UICanvasScaler::s_fReferenceAspectRatio = 1;
        // The listeners added by the tests capture local counters by reference, so one left behind
        // would write to variables that no longer exist.
        UIWideScreenScaler::onChangedOrientation.DeleteAll();
        UIWideScreenScaler::onChangedResolution.DeleteAll();
    }
    static void Screen(int w, int h) { engine::DisplaySettings::SetResolution(w, h, false); }
    static engine::RectTransform* Rect(engine::Entity* e) {
        // The cast isn't checked at run time, so pass only entities made with
        // RectTransform::CreateEntity.
        return static_cast<engine::RectTransform*>(e->transform());
    }
};

TEST(CameraViewportTest, TheDesignAspectIsKeptWithBarsOnTheLongSides) {
    struct Case {
        float w, h;
        engine::Rect viewport;
    };
    // The design shape is 1280 / 720 = 1.7778. At 2340 x 1080 the screen is 2.1667 wide per
    // height, so the view takes 1.7778 / 2.1667 = 0.8205 of the width and starts at (1 - 0.8205) /
    // 2 = 0.0897. At 1024 x 768 it is 1.3333 / 1.7778 = 0.75 of the height, starting at 0.125. If
    // either side is 0 the full viewport comes back, as no shape can be worked out.
    const Case cases[] = {
        {2340, 1080, {0.0897f, 0, 0.8205f, 1}},
        {1024, 768, {0, 0.125f, 1, 0.75f}},
        {1280, 720, {0, 0, 1, 1}},
        {1080, 2340, {0, 0.3702f, 1, 0.2596f}},
        {0, 0, {0, 0, 1, 1}},
        {1280, 0, {0, 0, 1, 1}},
        {0, 720, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const engine::Rect r = UIWorldSpaceCameraScaler::ViewportFor({c.w, c.h}, 1280, 720);
        // The table is rounded to four decimals, so the tolerance is half a unit of the last one.
        EXPECT_NEAR(r.x, c.viewport.x, 5e-5f);
        EXPECT_NEAR(r.y, c.viewport.y, 5e-5f);
        EXPECT_NEAR(r.width, c.viewport.width, 5e-5f);
        EXPECT_NEAR(r.height, c.viewport.height, 5e-5f);
    }
}

TEST_F(LayoutTest, TheCanvasMatchesTheHeightOnlyOnScreensWiderThanTheReference) {
    engine::Entity* canvas = engine::RectTransform::CreateEntity("Canvas");
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->setReferenceResolution({1280, 720});
    auto* fit = canvas->AddComponent<UICanvasScaler>();
    ASSERT_TRUE(fit->m_canvasScaler);
    struct Case {
        int w, h;
        float match, multiplier;
    };
    // A screen wider than 1280 x 720 matches the height and the multiplier is 720 / height;
    // otherwise it matches the width and the multiplier is 1280 / width. The exact reference shape
    // counts as not wider. A screen without a size ends with match 1 and multiplier 0, not with
    // infinity from dividing by 0.
    const Case cases[] = {
        {2340, 1080, 1, 720.0f / 1080},
        {1024, 768, 0, 1280.0f / 1024},
        {1080, 2340, 0, 1280.0f / 1080},
        {1280, 720, 0, 1},
        {0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        if (c.w == 0)
            engine::DisplaySettings::Reset();
        else
            Screen(c.w, c.h);
        Frames(1);
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match);
        const float multiplier = UICanvasScaler::GetAspectRatioMultiplier();
        EXPECT_TRUE(std::isfinite(multiplier));
        EXPECT_NEAR(multiplier, c.multiplier, 1e-5f);
    }
    // Both ratios give 0 when the divisor is 0, so code that multiplies by them stays finite.
    EXPECT_EQ(UICanvasScaler::GetAspectRatio({0, 0}), 0);
    EXPECT_EQ(UICanvasScaler::GetReverseAspectRatio({10, 0}), 0);
}

TEST_F(LayoutTest, TurningThePhoneAnnouncesTheOrientationAndKeepsThePortraitMatch) {
    Screen(2340, 1080);
    engine::Entity* e = engine::RectTransform::CreateEntity("Wide");
    auto* scaler = e->AddComponent<engine::CanvasScaler>();
    auto* wide = e->AddComponent<UIWideScreenScaler>();
    wide->m_arrCanvasScaler.push_back(scaler);
    int turned = 0, resized = 0;
    UIWideScreenScaler::onChangedOrientation.Add(EventEx::On<>([&] { ++turned; }));
    UIWideScreenScaler::onChangedResolution.Add(EventEx::On<>([&] { ++resized; }));
    // The first frame announces both facts even though nothing changed since the scaler was added,
    // so listeners get a starting value.
    Frames(1);
    EXPECT_EQ(turned, 1);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0);  // landscape: untouched

    // Swapping the two sides counts as a turn and not as a new resolution, which is why resized
    // stays at 1 here and after turning back.
    Screen(1080, 2340);
    Frames(1);
    EXPECT_EQ(turned, 2);
    EXPECT_EQ(resized, 1);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.25f);
    Screen(2340, 1080);
    Frames(1);
    EXPECT_EQ(turned, 3);
    EXPECT_EQ(resized, 1);
    // Turning back to landscape doesn't restore the old match: the portrait value stays until
    // ScaleWideScreen finds a wider screen.
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.25f);

    // A new size in the same orientation is the opposite case: resized goes up and turned doesn't.
    Screen(1920, 1080);
    Frames(1);
    EXPECT_EQ(resized, 2);
    wide->ScaleWideScreen();  // 1080 / 1920 is 720 / 1280: not wider
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.25f);
    Screen(2340, 1080);
    // No frame runs after the resize, so this call has to read the current screen itself. 1080 /
    // 2340 = 0.46 is below 720 / 1280 = 0.5625, so the screen is wider and the height is matched.
    wide->ScaleWideScreen();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1);
}

TEST_F(LayoutTest, TheSafeAreaLeavesOutTheNotchAndAddsTheBorderOfTheOrientation) {
    struct Case {
        const char* name;
        int w, h;
        ScreenFacts::Insets cutout;
        Vector2 anchorMin, anchorMax;
    };
    // A portrait border of 0.05 at the bottom and a landscape border of 0.1 at the left, in fractions.
    const Case cases[] = {
        {"portrait with a notch", 1000, 2000, {0, 0, 0, 100}, {0, 0.05f}, {1, 0.95f}},
        {"landscape with a notch at the left", 2000, 1000, {100, 0, 0, 0}, {0.15f, 0}, {1, 1}},
        {"a screen without a cutout", 2000, 1000, {}, {0.1f, 0}, {1, 1}},
        {"an empty screen: nothing to apply", 0, 0, {}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DisplaySettings::Reset();
        if (c.w > 0) Screen(c.w, c.h);
        ScreenFacts::SetCutout(c.cutout);
        engine::Entity* canvas = engine::RectTransform::CreateEntity("Canvas");
        engine::Entity* panel = engine::RectTransform::CreateEntity("Panel", canvas);
        auto* safe = canvas->AddComponent<UICanvasSafeArea>();
        safe->m_borderPortrait = {0, 0.05f, 0, 0};
        safe->m_borderLandscape = {0.1f, 0, 0, 0};
        // The null entry stands for an unfilled slot in the list, which must be passed over
        // without stopping the others.
        safe->m_arrRectTransforms = {Rect(panel), nullptr};
        Frames(1);
        EXPECT_NEAR(Rect(panel)->anchorMin().x, c.anchorMin.x, 1e-6f);
        EXPECT_NEAR(Rect(panel)->anchorMin().y, c.anchorMin.y, 1e-6f);
        EXPECT_NEAR(Rect(panel)->anchorMax().x, c.anchorMax.x, 1e-6f);
        EXPECT_NEAR(Rect(panel)->anchorMax().y, c.anchorMax.y, 1e-6f);
        // Takes the canvas and its safe area away, so they don't react to the next case's screen.
        engine.Destroy(canvas);
        Frames(1);
    }
}

TEST_F(LayoutTest, AnOrientationChangeWithTheSameSafeAreaChangesNoAnchorsAndBannersCoverTheScreen) {
    Screen(1000, 1000);  // square: landscape by shape
    engine::Entity* canvas = engine::RectTransform::CreateEntity("Canvas");
    engine::Entity* panel = engine::RectTransform::CreateEntity("Panel", canvas);
    auto* safe = canvas->AddComponent<UICanvasSafeArea>();
    // Borders now count in pixels: 100 of 1000 at the top leaves 0.9.
    safe->m_bPixel = true;
    safe->m_borderLandscape = {0, 0, 0, 100};
    safe->m_arrRectTransforms = {Rect(panel)};
    Frames(1);
    EXPECT_NEAR(Rect(panel)->anchorMax().y, 0.9f, 1e-6f);
    // Only the orientation differs while the safe area is the same, so the anchors aren't worked
    // out again for the portrait border.
    safe->ApplySafeArea(ScreenFacts::Orientation::Portrait);
    EXPECT_NEAR(Rect(panel)->anchorMax().y, 0.9f, 1e-6f);

    engine::Entity* banner = engine::RectTransform::CreateEntity("Banner", canvas);
    auto* bannerArea = canvas->AddComponent<UICanvasSafeBannerArea>();
    // Neither this flag nor the borders of 0.2 show in the result: a banner area stretches its
    // panels over the whole screen. The anchor is moved to 0.5 first so that the stretching can be
    // seen.
    bannerArea->m_bUseBorderOnly = true;
    bannerArea->m_borderLandscape = {0.2f, 0.2f, 0.2f, 0.2f};
    bannerArea->m_arrRectTransforms = {Rect(banner)};
    Rect(banner)->setAnchorMin({0.5f, 0.5f});
    Frames(1);
    EXPECT_EQ(Rect(banner)->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(Rect(banner)->anchorMax(), Vector2(1, 1));
}

TEST_F(LayoutTest, PanelsFollowTheOrientationAndTheScreenAndForeignPlatformsAreHidden) {
    Screen(2000, 1000);
    engine::Entity* canvas = engine::RectTransform::CreateEntity("Canvas");
    engine::Entity* panel = engine::RectTransform::CreateEntity("Panel", canvas);
    // Set before UIRectTransform is added, so 0.25 becomes part of its default setting, which the
    // panel returns to in landscape at the end.
    Rect(panel)->setAnchorMin({0.25f, 0.25f});
    auto* layout = panel->AddComponent<UIRectTransform>();
    engine::Entity* fitted = engine::RectTransform::CreateEntity("Fitted", canvas);
    fitted->AddComponent<SetCanvasBounds>()->panel = Rect(fitted);
    Frames(1);
    Screen(1000, 2000);
    Frames(1);
    EXPECT_EQ(Rect(panel)->anchorMin(), Vector2(0.25f, 0.25f));  // no portrait layout: kept
    EXPECT_EQ(Rect(fitted)->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(Rect(fitted)->anchorMax(), Vector2(1, 1));

    // Copied from the default so that only the orientation and the lower anchor differ.
    UIRectTransform::TransformSetting portrait = layout->m_defaultSetting;
    portrait.m_orientation = ScreenFacts::Orientation::Portrait;
    portrait.m_anchorMin = {0, 0.5f};
    layout->m_arrSettings.push_back(portrait);
    // The screen is already in portrait, so it goes through landscape first; the turn back is what
    // brings in the newly added layout.
    Screen(2000, 1000);
    Frames(1);
    Screen(1000, 2000);
    Frames(1);
    EXPECT_EQ(Rect(panel)->anchorMin(), Vector2(0, 0.5f));
    Screen(2000, 1000);
    Frames(1);
    EXPECT_EQ(Rect(panel)->anchorMin(), Vector2(0.25f, 0.25f));

    struct Case {
        PlatformSwitch::Kind kind;
        bool shown;
    };
    for (const Case c : {Case{PlatformSwitch::Kind::Global, true}, Case{PlatformSwitch::Kind::Android, true},
                         Case{PlatformSwitch::Kind::IOS, false}}) {
        engine::Entity* e = engine::Entity::Create("Switched");
        // Inactive until the kind is set, so the switch decides with the right value when it is
        // enabled. The tests run as Android, so the iOS entity switches itself off again inside
        // SetActive(true).
        e->SetActive(false);
        e->AddComponent<PlatformSwitch>()->ActivateKind = c.kind;
        e->SetActive(true);
        EXPECT_EQ(e->activeSelf(), c.shown) << static_cast<int>(c.kind);
    }
}

TEST_F(LayoutTest, TheWorldCameraIsLetterboxedOnceAndAgainAfterAResize) {
    Screen(2340, 1080);
    engine::Entity* e = engine::Entity::Create("Camera");
    auto* camera = e->AddComponent<engine::Camera>();
    e->AddComponent<UIWorldSpaceCameraScaler>();
    // Checked without running a frame: the scaler sets the bars as soon as it is added. After a
    // resize it needs the next frame.
    EXPECT_NEAR(camera->rect().x, 0.0897f, 5e-5f);
    Screen(1024, 768);
    Frames(1);
    EXPECT_NEAR(camera->rect().y, 0.125f, 1e-6f);
    EXPECT_NEAR(camera->rect().height, 0.75f, 1e-6f);
}

}  // namespace
}  // namespace Zendra
