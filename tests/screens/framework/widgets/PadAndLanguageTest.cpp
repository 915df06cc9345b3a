/*
 * Drives a touch pad and the language buttons with pointer events and checks the state they leave
 * behind. The pad turns a screen point into a direction and a stick position, and a release brings
 * both back to zero. For the buttons, a loaded scene supplies a localizer with a small table; a
 * click then changes the current language, and the buttons listening for that change recolour
 * themselves. The language state is static and outlives a test, so the fixture resets it before
 * and after each one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/text/StringLocalizer.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "screens/framework/widgets/UIButtonLanguage.h"
#include "screens/framework/widgets/VirtualPad.h"
#include "tests/engine_ui/UiFixture.h"
#include "tests/support/TempFolder.h"

namespace Zendra {
namespace {

using engine::Vector2;
using LANGUAGE = StringLocalizer::LANGUAGE;

class PadTest : public testing_support::UiTest {};

TEST_F(PadTest, ADragGivesADirectionOfLengthAtMostOneAndMovesTheStick) {
    // A 300 x 150 touch area at (50, 50), its pivot at the lower-left corner.
    engine::Entity* area = Box("Pad", 50, 50, {300, 150});
    engine::Entity* stick = engine::RectTransform::CreateEntity("Stick", area);
    auto* pad = area->AddComponent<VirtualPad>();
    pad->m_tranStick = Rect(stick);
    Frames(1);
    struct Case {
        const char* name;
        Vector2 screen;
        Vector2 input;
    };
    // The offset from the centre (200, 125) is divided by half the size, 150 and 75: x = 275 gives
    // 75 / 150 = 0.5. A corner gives nearly (1, 1), of length 1.414, and is shortened to 0.7071 on
    // each axis. The top-right point stops just short of (350, 200) to stay inside the area.
    const Case cases[] = {
        {"the centre", {200, 125}, {0, 0}},
        {"the top-right corner, normalised", {349.999f, 199.999f}, {0.7071f, 0.7071f}},
        {"halfway to the right edge", {275, 125}, {0.5f, 0}},
        {"the lower-left corner", {50, 50}, {-0.7071f, -0.7071f}},
        {"the left edge", {50, 125}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.PointerDown(c.screen);
        EXPECT_NEAR(pad->input().x, c.input.x, 1e-4f);
        EXPECT_NEAR(pad->input().y, c.input.y, 1e-4f);
        EXPECT_EQ(pad->input().z, 0);
        // The stick travels up to a third of the area's size, 100 of 300 across and 50 of 150
        // upward, so an input of 0.5 across moves it by 50.
        EXPECT_NEAR(Rect(stick)->anchoredPosition().x, 100 * c.input.x, 1e-2f);
        EXPECT_NEAR(Rect(stick)->anchoredPosition().y, 50 * c.input.y, 1e-2f);
        events.PointerUp(c.screen);
        EXPECT_EQ(pad->input(), engine::Vector3(0, 0, 0));
        EXPECT_EQ(Rect(stick)->anchoredPosition(), Vector2(0, 0));
    }
    // Dragging out of the area keeps the direction at length 1.
    events.PointerDown({200, 125});
    // 390 lies beyond the right edge at 350, and 190 / 150 would be 1.27, which is cut back to 1.
    // The pad goes on following a press that began inside it.
    events.PointerMove({390, 125});
    EXPECT_NEAR(pad->input().x, 1, 1e-5f);
    events.PointerUp({390, 125});
}

class LanguageButtonTest : public testing_support::UiTest {
protected:
    // The device language is set and old listeners are dropped before the scene loads, so the
    // localizer starts in Korean with nobody listening. The canvas is made only after the load.
    LanguageButtonTest() {
        engine::Device::SetSystemLanguage(engine::SystemLanguage::Korean);
        StringLocalizer::onLanguage.DeleteAll();
        engine.RegisterScene("scene", [] {
            // The one row has a different text in each language, so looking up \"OK\" shows which
            // column is in use.
            engine::Entity::Create("Localizer")
                ->AddComponent<StringLocalizer>()
                ->SetTextAsset(std::string("KEY_TEXT,TEXT_KOR,TEXT_ENG\r\nOK,확인,OK\r\n"));
        });
        engine.LoadScene("scene");
        root = engine::RectTransform::CreateEntity("Canvas");
        root->AddComponent<engine::Canvas>();
    }
    ~LanguageButtonTest() override {
        StringLocalizer::onLanguage.DeleteAll();
        StringLocalizer::ParseTable("", LANGUAGE::KOREAN);
        engine::Device::SetSystemLanguage(std::nullopt);
    }

    // Wires a button as a screen would: the fields are filled before the first frame, and the
    // click is passed to OnClick through the button's own event.
    UIButtonLanguage* Choice(const char* name, LANGUAGE language, float x) {
        engine::Entity* e = Box(name, x, 0);
        auto* choice = e->AddComponent<UIButtonLanguage>();
        choice->m_language = language;
        choice->m_imgBackground = e->GetComponent<engine::Image>();
        choice->m_txtLanguage = engine::RectTransform::CreateEntity("Name", e)->AddComponent<engine::Label>();
        choice->m_objSelected = engine::Entity::Create("Selected", e);
        e->AddComponent<engine::Button>()->onClick().AddListener([choice] { choice->OnClick(); });
        return choice;
    }

    testing_support::PlayerDataFolder persistent;
};

TEST_F(LanguageButtonTest, AClickMakesItsLanguageCurrentAndEveryButtonShowsWhichIsSelected) {
    UIButtonLanguage* korean = Choice("Korean", LANGUAGE::KOREAN, 0);
    UIButtonLanguage* english = Choice("English", LANGUAGE::ENGLISH, 200);
    Frames(1);
    // Each button names its language in that language, whichever is current.
    EXPECT_EQ(korean->m_txtLanguage->text(), "한국어");
    EXPECT_EQ(english->m_txtLanguage->text(), "ENGLISH");
    EXPECT_EQ(korean->m_imgBackground->color(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(english->m_imgBackground->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(korean->m_objSelected->activeSelf());
    EXPECT_FALSE(english->m_objSelected->activeSelf());

    // x = 250 falls on the English button, placed at 200. No frame is run afterwards, so the
    // change must reach both buttons within the click itself.
    events.Tap({250, 50});
    EXPECT_EQ(StringLocalizer::currentLanguage(), LANGUAGE::ENGLISH);
    EXPECT_EQ(StringLocalizer::GetLocalizedString("OK"), "OK");
    EXPECT_FALSE(korean->m_objSelected->activeSelf());
    EXPECT_TRUE(english->m_objSelected->activeSelf());
    EXPECT_EQ(english->m_imgBackground->color(), engine::Color(0, 0, 1, 1));

    // The frame lets the destruction finish before the next language change sends out its notice.
    engine.Destroy(english->entity());
    Frames(1);
    events.Tap({50, 50});  // a destroyed button no longer listens
    EXPECT_EQ(StringLocalizer::GetLocalizedString("OK"), "확인");
    EXPECT_TRUE(korean->m_objSelected->activeSelf());
}

}  // namespace
}  // namespace Zendra
