/*
 * Checks how a rectangle's size and position follow from its anchors, pivot, size delta and
 * parent. The fixture builds a root rectangle of known size, and the tests hang children under it,
 * set their layout values and compare the resulting rectangles, positions and corners with figures
 * worked out by hand. Several tests then change something higher up and read again, to show that
 * results derived earlier do not go stale.
 */
#include <functional>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MathPrint.h"

using namespace engine;

namespace {

class RectTransformTest : public testing_support::EngineTest {
protected:
    // A 200 x 100 root rectangle with its pivot at the lower left, so its own space runs from (0, 0).
    RectTransformTest() {
        root = Rect(RectTransform::CreateEntity("canvas"));
        root->setPivot({0, 0});
        root->setSizeDelta({200, 100});
    }
    // The cast gives null when the entity has a plain transform. Within the fixture this name
    // hides the engine's rectangle type, so the tests write engine::Rect for the type.
    static RectTransform* Rect(Entity* e) { return dynamic_cast<RectTransform*>(e->transform()); }
    // Without an argument the child hangs under the root; passing a panel's entity builds a deeper
    // tree.
    RectTransform* Child(Entity* parent = nullptr) {
        return Rect(RectTransform::CreateEntity("child", parent ? parent : root->entity()));
    }
    // Used for positions, which go through float arithmetic, and prints both vectors when they
    // differ.
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_TRUE(Vector3::Approximately(a, b))
            << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
    }
    RectTransform* root;
};

TEST_F(RectTransformTest, EntityGetsARectTransformOnlyWhenAskedFor) {
    // Stops the test here if the cast failed, since the checks below go through this pointer.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->entity()->GetComponent<RectTransform>(), root);
    // One component answers to both types, so the entity has no separate plain transform beside
    // it.
    EXPECT_EQ(root->entity()->GetComponent<Transform>(), root);
    Entity* plain = Entity::Create("plain");
    EXPECT_EQ(plain->GetComponent<RectTransform>(), nullptr);
    // A rectangle under a plain transform has no parent rectangle to span.
    RectTransform* loose = Rect(RectTransform::CreateEntity("loose", plain));
    loose->setAnchorMin({0, 0});
    loose->setAnchorMax({1, 1});
    loose->setSizeDelta({10, 20});
    // Stretching anchors add nothing here, which leaves the size delta of 10 x 20. The pivot is in
    // the middle, so the rectangle starts at (-5, -10).
    EXPECT_EQ(loose->rect(), engine::Rect(-5, -10, 10, 20));
}

// The size is the anchor span times the parent's size plus the size delta, and the lower left
// corner is minus pivot times size. In the third row 200 - 20 = 180 and 100 - 10 = 90, and the
// pivot (0, 1) puts the corner at (0, -90).
TEST_F(RectTransformTest, RectSpansTheAnchorsPlusSizeDeltaAroundThePivot) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        engine::Rect rect;
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {-20, -10, 40, 20}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50, 200, 100}},
        {{0, 0}, {1, 1}, {0, 1}, {-20, -10}, {0, -90, 180, 90}},
        {{0, 0.5f}, {1, 0.5f}, {1, 0}, {0, 30}, {-200, 0, 200, 30}},
    };
    for (const Case& c : cases) {
        RectTransform* rect = Child();
        rect->setAnchorMin(c.anchorMin);
        rect->setAnchorMax(c.anchorMax);
        rect->setPivot(c.pivot);
        rect->setSizeDelta(c.sizeDelta);
        EXPECT_EQ(rect->rect(), c.rect) << ::testing::PrintToString(c.rect);
    }
}

TEST_F(RectTransformTest, AnchoredPositionIsThePivotsOffsetFromTheAnchors) {
    RectTransform* rect = Child();
    rect->setAnchorMin({1, 1});
    rect->setAnchorMax({1, 1});  // the parent's upper right corner, (200, 100) in its space
    // (200, 100) plus (-10, -5) gives the local position (190, 95).
    rect->setAnchoredPosition({-10, -5});
    ExpectNear(rect->localPosition(), {190, 95, 0});
    // The same relation in reverse: (150, 50) minus the anchor point (200, 100) gives an anchored
    // position of (-50, -50).
    rect->setLocalPosition({150, 50, 3});
    EXPECT_EQ(rect->anchoredPosition(), Vector2(-50, -50));
    rect->setAnchoredPosition({0, 0});
    EXPECT_EQ(rect->localPosition().z, 3);  // depth is not part of the layout
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentRectChanges) {
    RectTransform* panel = Child();
    panel->setAnchorMin({0, 0});
    panel->setAnchorMax({1, 1});
    RectTransform* badge = Child(panel->entity());
    // Both anchors sit at the panel's lower right corner, (200, 0) in world space, so the offset
    // (-5, 5) lands at (195, 5).
    badge->setAnchorMin({1, 0});
    badge->setAnchorMax({1, 0});
    badge->setSizeDelta({10, 10});
    badge->setAnchoredPosition({-5, 5});
    ExpectNear(badge->position(), {195, 5, 0});

    // The panel grows to 400 x 300 with its centre at (200, 150). Its lower right corner moves to
    // (400, 0), which takes the badge to (395, 5).
    root->setSizeDelta({400, 300});  // the panel stretches, the badge stays in its corner
    ExpectNear(panel->position(), {200, 150, 0});
    ExpectNear(badge->position(), {395, 5, 0});
    EXPECT_EQ(badge->anchoredPosition(), Vector2(-5, 5));

    // With the pivot in the middle, the root's rectangle runs from (-200, -150) to (200, 150). The
    // badge's corner is now (200, -150), and its offset gives (195, -145).
    root->setPivot({0.5f, 0.5f});  // the whole layout moves with the root's rectangle
    ExpectNear(badge->position(), {195, -145, 0});
}

