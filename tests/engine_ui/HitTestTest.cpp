#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "tests/engine_ui/UiFixture.h"

using namespace engine;

namespace {

class HitTestTest : public testing_support::UiTest {
protected:
    int Clicks(Entity* box) {
        auto* button = box->AddComponent<Button>();
        button->onClick().AddListener([this] { ++clicks; });
        return 0;
    }
    int clicks = 0;
};

TEST_F(HitTestTest, ATurnedWidgetIsHitWhereItIsDrawn) {
    // A bar 120 wide and 20 high about its centre (200, 200), turned upright.
    Entity* bar = Box("Bar", 140, 190, {120, 20});
    Rect(bar)->setPivot({0.5f, 0.5f});
    Rect(bar)->setAnchoredPosition({200, 200});
    Rect(bar)->setLocalEulerAngles({0, 0, 90});
    Clicks(bar);
    struct Case {
        Vector2 at;
        bool hit;
    };
    const Case cases[] = {
        {{200, 200}, true},  {{200, 255}, true},  {{200, 145}, true},
        {{250, 200}, false}, {{150, 200}, false}, {{205, 265}, false},
    };
    for (const Case& c : cases) {
        clicks = 0;
        events.Tap(c.at);
        EXPECT_EQ(clicks, c.hit ? 1 : 0) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(HitTestTest, AWidgetClippedAwayByAMaskTakesNoClick) {
    // The view shows 100 x 100 of a 300 wide content; nested masks clip to their overlap.
    Entity* view = Box("View", 50, 50, {100, 100});
    view->AddComponent<Mask>();
    Entity* content = Box("Content", 0, 0, {300, 100}, view);
    content->GetComponent<Image>()->setRaycastTarget(false);
    Entity* inside = Box("Inside", 10, 10, {40, 40}, content);
    Entity* outside = Box("Outside", 150, 10, {40, 40}, content);
    Entity* half = Box("Half", 80, 60, {60, 30}, content);
    Clicks(inside);
    Clicks(outside);
    Clicks(half);
    struct Case {
        Vector2 at;
        bool hit;
    };
    const Case cases[] = {
        {{70, 70}, true},     // inside the view
        {{220, 70}, false},   // the clipped-away child
        {{140, 120}, true},   // the half still shown
        {{160, 120}, false},  // the half cut off
    };
    for (const Case& c : cases) {
        clicks = 0;
        events.Tap(c.at);
        EXPECT_EQ(clicks, c.hit ? 1 : 0) << c.at.x << ", " << c.at.y;
    }
    // A mask inside narrows the clip further.
    half->AddComponent<Mask>();
    Entity* wide = Box("Wide", -50, 0, {200, 30}, half);
    EXPECT_EQ(EventSystem::Raycast({140, 120}), wide);
    EXPECT_EQ(EventSystem::Raycast({125, 120}), view);  // in the view's clip, not in the inner mask's
    EXPECT_EQ(EventSystem::Raycast({160, 120}), nullptr);
}

}  // namespace
