/*
 * Checks the option popup by its named scene objects: clicks go to a child found by name, and a
 * switch's state is read from which of its On and Off children is active. The settings behind the
 * switches are class-level and stored, so the fixture clears them before the popup is placed and
 * again at the end. Most tests invoke the button's handler directly, which works on a hidden popup
 * too; the last one draws the canvas and opens the popup by a real tap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text/StringLocalizer.h"
#include "engine/Entity.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "online/options/OptionScreen.h"
#include "online/options/UIOptionBase.h"
#include "shell/runtime/FrameRateManager.h"
#include "shell/sound/SoundObjectBase.h"
#include "tests/screens/framework/popups/PopupFixture.h"

using Zendra::FrameRateManager;
using Zendra::OptionScreen;
using Zendra::SoundObjectBase;
using Zendra::StringLocalizer;
using Zendra::UIOptionBase;

namespace {

// Searches depth first: a child, then all below it, then the next child, so the first match in
// that order wins where names repeat. The root itself is not compared. A missing name gives
// nullptr, which the callers below use unchecked, so they must pass names that exist.
engine::Entity* Named(engine::Entity* root, const std::string& name) {
    for (engine::Entity* child : root->children()) {
        if (child->name() == name) return child;
        if (engine::Entity* found = Named(child, name)) return found;
    }
    return nullptr;
}

class UIOptionBaseTest : public popup_testing::PopupTest {
protected:
    // Stored settings and frame rate are set before Place, so the popup starts from defaults at
    // 60; the frame then lets it start.
    UIOptionBaseTest() {
        engine::PlayerPrefs::DeleteAll();
        FrameRateManager::currentFrameRate.setValue(60);
        popup = OptionScreen::Place(canvas);
        Frames(1);
    }
    ~UIOptionBaseTest() override {
        engine::PlayerPrefs::DeleteAll();
        FrameRateManager::currentFrameRate.setValue(0);
    }

    void Click(const std::string& name) {
        Named(popup->entity(), name)->GetComponent<engine::Button>()->onClick().Invoke();
    }
    // On and Off are looked up below the named switch, since every switch has children of those
    // names. activeSelf is the child's own flag, so the answer holds while the popup is closed.
    bool Shown(const std::string& switchName, const char* state) {
        return Named(Named(popup->entity(), switchName), state)->activeSelf();
    }

    UIOptionBase* popup;
};

TEST_F(UIOptionBaseTest, StartsHiddenOpensByItsRequestAndTheCloseButtonOrBackKeyClosesIt) {
    EXPECT_FALSE(popup->isOpend());
    ASSERT_TRUE(UIOptionBase::RequestOpen(Zendra::EventEx::On<>()));
    EXPECT_TRUE(popup->isOpend());
    Click("ButtonClose");
    EXPECT_FALSE(popup->isOpend());
    engine::Entity::Create("Events")->AddComponent<Zendra::UIEventManager>();
    UIOptionBase::RequestOpen(Zendra::EventEx::On<>());
    BackKey();
    EXPECT_FALSE(popup->isOpend());
}

TEST_F(UIOptionBaseTest, TheSoundAndMusicSwitchesFollowTheStoredSettingsAndTheirClicks) {
    EXPECT_TRUE(Shown("SwitchSound", "On"));
    EXPECT_FALSE(Shown("SwitchSound", "Off"));
    Click("SwitchSound");
    EXPECT_FALSE(SoundObjectBase::IsOn(SoundObjectBase::TYPE::SOUNDS));
    EXPECT_TRUE(Shown("SwitchSound", "Off"));
    EXPECT_TRUE(Shown("SwitchMusic", "On")) << "the music keeps its own setting";
    // A change made elsewhere reaches the switch too.
    SoundObjectBase::SetOn(SoundObjectBase::TYPE::MUSIC, false);
    EXPECT_TRUE(Shown("SwitchMusic", "Off"));
    Click("SwitchMusic");
    EXPECT_TRUE(SoundObjectBase::IsOn(SoundObjectBase::TYPE::MUSIC));
    EXPECT_TRUE(Shown("SwitchMusic", "On"));
}

TEST_F(UIOptionBaseTest, TheFrameSwitchTogglesBetweenTheHighAndLowRates) {
    struct Case {
        int before;
        int after;
        bool savingShown;
    };
    // A rate from outside the pair is settled by one click as well: 48 goes up to 60 and 90 goes
    // down to 30. The On child stands for saving, so it shows at 30.
    for (const Case c : {Case{60, 30, true}, Case{30, 60, false}, Case{48, 60, false}, Case{90, 30, true}}) {
        SCOPED_TRACE(c.before);
        FrameRateManager::currentFrameRate.setValue(c.before);
        Click("SwitchFrame");
        EXPECT_EQ(FrameRateManager::currentFrameRate.value(), c.after);
        EXPECT_EQ(Shown("SwitchFrame", "On"), c.savingShown);
        EXPECT_EQ(Shown("SwitchFrame", "Off"), !c.savingShown);
    }
}

TEST_F(UIOptionBaseTest, TheLanguageTextFollowsTheLanguageAndTheCouponButtonClosesFirst) {
    EXPECT_FALSE(popup->m_txtLanguage->text().empty()) << "the language at start is named";
    // A change made elsewhere.
    StringLocalizer::onLanguage.Call(StringLocalizer::LANGUAGE::JAPANESE);
    EXPECT_EQ(popup->m_txtLanguage->text(),
              StringLocalizer::GetLanguageName(StringLocalizer::LANGUAGE::JAPANESE));

    // Starts as true so that the test also fails if the listener is never called.
    bool wasOpenAtCoupon = true;
    popup->m_onCoupon.AddListener([&] { wasOpenAtCoupon = popup->isOpend(); });
    UIOptionBase::RequestOpen(Zendra::EventEx::On<>());
    Click("ButtonCoupon");
    EXPECT_FALSE(wasOpenAtCoupon);
    EXPECT_FALSE(popup->isOpend());
}

TEST_F(UIOptionBaseTest, DestroyedItNoLongerFollowsTheSettings) {
    engine.Destroy(popup->entity());
    Frames(1);
    // With the popup gone, each of these changes would reach a destroyed object if its listener
    // were still registered. RequestOpen then reports false, as no popup is there to open.
    SoundObjectBase::SetOn(SoundObjectBase::TYPE::SOUNDS, false);
    FrameRateManager::currentFrameRate.setValue(30);
    StringLocalizer::onLanguage.Call(StringLocalizer::LANGUAGE::JAPANESE);
    EXPECT_FALSE(UIOptionBase::RequestOpen(Zendra::EventEx::On<>()));
}

TEST_F(UIOptionBaseTest, DrawnOffscreenItsSwitchesShowTheirStatesAndTheOpenerOpensIt) {
    std::string error;
    auto renderer = engine::Renderer::CreateOffscreen(720, 1280, engine::RenderSettings{}, &error);
    ASSERT_TRUE(renderer) << error;
    engine::EventSystem events;
    OptionScreen::PlaceOpener(canvas);
    SoundObjectBase::SetOn(SoundObjectBase::TYPE::MUSIC, false);
    Frames(1);
    renderer->Draw(engine);
    auto centre = [&](const std::string& name) {
        return renderer->ScreenRect(*Named(canvas, name)).center();
    };
    const auto opener = centre("ButtonOptions");
    // Rects count y from the top and taps from the bottom: an opener drawn at y 100 is tapped at
    // 1180.
    events.Tap({opener.x, 1280 - opener.y});
    ASSERT_TRUE(popup->isOpend());
    Frames(1);
    // Pixels come from the last drawn picture, and the first one was drawn with the popup closed.
    renderer->Draw(engine);
    const auto sound = centre("SwitchSound");
    const auto music = centre("SwitchMusic");
    // Both switches are sampled 80 pixels left of their centre in one picture, sound on and music
    // off, so only the state can explain green against grey.
    const engine::Color32 on = renderer->PixelAt(static_cast<int>(sound.x) - 80, static_cast<int>(sound.y));
    const engine::Color32 off = renderer->PixelAt(static_cast<int>(music.x) - 80, static_cast<int>(music.y));
    EXPECT_GT(on.g, 130);
    EXPECT_LT(on.r, 80);
    EXPECT_NEAR(off.r, off.g, 10) << "grey";
    const engine::Color32 corner = renderer->PixelAt(10, 640);
    EXPECT_LT(corner.r + corner.g + corner.b, 60) << "the blocker darkens the screen";
    const engine::Color32 panel = renderer->PixelAt(80, 260);
    EXPECT_GT(panel.r, 200) << "the panel's light colour beside the title";
}

}  // namespace