// A rectangle once read is kept; every change of shape above it, or of its place, is seen at the next read.
TEST_F(RectTransformTest, AReadRectangleFollowsEveryLaterChangeAboveIt) {
    RectTransform* panel = Child();
    panel->setAnchorMin({0, 0});
    panel->setAnchorMax({1, 1});
    RectTransform* stretched = Child(panel->entity());
    stretched->setAnchorMin({0, 0});
    stretched->setAnchorMax({1, 1});
    // Not stretched, so it keeps its own 50 x 40 whatever happens to the root. It becomes the new
    // parent later on.
    RectTransform* narrow = Child();
    narrow->setSizeDelta({50, 40});
    // This first read comes before any change, so there is an earlier result that the steps below
    // could wrongly repeat.
    EXPECT_EQ(stretched->rect(), engine::Rect(-100, -50, 200, 100));

    // Steps add up, so their order matters: each expected rectangle includes the changes before
    // it.
    struct Step {
        const char* change;
        std::function<void()> apply;
        engine::Rect rect;
    } steps[] = {
        {"the root's size",
         [&] {
             root->setSizeDelta({400, 300});
         },
         {-200, -150, 400, 300}},
        {"the panel's anchors",
         [&] {
             // Halves the panel's width: 0.5 x 400 = 200, while the height stays 300.
             panel->setAnchorMax({0.5f, 1});
         },
         {-100, -150, 200, 300}},
        {"the panel's size",
         [&] {
             // Added to the anchored span: 200 + 20 = 220 wide and 300 - 100 = 200 high.
             panel->setSizeDelta({20, -100});
         },
         {-110, -100, 220, 200}},
        {"a new parent", [&] { stretched->SetParent(narrow, false); }, {-25, -20, 50, 40}},
        {"its own pivot",
         [&] {
             // Moves just the origin of the rectangle, from (-25, -20) to (0, 0); the size remains
             // 50 x 40.
             stretched->setPivot({0, 0});
         },
         {0, 0, 50, 40}},
        {"the new parent's size",
         [&] {
             narrow->setSizeDelta({10, 10});
         },
         {0, 0, 10, 10}},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(stretched->rect(), step.rect) << step.change;
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    RectTransform* rect = Child();
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    // An uneven pivot, so that moving one corner must correct both the size and the anchored
    // position by different shares on each axis.
    rect->setPivot({0.25f, 0.75f});
    rect->setOffsetMin({10, 20});
    EXPECT_EQ(rect->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect->offsetMax(), Vector2(0, 0));
    // The upper right corner goes to (200 - 30, 100 - 5) = (170, 95). With the lower left still at
    // (10, 20), the size is 160 x 75.
    rect->setOffsetMax({-30, -5});
    EXPECT_EQ(rect->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect->offsetMax(), Vector2(-30, -5));
    EXPECT_EQ(rect->rect().size(), Vector2(160, 75));
    auto corners = rect->GetWorldCorners();
    ExpectNear(corners[0], {10, 20, 0});
    // Index 2 is the upper right corner, diagonally opposite index 0.
    ExpectNear(corners[2], {170, 95, 0});
}

TEST_F(RectTransformTest, WorldCornersFollowThePlacementInOrderLowerLeftUpperLeftUpperRightLowerRight) {
    RectTransform* rect = Child();
    rect->setSizeDelta({4, 2});
    rect->setAnchoredPosition({0, 0});  // the root's centre, (100, 50)
    auto local = rect->GetLocalCorners();
    ExpectNear(local[0], {-2, -1, 0});
    ExpectNear(local[1], {-2, 1, 0});
    ExpectNear(local[2], {2, 1, 0});
    ExpectNear(local[3], {2, -1, 0});

    // Doubles everything below the root, so the child's centre moves from (100, 50) to (200, 100).
    root->setLocalScale({2, 2, 1});
    rect->setLocalRotation(Quaternion::Euler(0, 0, 90));
    // A quarter turn takes (x, y) to (-y, x). The corner (-2, -1) becomes (1, -2), doubled (2,
    // -4), and from the centre (200, 100) that is (202, 96).
    auto world = rect->GetWorldCorners();
    // Scaled by the root, turned a quarter about z (lower left goes to lower right of the turned box).
    ExpectNear(world[0], {202, 96, 0});
    // The order stays that of the unrotated rectangle: index 1 is still its own upper left corner,
    // although it now lies at the lower left in world space.
    ExpectNear(world[1], {198, 96, 0});
    ExpectNear(world[2], {198, 104, 0});
    ExpectNear(world[3], {202, 104, 0});
}

}  // namespace
