// Pointer widgets driven by scripted pointer events: the relays and their sounds, the swipe detector and
// the Return-key listener of an input field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/DisplaySettings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "screens/framework/widgets/InputFieldEx.h"
#include "screens/framework/widgets/UIClickSound.h"
#include "screens/framework/widgets/UIGestureMenu.h"
#include "screens/framework/widgets/UIPointerEvent.h"
#include "screens/framework/widgets/UIPointerSound.h"
#include "screens/framework/widgets/UIToggleSound.h"
#include "tests/engine_ui/UiFixture.h"

namespace Zendra {
namespace {

using engine::Vector2;

// The tests share `record`, in which listeners write their names in the order they run, so one
// comparison checks both which events came and their sequence.
class PointerWidgetsTest : public testing_support::UiTest {
protected:
    // One second of mono sound: 44100 samples at 44100 a second.
    static engine::AudioSource::Clip Clip(const char* name) {
        return engine::AudioClip::Create(name, 44100, 1, 44100);
    }

    // Writes "<name>" into the record when the event runs.
    void Record(engine::SceneEvent<>& event, std::string name) {
        // The name is captured by value because the listener runs long after this call has
        // returned.
        event.AddListener([this, name] { record.push_back(name); });
    }
    // Takes the type common to both relays, so the plain one and the button are recorded in the
    // same way.
    void RecordAll(UIPointerEvents& relay) {
        Record(relay.onPointerDown(), "down");
        Record(relay.onPointerUp(), "up");
        Record(relay.onPointerEnter(), "enter");
        Record(relay.onPointerExit(), "exit");
    }

