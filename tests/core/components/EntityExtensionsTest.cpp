/*
 * Exercises helpers that switch entities on and off in groups, clear out children, tie a popup to
 * the game pause, recolour and wire buttons, and build rectangles. The entity tests share a
 * fixture with three entities and read their own active flags back as one vector, so a wrongly
 * touched neighbour fails a test just as a missed target does. The pause state and the time scale
 * are reached through static calls and outlive a single test, so the fixture puts them back around
 * each one. Most rectangle tests are pure arithmetic and need no engine; the world rectangle test
 * uses the fixture because it creates an entity.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/components/BehaviourExtensions.h"
#include "core/components/ButtonEx.h"
#include "core/components/ComponentExtensions.h"
#include "core/components/EntityExtensions.h"
#include "core/components/ObjectToggle.h"
#include "core/geometry/RectExtensions.h"
#include "core/time/TimeManager.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MathPrint.h"

using namespace Zendra;
using engine::Entity;
using engine::Rect;
using engine::Vector3;

namespace {

class EntityExtensionsTest : public testing_support::EngineTest {
protected:
    EntityExtensionsTest() {
        TimeManager::ResetState();
        for (int i = 0; i < 3; ++i) tabs.push_back(Entity::Create("Tab"));
    }
    // Runs even when a test stops early at a failed ASSERT, so a pause still held or a changed
    // time scale does not reach the next test in the process.
    ~EntityExtensionsTest() override {
        TimeManager::ResetState();
        engine::Time::setTimeScale(1.0f);
    }

    // Position i in the result is tabs[i]. It reads each entity's own flag through activeSelf, so
    // the expected vectors can be written in tab order.
    std::vector<bool> Active() const {
        std::vector<bool> states;
        for (Entity* tab : tabs) states.push_back(tab->activeSelf());
        return states;
    }

    // The tests rely on these being active from creation: the pause test, for one, expects
    // activating tabs[0] at its start to change nothing.
    std::vector<Entity*> tabs;
};

// The values start at 0 without gaps, so an enumerator doubles as a list index: Coupon is 1 and
// selects tabs[1].
enum class Page { Mail = 0, Coupon = 1, Notice = 2 };

}  // namespace

TEST_F(EntityExtensionsTest, SetActiveIndexLeavesOnlyThatEntryActive) {
    // The indices -1 and 3 lie just outside 0 to 2 and switch all three off. The rows run on the
    // same entities, so index 2 must also turn off tabs[0], left on by the row before.
    const std::vector<std::pair<int, std::vector<bool>>> table{
        {0, {true, false, false}}, {2, {false, false, true}}, {-1, {false, false, false}}, {3, {false, false, false}}};
    for (const auto& [index, expected] : table) {
        EntityExtensions::SetActiveIndex(tabs, index);
        EXPECT_EQ(Active(), expected) << index;
    }
    EntityExtensions::SetActiveIndex(tabs, Page::Coupon);
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));

    // None entries are skipped and keep their place in the count.
    std::vector<engine::Ref<Entity>> withGap{tabs[0], nullptr, tabs[2]};
    // Index 2 still means the third slot although the second is null. tabs[1] is not in this list
    // and was left on by the Coupon call, hence the two true values afterwards.
    EntityExtensions::SetActiveIndex(withGap, 2);
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, true}));
    // The cast gives the null a list type. The step passes by returning, as there is no state to
    // compare.
    EntityExtensions::SetActiveIndex(static_cast<const std::vector<Entity*>*>(nullptr), 0);
}

TEST_F(EntityExtensionsTest, SetActiveAllAndTextsSkipNone) {
    std::vector<Entity*> withGap{tabs[0], nullptr, tabs[2]};
    EntityExtensions::SetActiveAll(withGap, false);
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
    EntityExtensions::SetActiveAll(static_cast<const std::vector<Entity*>*>(nullptr), false);
    EntityExtensions::SafeSetActive(nullptr, true);

    // The null sits between two labels, so a loop that stopped at the first gap would leave
    // labels[2] without its text.
    std::vector<engine::Label*> labels{tabs[0]->AddComponent<engine::Label>(), nullptr,
                                       tabs[1]->AddComponent<engine::Label>()};
    EntityExtensions::SetTextAll(labels, "x2");
    EXPECT_EQ(labels[0]->text(), "x2");
    EXPECT_EQ(labels[2]->text(), "x2");
}

TEST_F(EntityExtensionsTest, ComponentFormsActOnTheComponentsEntities) {
    std::vector<engine::Label*> labels;
    // Label i sits on tab i, so what the component helpers do to the labels' entities can be read
    // through Active().
    for (Entity* tab : tabs) labels.push_back(tab->AddComponent<engine::Label>());
    BehaviourExtensions::SetActiveIndex(labels, 1);
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
    BehaviourExtensions::SetActiveAll(labels, true);
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, true}));
    ComponentExtensions::SafeSetActive(labels[2], false);
    ComponentExtensions::SafeSetActive(nullptr, false);
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, false}));

    // The first entity shows for true and the second for false. tabs[2] is not part of the toggle
    // and stays off from the step before.
    ObjectToggle toggle{tabs[0], tabs[1]};
    toggle.SetToggle(false);
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
    toggle.SetToggle(true);
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
    // A toggle built without entities must accept the call and do nothing.
    ObjectToggle{}.SetToggle(true);
}

TEST_F(EntityExtensionsTest, SafeDestroyChildrenEmptiesTheListAtOnce) {
    Entity* list = tabs[0];
    // The Ref turns false once its entity is destroyed, so the test can ask about the row after
    // its end; a raw pointer would dangle.
    engine::Ref<Entity> child(Entity::Create("Row", list));
    Entity::Create("Row", list);
    auto* label = list->AddComponent<engine::Label>();
    BehaviourExtensions::SafeDestroyChildren(label);
    BehaviourExtensions::SafeDestroyChildren(nullptr);
    // Detaching and destroying happen at different times: the child count is 0 at once, while the
    // row itself lives until the engine tick below.
    EXPECT_EQ(list->transform()->childCount(), 0);
    EXPECT_TRUE(child);
    engine.Tick(0.1);
    EXPECT_FALSE(child);
}

TEST_F(EntityExtensionsTest, OnlyRealChangesOfAPausingEntityCountAtTheClock) {
    // The pause is an announced one: the pause popup and the sounds listen for it.
    int paused = 0, resumed = 0;
    EventEx::On<> onPaused([&paused] { ++paused; });
    EventEx::On<> onResumed([&resumed] { ++resumed; });
    TimeManager::onPauseGame.Add(onPaused);
    TimeManager::onResumeGame.Add(onResumed);
    Entity* popup = tabs[0];
    EntityExtensions::SetActiveWithPause(popup, true);  // already active: no pause
    EXPECT_FALSE(TimeManager::isGamePaused());

    // This deactivation follows no counted activation, so it must raise no resume; the total of 1
    // resume further down would be 2 otherwise.
    EntityExtensions::SetActiveWithPause(popup, false);  // nothing to release
    EntityExtensions::SetActiveWithPause(popup, true);
    EXPECT_TRUE(TimeManager::isGamePaused());
    EntityExtensions::SetActiveWithPause(popup, false);
    EXPECT_FALSE(TimeManager::isGamePaused());
    EntityExtensions::SetActiveWithPause(popup, true);  // two activations with a deactivation between
    // The two pauses come from the two real activations, and the one resume from the deactivation
    // between them.
    EXPECT_EQ(paused, 2);
    EXPECT_EQ(resumed, 1);
    EntityExtensions::SetActiveWithPause(popup, false);
    EXPECT_EQ(resumed, 2);

    // Must be switched off first: activating an entity that is already active takes no count, and
    // the overlap below would then have one holder instead of two.
    tabs[1]->SetActive(false);
    EntityExtensions::SetActiveWithPause(popup, true);
    EntityExtensions::SetActiveWithPause(tabs[1], true);
    EntityExtensions::SetActiveWithPause(popup, false);
    EXPECT_TRUE(TimeManager::isGamePaused());  // tabs[1] still holds its count
    EntityExtensions::SetActiveWithPause(tabs[1], false);
    EXPECT_FALSE(TimeManager::isGamePaused());
    EntityExtensions::SetActiveWithPause(nullptr, true);
    EXPECT_FALSE(TimeManager::isGamePaused());
}

TEST_F(EntityExtensionsTest, ButtonColoursAndClickListeners) {
    auto* button = tabs[0]->AddComponent<engine::Button>();
    // Held as a value, so it keeps the old colours for comparison after SetColor has changed the
    // button.
    const engine::ColorBlock before = button->colors();
    const engine::Color gold(1.0f, 0.8f, 0.1f);
    ButtonEx::SetColor(button, gold);
    ButtonEx::SetColor(nullptr, gold);
    const engine::ColorBlock& after = button->colors();
    EXPECT_EQ(after.normalColor, gold);
    EXPECT_EQ(after.highlightedColor, gold);
    EXPECT_EQ(after.pressedColor, gold);
    EXPECT_EQ(after.disabledColor, gold);
    EXPECT_EQ(after.selectedColor, before.selectedColor);
    EXPECT_EQ(after.colorMultiplier, before.colorMultiplier);
    EXPECT_EQ(after.fadeDuration, before.fadeDuration);

    std::vector<int> clicks;
    button->onClick().AddPlacedListener([&clicks] { clicks.push_back(0); });
    ButtonEx::AddListnerOnClick(button, [&clicks] { clicks.push_back(1); }, false);
    ButtonEx::AddListnerOnClick(button, [&clicks] { clicks.push_back(2); }, false);
    // Passing true drops listeners 1 and 2, which were added in code, before adding 3. The placed
    // listener 0 survives that and still runs first, giving {0, 3}.
    ButtonEx::AddListnerOnClick(button, [&clicks] { clicks.push_back(3); }, true);
    ButtonEx::AddListnerOnClick(nullptr, [&clicks] { clicks.push_back(4); }, true);
    button->Click();
    EXPECT_EQ(clicks, (std::vector<int>{0, 3}));
}

// --- rectangles -------------------------------------------------------------------------------------------

TEST(RectExtensionsTest, RectanglesFromCornersInAnyOrderAndFromACentre) {
    // The corner is the smaller x and y, and the size is the difference: 4 - 1 = 3 wide and 6 - 2
    // = 4 high. The z values have no effect.
    const Rect expected(1, 2, 3, 4);
    EXPECT_EQ(RectExtensions::GetRect(Vector3(1, 2, 7), Vector3(4, 6, -1)), expected);
    EXPECT_EQ(RectExtensions::GetRect(Vector3(4, 6, 0), Vector3(1, 2, 0)), expected);
    EXPECT_EQ(RectExtensions::GetRect(Vector3(1, 6, 0), Vector3(4, 2, 0)), expected);
    // The number is the full side length, so the corner lies half of it from the centre: 5 - 2 / 2
    // = 4.
    EXPECT_EQ(RectExtensions::GetRect(Vector3(5, 5, 9), 2.0f), Rect(4, 4, 2, 2));
}

TEST(RectExtensionsTest, ExtendsHoldsBothOrGrowsTowardsTheMinimumCorner) {
    // The minimum corner moves by the amount and the size grows by the same, so the maximum corner
    // stays at (2, 2).
    EXPECT_EQ(RectExtensions::Extends(Rect(0, 0, 2, 2), engine::Vector2(1, 1)), Rect(-1, -1, 3, 3));
    EXPECT_EQ(RectExtensions::Extends(Rect(0, 0, 2, 2), 0.5f), Rect(-0.5f, -0.5f, 2.5f, 2.5f));
    // The union runs from 0 to 4 in x and from -1 to 2 in y, hence a size of 4 by 3.
    EXPECT_EQ(RectExtensions::Extends(Rect(0, 0, 2, 2), Rect(3, -1, 1, 1)), Rect(0, -1, 4, 3));
    EXPECT_EQ(RectExtensions::Extends(Rect(0, 0, 4, 4), Rect(1, 1, 1, 1)), Rect(0, 0, 4, 4));
}

TEST_F(EntityExtensionsTest, AWorldRectangleSpansTheWorldCorners) {
    EXPECT_EQ(RectExtensions::GetWorldRect(nullptr), Rect::zero());
    Entity* panel = engine::RectTransform::CreateEntity("Panel");
    auto* rect = dynamic_cast<engine::RectTransform*>(panel->transform());
    // An ASSERT rather than an EXPECT, because the next lines dereference the pointer.
    ASSERT_NE(rect, nullptr);
    rect->setSizeDelta(engine::Vector2(200, 100));
    rect->setPosition(Vector3(10, 20, 0));
    // The position is the middle of the panel here: 10 - 200 / 2 = -90 and 20 - 100 / 2 = -30.
    EXPECT_EQ(RectExtensions::GetWorldRect(rect), Rect(-90, -30, 200, 100));
}
