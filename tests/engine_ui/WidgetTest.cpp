/*
 * Drives the widgets as a user would, through pointer and text events and injected keys, and
 * checks both their state and what their listeners were told. The fixture puts boxes at screen
 * coordinates from the lower-left corner, so the tap positions can be read straight off the box
 * positions and sizes. Pointer and text events act within the call, while an injected key needs a
 * frame before its effect shows. Listeners record into local lists, whose order and length are
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/device/DisplaySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine_ui/UiFixture.h"

using namespace engine;

namespace {

using WidgetTest = testing_support::UiTest;

TEST_F(WidgetTest, TogglesFlipByClickAndAGroupKeepsOneOn) {
    auto* group = root->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The boxes start at x 0, 100 and 200, so taps at x 50, 150 and 250 hit toggles 0, 1 and
        // 2.
        Entity* e = Box("t" + std::to_string(i), i * 100.0f, 0, {100, 100});
        auto* toggle = e->AddComponent<Toggle>();
        // The mark is the toggle's first child, which the checks below rely on when they read
        // children()[0].
        Entity* mark = Box("mark", 0, 0, {10, 10}, e);
        toggle->setGraphic(mark);
        toggle->setGroup(group);
        toggle->onValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    // Switching to the second toggle reports the first one's "off" before the second one's "on",
    // so a listener does not hear of two toggles on at once.
    events.Tap({50, 50});
    events.Tap({150, 50});
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->entity()->children()[0]->activeSelf());  // the check mark follows
    EXPECT_TRUE(toggles[1]->entity()->children()[0]->activeSelf());

    events.Tap({150, 50});  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    group->setAllowSwitchOff(true);
    events.Tap({150, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[2]->setInteractable(false);
    events.Tap({250, 50});
    EXPECT_FALSE(toggles[2]->isOn());
    // Changes the state without telling listeners, so the last recorded change is still "1-".
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes.back(), "1-");

    // A listener that fails is logged; the pointer goes on working.
    toggles[0]->onValueChanged().AddListener([](bool) { throw std::runtime_error("no room"); });
    // The toggle's state changes even though a listener throws, and the next tap still gets
    // through.
    events.Tap({50, 50});
    EXPECT_TRUE(log.Contains("no room", LogLevel::Exception));
    EXPECT_TRUE(toggles[0]->isOn());
    events.Tap({150, 50});
    EXPECT_TRUE(toggles[1]->isOn());
}

TEST_F(WidgetTest, SliderClampsRoundsAndFollowsThePointer) {
    Entity* bar = Box("bar", 100, 0, {200, 20});
    auto* slider = bar->AddComponent<Slider>();
    Entity* fill = Box("fill", 0, 0, {0, 0}, bar);
    // With zero size and a top anchor of 1, the fill is as tall as the bar. Its width comes from
    // the anchors the slider moves.
    Rect(fill)->setAnchorMax({0, 1});
    slider->setFillRect(Rect(fill));
    std::vector<float> values;
    slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });

    slider->SetRange(0, 10);
    struct Case {
        float set;
        bool whole;
        float value;
    };
    // Values outside 0 to 10 are held at the nearer end. 4.4 and 4.6 give 4 and 5, which tells
    // rounding to the nearest from cutting off.
    const Case cases[] = {
        {5.5f, false, 5.5f}, {-3, false, 0}, {12, false, 10}, {4.4f, true, 4}, {4.6f, true, 5}};
    for (const Case& c : cases) {
        slider->setWholeNumbers(c.whole);
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
    }
    // Whole numbers must be off again, or the 2.5 expected next would be rounded.
    slider->setWholeNumbers(false);
    // (150 - 100) / 200 = 0.25 of the range 0 to 10 is 2.5, and the fill takes a quarter of the
    // 200 wide bar.
    events.PointerDown({150, 10});  // a quarter along the bar
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_FLOAT_EQ(Rect(fill)->rect().width, 50.0f);
    events.PointerMove({250, 10});
    events.PointerMove({260, 10});
    // The last position decides: (260 - 100) / 200 = 0.8, so 8.
    events.PointerUp({260, 10});
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.8f);
    // The value 8 no longer fits and becomes 5, and listeners hear of it although no one set the
    // value.
    slider->SetRange(5, 1);  // an upside-down range collapses to its minimum
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    EXPECT_FLOAT_EQ(values.back(), 5.0f);
}

TEST_F(WidgetTest, InputFieldTakesTextUntilReturnEndsTheEdit) {
    Entity* e = Box("field", 0, 0, {200, 40});
    auto* field = e->AddComponent<InputField>();
    Entity* shown = Box("text", 0, 0, {200, 40}, e);
    auto* label = shown->AddComponent<Label>();
    Entity* placeholder = Box("placeholder", 0, 0, {200, 40}, e);
    field->setTextComponent(label);
    field->setPlaceholder(placeholder);
    // The limit counts characters and not bytes: the Hangul syllable takes three bytes but one of
    // the four places.
    field->setCharacterLimit(4);
    std::vector<std::string> ended;
    bool submitted = false;
    field->onEndEdit().AddListener([&](const std::string& text) {
        ended.push_back(text);
        // Read inside the callback, because the key counts as just pressed only in its own frame.
        // This is how a listener tells a submit from a loss of focus.
        submitted = Input::GetKeyDown(KeyCode::Return);
    });

    events.TextInput("ignored");  // nothing is focused
    events.Tap({10, 10});
    ASSERT_TRUE(field->isFocused());
    // The literal is split because a hex escape takes in all hex digits that follow, and "b" is
    // one. The line break and the control character are dropped, which leaves three characters.
    events.TextInput(
        "\xea\xb0\x80"
        "b\nc\x01");           // Hangul, a line break and a control character
    // One place is left, so "d" is taken and the rest is cut.
    events.TextInput("defg");  // past the limit of four characters
    EXPECT_EQ(field->text(),
              "\xea\xb0\x80"
              "bcd");
    EXPECT_EQ(label->text(), field->text());
    EXPECT_FALSE(placeholder->activeSelf());
    Input::InjectKey(KeyCode::Backspace, true);
    Frames(1);
    EXPECT_EQ(field->text(),
              "\xea\xb0\x80"
              "bc");
    Input::InjectKey(KeyCode::Return, true);
    Frames(1);
    EXPECT_EQ(ended, std::vector<std::string>{"\xea\xb0\x80"
                                              "bc"});
    EXPECT_TRUE(submitted);
    EXPECT_FALSE(field->isFocused());

    // Moves past the frame in which Return went down; otherwise the next end of edit could look
    // like a submit.
    Frames(1);
    events.Tap({10, 10});
    events.Tap({300, 300});  // a press elsewhere leaves the field without a submit
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_FALSE(submitted);
    // A byte that is not valid UTF-8 is stored as the replacement character U+FFFD.
    field->setText("\xff");
    EXPECT_EQ(field->text(), "\xef\xbf\xbd");
}

TEST_F(WidgetTest, ScrollRectDragsTheContentWithinTheViewport) {
    Entity* view = Box("view", 0, 0, {100, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    // The content is 200 taller than the view, so its y runs from -200 (position 1, top) to 0
    // (position 0, bottom), and the position is -y / 200.
    Entity* content = Box("content", 0, -200, {100, 300}, view);  // its top showing
    scroll->setContent(Rect(content));
    scroll->setHorizontal(false);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    std::vector<float> positions;
    scroll->onValueChanged().AddListener([&](const Vector2& p) { positions.push_back(p.y); });
    events.setDragThreshold(5);
    events.PointerDown({50, 50});
    // Ten units pass the threshold of 5, and the whole distance counts: y becomes -190, so 0.95.
    // The next move is 60 from the press, so y is -140 and the position 0.7.
    events.PointerMove({50, 60});
    events.PointerMove({50, 110});
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.7f, 1e-5);
    events.PointerMove({80, 500});  // past the bottom edge: held there, and no sideways move
    events.PointerUp({80, 500});
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(Rect(content)->anchoredPosition().x, 0.0f);
    // One notice for each of the three moves; the press and the release add none.
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_NEAR(positions[0], 0.95f, 1e-5);

    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Rect(content)->anchoredPosition().y, -100.0f, 1e-4);
    scroll->setVerticalNormalizedPosition(3.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(WidgetTest, EventTriggerHandsPointerEventsToItsListeners) {
    Entity* e = Box("area", 0, 0, {100, 100});
    auto* trigger = e->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->On(EventTriggerType::PointerDown).AddListener([&](const PointerEventData& d) {
        // The cast keeps the text at "20", as std::to_string would write a float with six
        // decimals.
        seen.push_back("down " + std::to_string(int(d.position.x)));
    });
    trigger->On(EventTriggerType::PointerClick).AddListener([&](const PointerEventData&) {
        // Recorded before the throw, so the list shows that the listener ran and the log shows how
        // it ended.
        seen.push_back("click");
        throw std::runtime_error("broken");
    });
    events.Tap({20, 30});
    EXPECT_EQ(seen, (std::vector<std::string>{"down 20", "click"}));
    EXPECT_TRUE(log.Contains("broken", LogLevel::Exception));
}

}  // namespace
