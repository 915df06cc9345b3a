/*
 * Checks where rectangles end up on a 400 x 200 screen, from plain anchors and pivots up to canvas
 * scaling, grids and sprite sizes. The fixture sets the screen size before it creates the root
 * canvas; tests then hang children under that root and compare world rectangles, measured from the
 * screen's lower-left corner. Anchors act as soon as they are set, but a new screen size, a new
 * scaler or a grid change is followed by a frame or by ForceUpdateCanvases before anything is
 * read.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/device/DisplaySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Only for entities made by RectTransform::CreateEntity, since the cast is not checked.
RectTransform* RectOf(Entity* e) {
    return static_cast<RectTransform*>(e->transform());
}

// World rectangle from the lower-left and upper-right world corners.
Rect WorldRect(Entity* e) {
    // Corner 0 is the lower left and corner 2 the upper right. Two opposite corners describe the
    // rectangle fully only while it is not rotated.
    auto corners = RectOf(e)->GetWorldCorners();
    return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

class LayoutTest : public testing_support::EngineTest {
protected:
    LayoutTest() {
        // Display settings are shared by the whole process, so they are reset here and again in
        // the destructor to keep one test's resolution out of the next.
        DisplaySettings::Reset();
        DisplaySettings::SetResolution(400, 200, false);
        root = RectTransform::CreateEntity("Canvas");
        canvas = root->AddComponent<Canvas>();
    }
    ~LayoutTest() override { DisplaySettings::Reset(); }

    // sizeDelta is added to the span between the anchors. With equal anchors it is the size
    // itself; with anchors from 0 to 1 in a 400 wide parent, a delta of -20 gives a width of 380.
    // Without a parent argument the child goes under the root canvas.
    Entity* Child(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchored, Vector2 sizeDelta,
                  Entity* parent = nullptr) {
        Entity* e = RectTransform::CreateEntity("child", parent ? parent : root);
        RectTransform* r = RectOf(e);
        r->setAnchorMin(anchorMin);
        r->setAnchorMax(anchorMax);
        r->setPivot(pivot);
        r->setSizeDelta(sizeDelta);
        r->setAnchoredPosition(anchored);
        return e;
    }

    Entity* root;
    Canvas* canvas;
};

// Two traces: for the upper-right corner the anchor point is (400, 200), the offset moves the
// pivot to (390, 180), and since the pivot is the box's own upper-right corner, its lower left is
// (290, 130). Across the top the anchors span 400 by 0, the pivot sits on the top edge at 200, and
// a height of 30 reaches down to 170.
TEST_F(LayoutTest, AnchorsAndPivotsPlaceTheRectangleInItsParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect world;  // on the 400 x 200 screen
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75, 100, 50}},
        {"lower-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {200, 100, 100, 50}},
        {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {290, 130, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 380, 160}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {0, 170, 400, 30}},
        {"offset from the left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {15, 5}, {40, 40}, {15, 85, 40, 40}},
    };
    // The root has no layout component, so the children of earlier cases stay in place without
    // moving later ones.
    for (const Case& c : cases)
        ExpectRect(WorldRect(Child(c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta)), c.world,
                   c.name);
}

TEST_F(LayoutTest, RootCanvasFollowsTheScreenAndAnnouncesASizeChange) {
    // One child depends on the whole canvas and one on a single corner, so both stretching and
    // following are seen after the change.
    Entity* stretched = Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Entity* corner = Child({1, 0}, {1, 0}, {1, 0}, {0, 0}, {20, 20});
    int changes = 0;
    canvas->onSizeChanged().AddListener([&] { ++changes; });

    DisplaySettings::SetResolution(300, 600, false);
    // The canvas picks up the new resolution during a frame, and its children follow through their
    // anchors.
    Frames(1);
    ExpectRect(WorldRect(root), {0, 0, 300, 600}, "canvas");
    ExpectRect(WorldRect(stretched), {0, 0, 300, 600}, "stretched child");
    ExpectRect(WorldRect(corner), {280, 0, 20, 20}, "corner child");
    EXPECT_EQ(changes, 1);
    Frames(2);
    EXPECT_EQ(changes, 1);  // no change, no notice

    // The renderer refreshes canvases too: a failing listener is logged and goes no further.
    canvas->onSizeChanged().AddListener([] { throw std::runtime_error("layout broke"); });
    DisplaySettings::SetResolution(600, 300, false);
    // The refresh runs outside a frame here. The counting listener was added first and has already
    // run when the second one throws, so the count still reaches 2; the canvas also has its new
    // size, which puts the corner child at 600 - 20 = 580.
    EXPECT_NO_THROW(Canvas::ForceUpdateCanvases());
    EXPECT_TRUE(log.Contains("layout broke", LogLevel::Exception));
    EXPECT_EQ(changes, 2);
    ExpectRect(WorldRect(corner), {580, 0, 20, 20}, "corner child after the second change");

    // A nested canvas is laid out by its parent, never fitted to the screen.
    Entity* nested = Child({0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10});
    nested->AddComponent<Canvas>();
    Canvas::ForceUpdateCanvases();
    ExpectRect(WorldRect(nested), {5, 5, 10, 10}, "nested canvas");
}

// The width and height ratios to the reference are blended geometrically: at 360 x 1280 they are
// 0.5 and 1, so match 0 gives 0.5, match 1 gives 1, and match 0.5 gives the square root of 0.5,
// about 0.70711. At 1280 x 720 the ratios 1.7778 and 0.5625 cancel out to 1.
TEST_F(LayoutTest, ScalerFactorAtSeveralScreenShapes) {
    // It needs no entity or canvas, because FactorFor works from the settings and the size passed
    // in.
    CanvasScaler scaler;
    scaler.setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.setReferenceResolution({720, 1280});
    struct Case {
        float width, height, match, factor;
    };
    const Case cases[] = {
        {720, 1280, 0.0f, 1.0f}, {1440, 2560, 0.5f, 2.0f},    {360, 1280, 0.0f, 0.5f},
        {360, 1280, 1.0f, 1.0f}, {360, 1280, 0.5f, 0.70711f}, {1080, 1920, 1.0f, 1.5f},
        {1280, 720, 0.5f, 1.0f}, {720, 640, 0.5f, 0.70711f},  {720, 1280, 2.0f, 1.0f},  // match clamps
        {0, 1280, 0.0f, 1.0f},  // an empty screen never collapses the canvas
    };
    for (const Case& c : cases) {
        scaler.setMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.FactorFor({c.width, c.height}), c.factor, 1e-4)
            << c.width << "x" << c.height << " match " << c.match;
    }
    // In this mode the screen size plays no part and the set factor comes back as it is.
    scaler.setUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.setScaleFactor(2);
    EXPECT_FLOAT_EQ(scaler.FactorFor({100, 100}), 2.0f);
}

TEST_F(LayoutTest, ScaledCanvasMapsScreenPointsToLocalPoints) {
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Half the screen in both directions, so the factor is 2 whatever the match value.
    scaler->setReferenceResolution({200, 100});
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    // The root's own rectangle is in canvas units, 400 / 2 by 200 / 2, while world corners stay in
    // screen pixels.
    EXPECT_EQ(RectOf(root)->rect().size(), Vector2(200, 100));
    Entity* box = Child({0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 10});
    ExpectRect(WorldRect(box), {20, 20, 40, 20}, "scaled box");

    Vector2 local;
    // The box covers 20 to 60 by 20 to 40 on screen. The point lies 10 pixels from its lower-left
    // pivot each way, which is 5 units at factor 2.
    ASSERT_TRUE(RectOf(box)->ScreenPointToLocalPoint({30, 30}, local));
    EXPECT_NEAR(local.x, 5, 1e-4);
    EXPECT_NEAR(local.y, 5, 1e-4);
    EXPECT_TRUE(RectOf(box)->ContainsScreenPoint({20, 20}));
    EXPECT_FALSE(RectOf(box)->ContainsScreenPoint({60, 30}));  // the far edge is outside
    // With no extent in x, the screen point cannot be mapped back to a local one, so the call must
    // report failure.
    RectOf(box)->setLocalScale(Vector3(0, 1, 1));
    EXPECT_FALSE(RectOf(box)->ScreenPointToLocalPoint({30, 30}, local));
}

// Cells advance by 25 across and 15 down, and the top row's lower edge is at 60 - 10 = 50. From
// the lower right, two columns form a 45 x 25 block that is still aligned to the upper left, so
// the first child lands at (25, 35) and filling runs left, then up. Flexible fits four because 4 *
// 20 + 3 * 5 = 95 is within 100, and the count of 1 has no effect. Centring leaves (100 - 95) / 2
// = 2.5 and (60 - 10) / 2 = 25.
TEST_F(LayoutTest, GridPlacesActiveChildrenInSiblingOrder) {
    struct Case {
        const char* name;
        GridLayout::Corner corner;
        GridLayout::Axis axis;
        GridLayout::Constraint constraint;
        int count;
        TextAnchor alignment;
        std::vector<Vector2> lowerLefts;  // world, of the active children in sibling order
    };
    using G = GridLayout;
    // A 100 x 60 grid area at the screen's lower left; cells 20 x 10, spacing 5; four active children.
    const Case cases[] = {
        {"rows from the upper left",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         3,
         TextAnchor::UpperLeft,
         {{0, 50}, {25, 50}, {50, 50}, {0, 35}}},
        {"columns from the upper left",
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         G::Constraint::FixedRowCount,
         2,
         TextAnchor::UpperLeft,
         {{0, 50}, {0, 35}, {25, 50}, {25, 35}}},
        {"rows from the lower right",
         G::Corner::LowerRight,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         TextAnchor::UpperLeft,
         {{25, 35}, {0, 35}, {25, 50}, {0, 50}}},
        {"flexible fits four across",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         1,
         TextAnchor::UpperLeft,
         {{0, 50}, {25, 50}, {50, 50}, {75, 50}}},
        {"centred one row",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         4,
         TextAnchor::MiddleCenter,
         {{2.5f, 25}, {27.5f, 25}, {52.5f, 25}, {77.5f, 25}}},
    };
    for (const Case& c : cases) {
        Entity* area = Child({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 60});
        auto* grid = area->AddComponent<GridLayout>();
        grid->setCellSize({20, 10});
        grid->setSpacing({5, 5});
        grid->setStartCorner(c.corner);
        grid->setStartAxis(c.axis);
        grid->setConstraint(c.constraint);
        grid->setConstraintCount(c.count);
        grid->setChildAlignment(c.alignment);
        std::vector<Entity*> active;
        for (int i = 0; i < 6; ++i) {
            // The centred anchors and the size of 1 x 1 are overridden by the grid, so a child it
            // missed would fail both position and size.
            Entity* cell = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}, area);
            if (i == 1 || i == 4)
                cell->SetActive(false);  // inactive children take no cell
            else
                active.push_back(cell);
        }
        Frames(1);
        // Stops the test on a mismatch, because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(active.size(), c.lowerLefts.size());
        for (size_t i = 0; i < active.size(); ++i)
            ExpectRect(WorldRect(active[i]), {c.lowerLefts[i].x, c.lowerLefts[i].y, 20, 10},
                       std::string(c.name) + " #" + std::to_string(i));
        // The old area goes, with a frame run after it, before the next case puts its own in the
        // same spot.
        engine.Destroy(area);
        Frames(1);
    }
}

TEST_F(LayoutTest, GridFollowsAChildShownLaterAndAChangedCellSize) {
    Entity* area = Child({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 60});
    auto* grid = area->AddComponent<GridLayout>();
    // No spacing is set, so neighbouring cells touch: the second one starts at exactly one cell
    // width.
    grid->setCellSize({20, 10});
    Entity* first = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}, area);
    Entity* second = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}, area);
    first->SetActive(false);
    Frames(1);
    ExpectRect(WorldRect(second), {0, 50, 20, 10}, "alone");
    // Two changes before a single frame: the first child takes back the first cell, and the second
    // moves to 30, the new cell width.
    first->SetActive(true);
    grid->setCellSize({30, 10});
    Frames(1);
    ExpectRect(WorldRect(first), {0, 50, 30, 10}, "first again");
    ExpectRect(WorldRect(second), {30, 50, 30, 10}, "second moved on");
}

TEST_F(LayoutTest, NativeSizeTakesTheSpriteSize) {
    // Stretched over the whole canvas, so its size comes from the anchors until the native size is
    // applied.
    Entity* picture = Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* image = picture->AddComponent<Image>();
    image->SetNativeSize();  // no size known: unchanged
    ExpectRect(WorldRect(picture), {0, 0, 400, 200}, "unknown size");
    image->setSprite("cards/1", {64, 96});
    image->SetNativeSize();
    // The pivot stays at the screen's centre (200, 100), so the lower left is 200 - 32 = 168 and
    // 100 - 48 = 52.
    ExpectRect(WorldRect(picture), {168, 52, 64, 96}, "native size about the same pivot");
}

}  // namespace
