/*
 * Checks when a Button passes a click on: its own switches, the canvas groups above it and a
 * throwing listener each have a test. The fixture's button carries one placed and one runtime
 * listener, each with its own counter. Click returns whether the click was let through, so tests
 * check both that result and the counters.
 */
#include <stdexcept>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class ButtonTest : public testing_support::EngineTest {
protected:
    ButtonTest() {
        entity = RectTransform::CreateEntity("button");
        button = entity->AddComponent<Button>();
        button->onClick().AddPlacedListener([this] { ++placed; });
        button->onClick().AddListener([this] { ++runtime; });
    }
    Entity* entity;
    Button* button;
    int placed = 0;
    int runtime = 0;
};

TEST_F(ButtonTest, ClickReachesTheListenersOnlyWhileActiveEnabledAndInteractable) {
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(runtime, 1);

    button->setInteractable(false);
    // Each of the three switches is turned off alone and back on before the next, so every refusal
    // has a single cause.
    EXPECT_FALSE(button->Click());
    button->setInteractable(true);
    button->setEnabled(false);
    EXPECT_FALSE(button->Click());
    button->setEnabled(true);
    entity->SetActive(false);
    EXPECT_FALSE(button->Click());
    entity->SetActive(true);
    // Still 1: none of the three refused clicks reached a listener.
    EXPECT_EQ(placed, 1);

    EXPECT_TRUE(button->Click());
    EXPECT_EQ(placed, 2);
}

TEST_F(ButtonTest, OnlyTheEnabledCanvasGroupsAboveTurnTheButtonOff) {
    Entity* panel = RectTransform::CreateEntity("panel");
    Entity* other = RectTransform::CreateEntity("other");
    entity->transform()->SetParent(panel->transform());
    ASSERT_TRUE(button->IsInteractable());
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    group->setInteractable(false);
    EXPECT_FALSE(button->IsInteractable()) << "a group turned off";
    group->setEnabled(false);
    EXPECT_TRUE(button->IsInteractable()) << "a disabled group has no say";
    group->setEnabled(true);
    EXPECT_FALSE(button->IsInteractable());
    group->setInteractable(true);
    EXPECT_TRUE(button->IsInteractable()) << "the group turned input back on";
    // Repeating the same value must not add up: a single move out from under the group, below, has
    // to be enough to turn the button on again.
    group->setInteractable(false);
    group->setInteractable(false);
    EXPECT_FALSE(button->IsInteractable()) << "and off again, once";
    entity->transform()->SetParent(other->transform());
    EXPECT_TRUE(button->IsInteractable()) << "moved out from under it";
    entity->transform()->SetParent(panel->transform());
    EXPECT_FALSE(button->IsInteractable()) << "moved back under it";
    // Destroyed at once, so the next check needs no frame in between. The group was still off, and
    // its hold on the button must go with it.
    engine.DestroyImmediate(group);
    EXPECT_TRUE(button->IsInteractable()) << "the group destroyed";
    CanvasGroup* elsewhere = RectTransform::CreateEntity("elsewhere")->AddComponent<CanvasGroup>();
    elsewhere->setInteractable(false);
    EXPECT_TRUE(button->IsInteractable()) << "a group off that is not above it";
    // This group is off as well, but it counts only once the panel is moved under it; the chain is
    // then button, panel, other.
    other->AddComponent<CanvasGroup>()->setInteractable(false);
    panel->transform()->SetParent(other->transform());
    EXPECT_FALSE(button->IsInteractable()) << "a group two levels up";
    EXPECT_FALSE(button->Click());
}

TEST_F(ButtonTest, AFailingListenerIsLoggedAndGoesNoFurther) {
    // Added after the fixture's listeners, which therefore run first: `runtime` gets its 1 from
    // them, and the listener added below would have made it 2.
    button->onClick().AddListener([] { throw std::runtime_error("handler failed"); });
    button->onClick().AddListener([this] { ++runtime; });
    // The exception does not leave Click, and the click still counts as delivered.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(runtime, 1);  // the listener after the failing one did not run
    EXPECT_TRUE(log.Contains("Click of button") && log.Contains("failed: handler failed"));
    EXPECT_EQ(log.Count(LogLevel::Exception), 1);
}

}  // namespace