    std::vector<std::string> record;
};

TEST_F(PointerWidgetsTest, RelaysHandOnEveryPointerEventAndTheButtonRelayStillClicksAndTints) {
    auto* relay = Box("Relay", 0, 0)->AddComponent<UIPointerEvent>();
    RecordAll(*relay);
    // Moving onto the box gives the enter. The tap adds only down and up, since the pointer is
    // already there, and the move to an empty spot gives the exit.
    events.PointerMove({50, 50});
    events.Tap({50, 50});
    events.PointerMove({350, 350});
    EXPECT_EQ(record, (std::vector<std::string>{"enter", "down", "up", "exit"}));

    record.clear();
    auto* button = Box("Button", 200, 0)->AddComponent<UIButtonEvent>();
    RecordAll(*button);
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    // The pointer was last at (350, 350), so pressing here brings the enter first. The Pressed
    // state shows that relaying the event does not take it away from the button's own handling.
    events.PointerDown({250, 50});
    EXPECT_EQ(button->currentSelectionState(), engine::Selectable::SelectionState::Pressed);
    events.PointerUp({250, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(record, (std::vector<std::string>{"enter", "down", "up"}));
}

TEST_F(PointerWidgetsTest, AWidgetHiddenByItsOwnEventTakesNothingMoreSoADoubleClickAnswersOnce) {
    auto* button = Box("Button", 0, 0)->AddComponent<UIButtonEvent>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    // Hidden as the pointer goes up: the click of that same press never arrives.
    button->onPointerUp().AddListener([&] { button->entity()->SetActive(false); });
    events.Tap({50, 50});
    // The second tap finds the button hidden already, so it can add no click either.
    events.Tap({50, 50});
    EXPECT_EQ(clicks, 0);

    button->entity()->SetActive(true);
    // The first listener has to go, or it would hide the button before its click again and the
    // next part would count nothing.
    button->onPointerUp().RemoveAllListeners();
    button->onClick().AddListener([&] { button->entity()->SetActive(false); });
    events.Tap({50, 50});
    // The first tap's click hid the button, so this one meets nothing and the count stays at 1.
    events.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerWidgetsTest, PointerSoundsPlayTheirClipAfterTheEventAndStaySilentWithoutSourceOrWhenHidden) {
    engine::Entity* box = Box("Sound", 0, 0);
    auto* source = box->AddComponent<engine::AudioSource>();
    source->setClip(Clip("music"));
    // The source has to be playing before the sound component is added, or the check that adding
    // it stops the source would prove nothing.
    ASSERT_TRUE(source->Play());
    auto* sound = box->AddComponent<UIPointerSound>();
    EXPECT_FALSE(source->isPlaying());  // woken quiet
    sound->m_audioClipOnPointerDown = Clip("down");
    sound->m_audioClipOnPointerUp = Clip("up");
    // Starts at -1 so that a listener that never ran cannot be mistaken for a count. When the
    // pointer goes up it must read 1, the sound of the press alone; 2 would mean the release sound
    // came before the event.
    int heardAtUp = -1;
    sound->onPointerUp().AddListener([&] { heardAtUp = source->oneShotCount(); });

    events.PointerDown({50, 50});
    EXPECT_EQ(source->oneShotCount(), 1);
    events.PointerUp({50, 50});
    EXPECT_EQ(heardAtUp, 1);  // the event runs before its sound
    EXPECT_EQ(source->oneShotCount(), 2);
    events.PointerMove({350, 350});  // no exit clip set
    EXPECT_EQ(source->oneShotCount(), 2);

    // Hidden by its own event: no sound, and no refused play.
    sound->onPointerDown().AddListener([&] { box->SetActive(false); });
    // Cleared so that the count of warnings below covers this press only.
    log.Clear();
    events.PointerDown({50, 50});
    EXPECT_EQ(source->oneShotCount(), 0);  // the hidden source stopped what it played
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    events.PointerUp({50, 50});

    auto* quiet = Box("Quiet", 200, 0)->AddComponent<UIPointerSound>();
    quiet->m_audioClipOnPointerDown = Clip("down");
    events.Tap({250, 50});  // no source: nothing to play, nothing fails
}

TEST_F(PointerWidgetsTest, ClickPressAndToggleSoundsPlayTheirClip) {
    const auto clip = Clip("click");
    engine::Entity* clickBox = Box("Click", 0, 0);
    auto* clickSource = clickBox->AddComponent<engine::AudioSource>();
    clickBox->AddComponent<engine::Button>();
    clickBox->AddComponent<UIClickSound>()->m_audioClip = clip;

    engine::Entity* pressBox = Box("Press", 100, 0);
    auto* pressSource = pressBox->AddComponent<engine::AudioSource>();
    auto* press = pressBox->AddComponent<UIClickSound>();
    press->m_audioClip = clip;
    // The press box has no button; in this mode the sound works through an event trigger, which is
    // looked for after the start frame. The flag is therefore set before that frame.
    press->m_bIsPress = true;

    engine::Entity* toggleBox = Box("Toggle", 200, 0);
    auto* toggleSource = toggleBox->AddComponent<engine::AudioSource>();
    auto* toggle = toggleBox->AddComponent<engine::Toggle>();
    auto* toggleSound = toggleBox->AddComponent<UIToggleSound>();
    toggleSound->m_audioClip = clip;
    Frames(1);  // they bind when they start
    ASSERT_NE(pressBox->GetComponent<engine::EventTrigger>(), nullptr);

    events.PointerDown({50, 50});
    EXPECT_EQ(clickSource->oneShotCount(), 0);  // a click sound waits for the click
    events.PointerUp({50, 50});
    EXPECT_EQ(clickSource->oneShotCount(), 1);
    events.PointerDown({150, 50});
    EXPECT_EQ(pressSource->oneShotCount(), 1);  // a press sound plays on the way down
    events.PointerUp({150, 50});
    EXPECT_EQ(pressSource->oneShotCount(), 1);

    events.Tap({250, 50});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggleSource->oneShotCount(), 1);
    events.Tap({250, 50});
    EXPECT_EQ(toggleSource->oneShotCount(), 1);  // turned off quietly
    // Set long after the start frame and still obeyed, so the flag is read at each change. Of the
    // next two taps, one turns the toggle on and the other off, and both sound: 1 + 2 = 3.
    toggleSound->m_bPlaySoundOnDeselect = true;
    events.Tap({250, 50});
    events.Tap({250, 50});
    EXPECT_EQ(toggleSource->oneShotCount(), 3);

    // A press sound destroyed before its trigger is passed over.
    engine.Destroy(press);
    // Only the sound component is destroyed. The box keeps its trigger and its source, so the tap
    // still arrives and must find nothing left to play.
    Frames(1);
    events.Tap({150, 50});
    EXPECT_EQ(pressSource->oneShotCount(), 1);
}

class GestureTest : public PointerWidgetsTest {
protected:
    // The menu covers the whole 800 x 400 screen used by the test. Each event is recorded under
    // its own name, so an inverted swipe shows up as the opposite word.
    UIGestureMenu* Menu() {
        auto* menu = Box("Menu", 0, 0, {800, 400})->AddComponent<UIGestureMenu>();
        Record(menu->m_eventUp, "up");
        Record(menu->m_eventDown, "down");
        Record(menu->m_eventLeft, "left");
        Record(menu->m_eventRight, "right");
        Record(menu->m_eventBtnDown, "press");
        Record(menu->m_eventBtnClick, "click");
        return menu;
    }
    // A drag from (200, 100) by `moved` in steps, one pointer event each (quarters, exact in floats).
    void Drag(Vector2 moved, int steps = 4) {
        const Vector2 from{200, 100};
        events.PointerDown(from);
        // With no steps the loop sends no move at all, and the drag is reduced to a press and a
        // release on one spot, which is a tap. With four, a drag of 44 reports 11, 22, 33 and 44,
        // so only the last point passes 40.
        for (int i = 1; i <= steps; ++i) events.PointerMove(from + moved * (static_cast<float>(i) / steps));
        events.PointerUp(from + moved);
    }
};

TEST_F(GestureTest, ADragFiresOneSwipeOnceItPassesTheShareOfTheScreenHeight) {
    // A 400-pixel-high screen: the threshold of 0.1 is 40 pixels on either axis.
    struct Case {
        const char* name;
        Vector2 moved;
        bool inverse;
        std::vector<std::string> fired;
    };
    // The threshold itself is not enough: 40 fires nothing and 44 does. The direction comes from
    // the longer axis, with horizontal winning a tie, and inversion swaps it for its opposite. A
    // drag ends without a click even when it was too short for a swipe.
    const Case cases[] = {
        {"exactly a tenth up does not fire", {0, 40}, true, {"press"}},
        {"a finger up fires down when inverted", {0, 44}, true, {"press", "down"}},
        {"a finger down fires up when inverted", {0, -44}, true, {"press", "up"}},
        {"a finger right fires left when inverted", {44, 0}, true, {"press", "left"}},
        {"a finger left fires right when inverted", {-44, 0}, true, {"press", "right"}},
        {"not inverted, up is up", {0, 44}, false, {"press", "up"}},
        {"not inverted, right is right", {44, 0}, false, {"press", "right"}},
        {"a tie counts as horizontal", {50, -50}, false, {"press", "right"}},
        {"the longer axis decides", {30, -60}, false, {"press", "down"}},
        {"far beyond fires once only", {0, 300}, true, {"press", "down"}},
        {"a tap is a click", {0, 0}, true, {"press", "click"}},
    };
    // The threshold depends on the screen height, so the resolution has to be fixed before the
    // first drag.
    engine::DisplaySettings::SetResolution(800, 400, false);
    UIGestureMenu* menu = Menu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.clear();
        // Changed between drags on the same menu, so every case also checks that nothing is left
        // over from the one before.
        menu->m_bInverse = c.inverse;
        Drag(c.moved, c.moved == Vector2(0, 0) ? 0 : 4);
        EXPECT_EQ(record, c.fired);
    }
    // This comes from the drag of 300. Its first quarter reaches 100 + 75 = 175, already past 40,
    // so the swipe fires there and the three later points add nothing.
    EXPECT_TRUE(log.Contains("OnEndDrag(position: (200, 175), pressPosition: (200, 100)) - eventDown"));
    EXPECT_TRUE(log.Contains("OnBeginDrag("));

    // The next drag may fire again; an empty screen fires nothing and divides nothing by zero.
    record.clear();
    Drag({0, 60});
    // The last case left the menu inverted, so an upward drag is recorded as \"down\".
    EXPECT_EQ(record, (std::vector<std::string>{"press", "down"}));
    engine::DisplaySettings::Reset();
    record.clear();
    Drag({0, 60});
    EXPECT_EQ(record, (std::vector<std::string>{"press"}));
}

TEST_F(PointerWidgetsTest, TheReturnKeySubmitsTheFieldAndLeavingItDoesNot) {
    auto* field = Box("Field", 0, 0, {300, 50})->AddComponent<engine::InputField>();
    std::vector<std::string> submitted;
    int others = 0;
    // A plain end-edit listener, to tell the end of an edit for whatever reason from one made with
    // Return.
    field->onEndEdit().AddListener([&](const std::string&) { ++others; });
    InputFieldEx::AddListnerOnEnter(
        nullptr, [](const std::string&) {}, true);  // nothing for no field
    // The false keeps the listeners already there, so `others` goes on counting next to the new
    // one.
    InputFieldEx::AddListnerOnEnter(
        field, [&](const std::string& text) { submitted.push_back(text); }, false);

    events.Tap({50, 25});
    events.TextInput("COUPON-1");
    // Tapping an empty spot ends the edit: the plain listener runs, but the Return listener must
    // not take this for a submission.
    events.Tap({350, 350});  // focus lost without Return
    EXPECT_TRUE(submitted.empty());
    EXPECT_EQ(others, 1);

    events.Tap({50, 25});
    // The key is down when the frame runs, and that frame ends the edit. Both listeners answer,
    // which takes `others` to 2.
    engine::Input::InjectKey(engine::KeyCode::Return, true);
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(submitted, std::vector<std::string>{"COUPON-1"});
    EXPECT_EQ(others, 2);
    // Released again, so that the next injection counts as a new press and not as a key still
    // held.
    engine::Input::InjectKey(engine::KeyCode::Return, false);

    // Replacing the others leaves the new listener alone.
    InputFieldEx::AddListnerOnEnter(
        field, [&](const std::string& text) { submitted.push_back("again " + text); }, true);
    events.Tap({50, 25});
    engine::Input::InjectKey(engine::KeyCode::Return, true);
    Frames(1);
    // The field kept its text, so the new listener gets \"COUPON-1\" as well. The earlier Return
    // listener is gone too, or the plain entry would appear twice.
    EXPECT_EQ(submitted, (std::vector<std::string>{"COUPON-1", "again COUPON-1"}));
    // The plain listener was removed with the rest, so the third end of an edit is not counted.
    EXPECT_EQ(others, 2);
}

}  // namespace
}  // namespace Zendra
