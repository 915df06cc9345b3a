/*
 * Feeds pointer and key input by hand and checks who receives it, in what order, and how widgets
 * react. Record turns an entity's pointer events into lines of text in a shared log, so a test
 * compares a whole sequence at once. Draw order is tested here too, as the entity drawn last is
 * the one a pointer hits first. Pointer events arrive during the call that feeds them, while keys
 * and tint fades need frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/device/DisplaySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "tests/engine_ui/UiFixture.h"

using namespace engine;

namespace {

// Writes down every pointer event `entity` takes, as "name:event", through an event trigger.
void Record(Entity* entity, std::vector<std::string>* log) {
    // The listeners keep the `log` pointer, so the list must outlive the entity's events. The name
    // is copied when recording starts.
    auto* trigger = entity->AddComponent<EventTrigger>();
    const std::pair<EventTriggerType, const char*> kinds[] = {
        {EventTriggerType::PointerEnter, "enter"}, {EventTriggerType::PointerExit, "exit"},
        {EventTriggerType::PointerDown, "down"},   {EventTriggerType::PointerUp, "up"},
        {EventTriggerType::PointerClick, "click"}, {EventTriggerType::BeginDrag, "begin"},
        {EventTriggerType::Drag, "drag"},          {EventTriggerType::EndDrag, "end"}};
    const std::string name = entity->name();
    for (const auto& [kind, what] : kinds)
        trigger->On(kind).AddListener([log, name, kind, what](const PointerEventData& data) {
            std::string line = name + ":" + what;
            // Only the horizontal part is written, cut to a whole number to keep the expected text
            // simple.
            if (kind == EventTriggerType::Drag) line += " " + std::to_string(int(data.delta.x));
            log->push_back(line);
        });
}

class InputTest : public testing_support::UiTest {
protected:
    std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> names;
        for (const DrawItem& item : items) names.push_back(item.entity->name());
        return names;
    }

    std::vector<std::string> log;
};

TEST_F(InputTest, DrawOrderIsDepthFirstWithOverridingCanvasesLifted) {
    Entity* a = Box("a", 0, 0);
    Box("a1", 0, 0, {100, 100}, a);
    Entity* lifted = Box("lifted", 0, 0, {100, 100}, a);
    auto* liftedCanvas = lifted->AddComponent<Canvas>();
    // Order 5 lifts this canvas and its child out of their place under `a` and behind the popup,
    // whose canvas has order 1.
    liftedCanvas->setOverrideSorting(true);
    liftedCanvas->setSortingOrder(5);
    Box("lifted1", 0, 0, {100, 100}, lifted);
    Entity* plain = Box("nested", 0, 0, {100, 100}, a);
    plain->AddComponent<Canvas>()->setSortingOrder(99);  // not overriding: part of its parent
    Box("b", 0, 0);
    // Inactive, so it must be missing from the list, as must `outside` below, which has an image
    // but no canvas above it.
    Box("hidden", 0, 0)->SetActive(false);
    Entity* faded = Box("faded", 0, 0);
    faded->AddComponent<CanvasGroup>()->setAlpha(0.5f);
    Box("faded1", 0, 0, {100, 100}, faded)->AddComponent<CanvasGroup>()->setAlpha(0.5f);
    Entity* outside = RectTransform::CreateEntity("outside");
    outside->AddComponent<Image>();
    Entity* top = RectTransform::CreateEntity("TopCanvas");
    top->AddComponent<Canvas>()->setSortingOrder(1);
    Box("popup", 0, 0, {100, 100}, top);

    const std::vector<DrawItem> items = DrawOrder::Collect();
    EXPECT_EQ(Names(items), (std::vector<std::string>{"a", "a1", "nested", "b", "faded", "faded1", "popup",
                                                      "lifted", "lifted1"}));
    // Item 5 is faded1: its own 0.5 times the 0.5 of its parent gives 0.25.
    EXPECT_FLOAT_EQ(items[5].alpha, 0.25f);
    EXPECT_EQ(items.back().sortingOrder, 5);
}

TEST_F(InputTest, HitsTheTopMostActiveRaycastTarget) {
    Entity* under = Box("under", 0, 0);
    Entity* over = Box("over", 50, 50);
    // Lies exactly on `over` and is drawn after it, so it would take the hits if it were a raycast
    // target.
    Entity* ghost = Box("ghost", 50, 50);
    ghost->GetComponent<Image>()->setRaycastTarget(false);
    struct Case {
        Vector2 point;
        const char* expected;  // null: nothing
    };
    const Case cases[] = {
        {{10, 10}, "under"}, {{75, 75}, "over"}, {{125, 125}, "over"}, {{175, 75}, nullptr}};
    for (const Case& c : cases) {
        Entity* hit = EventSystem::Raycast(c.point);
        EXPECT_EQ(hit ? hit->name() : std::string("none"), c.expected ? c.expected : "none")
            << c.point.x << "," << c.point.y;
    }
    over->SetActive(false);
    EXPECT_EQ(EventSystem::Raycast({75, 75}), under);
    over->SetActive(true);
    // A group that does not block raycasts lets the hit through to what lies below, though its
    // image is still drawn.
    over->AddComponent<CanvasGroup>()->setBlocksRaycasts(false);
    EXPECT_EQ(EventSystem::Raycast({75, 75}), under);
    over->GetComponent<Image>()->setEnabled(false);
    EXPECT_EQ(EventSystem::Raycast({125, 125}), nullptr);
}

TEST_F(InputTest, ClickNeedsDownAndUpOnTheSameTarget) {
    Entity* card = Box("card", 0, 0);
    Record(card, &log);
    Box("face", 0, 0, {100, 100}, card);  // a picture on the card takes the hit; the card takes the events
    Entity* other = Box("other", 200, 0);
    Record(other, &log);

    events.Tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"card:enter", "card:down", "card:up", "card:click"}));
    log.clear();
    // The pointer travels 200, which would otherwise begin a drag.
    events.setDragThreshold(1000);  // no drag in the way
    events.PointerDown({50, 50});
    events.PointerUp({250, 50});  // released over another target: no click
    // No enter for the card, since the pointer was still on it after the tap. The up goes to the
    // card that was pressed, after the exit and enter caused by the move.
    EXPECT_EQ(log, (std::vector<std::string>{"card:down", "card:exit", "other:enter", "card:up"}));
    log.clear();
    // The pointer already left the card in the step before, so not even an exit is due.
    other->SetActive(false);
    events.Tap({250, 50});  // inactive entities get nothing
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, DragBeginsAfterTheThresholdAndCancelsTheClick) {
    Entity* card = Box("card", 0, 0);
    Record(card, &log);
    events.setDragThreshold(10);
    events.PointerDown({20, 20});
    events.PointerMove({25, 20});
    // 25 was only 5 from the press at 20; 32 is 12 away and passes the threshold of 10. The first
    // drag reports 32 - 25 = 7, the step since the last move and not the whole way from the press.
    events.PointerMove({32, 20});
    events.PointerMove({40, 20});
    events.PointerUp({40, 20});
    // The up comes before the end of the drag, and no click follows although the card was both
    // pressed and released.
    EXPECT_EQ(log, (std::vector<std::string>{"card:enter", "card:down", "card:begin", "card:drag 7",
                                             "card:drag 8", "card:up", "card:end"}));
}

TEST_F(InputTest, ButtonStatesFadeItsGraphicsTintAndClickReachesListeners) {
    Entity* entity = Box("button", 0, 0);
    auto* button = entity->AddComponent<Button>();
    ColorBlock colors = button->colors();
    colors.fadeDuration = 0.1f;
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    button->setColors(colors);
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Image* image = entity->GetComponent<Image>();
    Frames(1);
    EXPECT_EQ(image->tint(), colors.normalColor);

    events.PointerMove({10, 10});
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    events.PointerDown({10, 10});
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    const Color from = image->tint();  // the fade starts where the tint stands
    Frames(1, 0.05);
    // 0.05 s is half of the 0.1 s fade, so the tint is the mean of where it began and 0.5.
    EXPECT_NEAR(image->tint().r, (from.r + 0.5f) / 2, 1e-4);
    // The first of these frames completes the fade; the second is a margin.
    Frames(2, 0.05);
    EXPECT_EQ(image->tint(), colors.pressedColor);
    events.PointerUp({10, 10});
    EXPECT_EQ(clicks, 1);
    events.PointerMove({300, 300});
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);

    // A group on the button's own entity counts too, not just one on a parent.
    entity->AddComponent<CanvasGroup>()->setInteractable(false);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    Frames(10);
    EXPECT_EQ(image->tint(), colors.disabledColor);
    events.Tap({10, 10});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ListenerThatHidesItsTargetEndsTheDeliveryQuietly) {
    Entity* entity = Box("button", 0, 0);
    auto* button = entity->AddComponent<Button>();
    Record(entity, &log);
    // The button was added before the recording trigger, so it hears the click first. Hiding the
    // entity there keeps the click from the trigger, and the log ends at the up.
    button->onClick().AddListener([&] { entity->SetActive(false); });
    events.Tap({10, 10});
    EXPECT_FALSE(entity->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"button:enter", "button:down", "button:up"}));
}

TEST_F(InputTest, KeysCountForTheFrameAfterTheyChanged) {
    Input::InjectKey(KeyCode::Return, true);
    Input::InjectKey(KeyCode::Return, true);  // a repeat is no new press
    // An injected key is not visible until a frame has passed, so that all code in one frame sees
    // the same keys.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    // The press lasts one frame, while GetKey stays true until a release is injected.
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));

    Input::InjectKey(KeyCode::Escape, true);
    Frames(1);
    EXPECT_FALSE(Input::backKeyReleased());  // the back key is the release
    Input::InjectKey(KeyCode::Escape, false);
    Frames(1);
    EXPECT_TRUE(Input::backKeyReleased());
    Frames(1);
    EXPECT_FALSE(Input::backKeyReleased());
}

}  // namespace

// Uses an event system of its own without the fixture. Input's state is static and would carry
// over from test to test, so it is reset both before and after.
TEST(PointerPositionTest, TheInputKnowsWhereTheEventSystemWasLastFed) {
    engine::Input::Reset();
    engine::EventSystem events;
    events.PointerDown({30, 40});
    EXPECT_EQ(engine::Input::mousePosition(), engine::Vector2(30, 40));
    events.PointerMove({35, 41});
    EXPECT_EQ(engine::Input::mousePosition(), engine::Vector2(35, 41));
    // The release moves the position too, even with no move to that point before it.
    events.PointerUp({50, 60});
    EXPECT_EQ(engine::Input::mousePosition(), engine::Vector2(50, 60));
    engine::Input::Reset();
    EXPECT_EQ(engine::Input::mousePosition(), engine::Vector2::zero());
}
