/*
 * Checks scrolling by drag, wheel and scrollbar, and what becomes of a press when focus is lost.
 * Tests send pointer events to the fixture's event system, run frames so that inertia and
 * spring-back can act, and then read the content's y position. That position runs from -200, where
 * the top shows, to 0, where the bottom shows, so moving the content up means scrolling down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine_ui/UiFixture.h"

using namespace engine;

namespace {

// A view of 100 x 100 at the lower left over a content of 100 x 300 whose top shows (position 1).
class ScrollRectTest : public testing_support::UiTest {
protected:
    ScrollRectTest() {
        view = Box("view", 0, 0, {100, 100});
        scroll = view->AddComponent<ScrollRect>();
        // 300 high from -200, so its upper edge is at 100, level with the top of the view.
        content = Box("content", 0, -200, {100, 300}, view);
        scroll->setContent(Rect(content));
        scroll->setHorizontal(false);
        // Less than the 10 pixel steps of Drag, so the first move already starts a drag.
        events.setDragThreshold(5);
    }
    float ContentY() const { return Rect(content)->anchoredPosition().y; }
    // A drag from (50, fromY) up to (50, toY) in steps of 10 pixels, one frame of 1/60 s each.
    void Drag(float fromY, float toY, bool release = true) {
        events.PointerDown({50, fromY});
        const float step = toY > fromY ? 10.0f : -10.0f;
        for (float y = fromY + step; step > 0 ? y <= toY : y >= toY; y += step) {
            events.PointerMove({50, y});
            Frames(1);
        }
        if (release) events.PointerUp({50, toY});
    }

    Entity* view;
    ScrollRect* scroll;
    Entity* content;
};

TEST_F(ScrollRectTest, AnElasticViewPullsPastTheEdgeAgainstResistanceAndSpringsBack) {
    scroll->setMovementType(ScrollRect::MovementType::Elastic);
    // Without inertia, only the spring moves the content after the release.
    scroll->setInertia(false);
    Drag(90, 50, false);  // pulled 40 down past the top edge
    const float pulled = ContentY() - (-200);
    EXPECT_LT(pulled, 0) << "the content went down";
    EXPECT_GT(pulled, -40) << "less than the pointer moved";
    // The pull of 40 gives 40 * 0.55 / 100 + 1 = 1.22, and (1 - 1 / 1.22) * 100 is about 18, so
    // the content follows less than half of the pointer's way.
    EXPECT_NEAR(pulled, -(1 - 1 / (40 * 0.55f / 100 + 1)) * 100, 1e-3);
    events.PointerUp({50, 50});
    Frames(3);
    EXPECT_GT(ContentY(), -200 + pulled) << "on its way back";
    Frames(60);  // well past the elasticity of 0.1 s
    EXPECT_FLOAT_EQ(ContentY(), -200);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndSlowsItDown) {
    scroll->setVerticalNormalizedPosition(0.5f);  // content at -100: 100 of room each way
    Drag(20, 60);  // 10 pixels a frame: 600 per second upwards
    // The drag moved the content up by 40, from -100 to about -60, which leaves room for it to
    // glide before the edge at 0.
    const float released = ContentY();
    EXPECT_GT(scroll->velocity().y, 200) << "the speed of the drag, smoothed";
    Frames(1);
    const float firstStep = ContentY() - released;
    Frames(1);
    const float secondStep = ContentY() - released - firstStep;
    EXPECT_GT(firstStep, 0);
    EXPECT_LT(secondStep, firstStep) << "slowing down";
    // Ten seconds, long enough for the glide to end at the edge, where the speed must be exactly
    // zero.
    Frames(600);
    EXPECT_NEAR(ContentY(), 0, 1e-3) << "held at the bottom edge of the clamped view";
    EXPECT_EQ(scroll->velocity().y, 0);

    scroll->setInertia(false);
    scroll->setVerticalNormalizedPosition(0.5f);
    Drag(20, 60);
    const float stopped = ContentY();
    Frames(10);
    EXPECT_EQ(ContentY(), stopped) << "without inertia the content stops where it was let go";
}

TEST_F(ScrollRectTest, TheWheelScrollsTheViewUnderThePointerWithinItsEdges) {
    // The wheel acts on whatever lies under the pointer, so the pointer has to be over the view
    // first.
    events.PointerMove({50, 50});
    scroll->setScrollSensitivity(30);
    events.Scroll({0, -2});  // towards the user: further down the content
    EXPECT_FLOAT_EQ(ContentY(), -200 + 60);
    events.Scroll({0, 1});
    EXPECT_FLOAT_EQ(ContentY(), -200 + 30);
    // Would move the content 300 down, but it is already within 30 of the top and stops there.
    events.Scroll({0, 10});
    EXPECT_FLOAT_EQ(ContentY(), -200) << "held at the top";
    events.PointerMove({300, 300});
    events.Scroll({0, -2});
    EXPECT_FLOAT_EQ(ContentY(), -200) << "the pointer is elsewhere";
}

TEST_F(ScrollRectTest, AScrollbarShowsTheVisibleShareAndDraggingItScrolls) {
    Entity* track = Box("track", 100, 0, {20, 100});
    auto* bar = track->AddComponent<Scrollbar>();
    Entity* handle = Box("handle", 0, 0, {0, 0}, track);
    bar->setHandleRect(Rect(handle));
    scroll->setVerticalScrollbar(bar);
    // The handle's size is the visible share, 100 / 300. At value 1 it fills the track's upper
    // third, from 2/3 to 1.
    EXPECT_NEAR(bar->size(), 1.0f / 3, 1e-5);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_NEAR(Rect(handle)->anchorMin().y, 2.0f / 3, 1e-5) << "the handle at the top";

    scroll->setVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);

    // A press on the track's middle puts the handle's middle there: the view's middle.
    events.PointerDown({110, 50});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5);
    events.PointerMove({110, 95});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "dragged to the top";
    events.PointerUp({110, 95});
}

TEST_F(ScrollRectTest, ALostFocusDropsAPressWithoutAClick) {
    Entity* buttonBox = Box("button", 200, 200, {50, 50});
    auto* button = buttonBox->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    events.PointerDown({210, 210});
    events.CancelPointer();
    EXPECT_FALSE(events.isPointerDown());
    // The press was already dropped, so this release has nothing to complete and must not count as
    // a click.
    events.PointerUp({210, 210});
    EXPECT_EQ(clicks, 0);

    // The drag is left unfinished on purpose, so that the cancel alone has to end it.
    Drag(20, 60, false);
    ASSERT_TRUE(scroll->isDragging());
    events.CancelPointer();
    EXPECT_FALSE(scroll->isDragging()) << "the drag hears its end";
}

}  // namespace
