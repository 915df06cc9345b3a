/*
 * Checks how rows and columns share room among their children, align them, pass over inactive or
 * ignoring ones, and grow with a content size fitter. Each test puts a group component on the
 * fixture's 300 x 100 entity, adds children through Child, and then lays out either directly with
 * SetLayout or through an engine tick. Results are read back from world corners and turned into
 * offsets from the parent's upper-left corner, so the expected numbers do not depend on where the
 * group itself stands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The cast is unchecked, so the entity must come from RectTransform::CreateEntity; one with a
// plain transform would give undefined behaviour.
RectTransform* RectOf(Entity* e) {
    return static_cast<RectTransform*>(e->transform());
}

// A child's rectangle in its group's space, measured from the group's upper-left corner, y downwards:
// {left, top, width, height}.
struct Placed {
    float left, top, width, height;
};
// The child must have a parent, which is taken as its group. World y grows upwards, so top is the
// group's upper edge minus the child's upper edge. Sizes are world sizes and match the layout's
// own units only while nothing above is scaled.
Placed PlacedOf(Entity* child) {
    RectTransform* r = RectOf(child);
    RectTransform* group = RectOf(child->parent());
    const auto corners = r->GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
    const auto groupCorners = group->GetWorldCorners();
    return {corners[0].x - groupCorners[1].x, groupCorners[1].y - corners[1].y, corners[2].x - corners[0].x,
            corners[1].y - corners[0].y};
}

class LayoutGroupTest : public testing_support::EngineTest {
protected:
    LayoutGroupTest() {
        group = RectTransform::CreateEntity("group");
        RectOf(group)->setSizeDelta({300, 100});
    }

    // A child of `size` with a layout element asking for min, preferred and flexible widths (negative:
    // unset).
    Entity* Child(Vector2 size, float minWidth = -1, float preferredWidth = -1, float flexibleWidth = -1,
                  Entity* parent = nullptr) {
        Entity* e = RectTransform::CreateEntity("child", parent ? parent : group);
        RectOf(e)->setSizeDelta(size);
        RectOf(e)->setPivot({0.5f, 0.5f});
        auto* element = e->AddComponent<LayoutElement>();
        element->setMinWidth(minWidth);
        element->setPreferredWidth(preferredWidth);
        element->setFlexibleWidth(flexibleWidth);
        // Unlike the widths, the preferred height is set for every child and equals its size, so
        // the expected heights are simply those given to Child.
        element->setPreferredHeight(size.y);
        return e;
    }

    Entity* group;
};

void ExpectPlaced(Entity* child, Placed expected, const std::string& what) {
    const Placed p = PlacedOf(child);
    EXPECT_NEAR(p.left, expected.left, 1e-3) << what << " left";
    EXPECT_NEAR(p.top, expected.top, 1e-3) << what << " top";
    EXPECT_NEAR(p.width, expected.width, 1e-3) << what << " width";
    EXPECT_NEAR(p.height, expected.height, 1e-3) << what << " height";
}

// Traces: at 300 the preferred sizes take 100 of the 260, and the other 160 splits 1:3 into 40 and
// 120. At 160 there is room for 120, between the minimum sum of 60 and the preferred sum of 180;
// that is half way, so the widths are 20 + 20 and 40 + 40. At 50 only 10 is left, so both keep
// their minimum and the flexible weights have no effect.
TEST_F(LayoutGroupTest, ARowSharesItsWidthByMinimumPreferredAndFlexibleSizes) {
    // Two children in a row of 300 with 10 of padding on each side and 20 between: 260 of room.
    struct Case {
        const char* what;
        float rowWidth;
        float min[2], preferred[2], flexible[2];
        float expectedWidth[2];
    };
    const Case cases[] = {
        {"room beyond the preferred goes by flexible weight",
         300,
         {10, 10},
         {50, 50},
         {1, 3},
         {50 + 40, 50 + 120}},
        {"no flexible child: preferred sizes", 300, {10, 10}, {50, 100}, {0, 0}, {50, 100}},
        {"between minimum and preferred: the same share of the difference",
         160,
         {20, 40},
         {60, 120},
         {0, 0},
         {40, 80}},
        {"less than the minimum: minimum sizes, spilling over", 50, {20, 40}, {60, 120}, {1, 1}, {20, 40}},
    };
    auto* row = group->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom.
    row->setPadding({10, 10, 5, 5});
    row->setSpacing(20);
    row->setChildControlWidth(true);
    // The width of 1 matches no expected width, so a correct result can only come from the row.
    // The height is not controlled and stays at 30.
    Entity* a = Child({1, 30});
    Entity* b = Child({1, 30});
    // The row and both children are reused, so each case must set the row width and all three size
    // requests again, or values from the case before would leak in.
    for (const Case& c : cases) {
        RectOf(group)->setSizeDelta({c.rowWidth, 100});
        Entity* children[2] = {a, b};
        for (int i = 0; i < 2; ++i) {
            auto* element = children[i]->GetComponent<LayoutElement>();
            element->setMinWidth(c.min[i]);
            element->setPreferredWidth(c.preferred[i]);
            element->setFlexibleWidth(c.flexible[i]);
        }
        // Called directly, so the new requests are applied without running a frame.
        row->SetLayout();
        ExpectPlaced(a, {10, 5, c.expectedWidth[0], 30}, c.what);
        // The second child starts after the first one's actual width and the spacing: in the first
        // case at 10 + 90 + 20 = 120.
        ExpectPlaced(b, {10 + c.expectedWidth[0] + 20, 5, c.expectedWidth[1], 30}, c.what);
    }
}

// The row is aligned as one block along its length, while each child is aligned by its own height.
// In the middle, the block starts at 200 / 2 = 100, and the tops are (100 - 20) / 2 = 40 and (100
// - 40) / 2 = 30.
TEST_F(LayoutGroupTest, ChildAlignmentPlacesTheRowAndEachChildAcross) {
    // Children of 40 x 20 and 60 x 40 keep their sizes in a row of 300 x 100 (200 left over).
    struct Case {
        TextAnchor alignment;
        const char* what;
        float firstLeft, firstTop, secondTop;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, "upper left", 0, 0, 0},
        {TextAnchor::MiddleCenter, "middle centre", 100, 40, 30},
        {TextAnchor::LowerRight, "lower right", 200, 80, 60},
    };
    // Width control is not switched on, so the row only moves its children. With no spacing set,
    // the second child touches the first.
    auto* row = group->AddComponent<HorizontalLayoutGroup>();
    Entity* a = Child({40, 20});
    Entity* b = Child({60, 40});
    for (const Case& c : cases) {
        row->setChildAlignment(c.alignment);
        row->SetLayout();
        ExpectPlaced(a, {c.firstLeft, c.firstTop, 40, 20}, c.what);
        ExpectPlaced(b, {c.firstLeft + 40, c.secondTop, 60, 40}, c.what);
    }
}

TEST_F(LayoutGroupTest, AColumnStacksDownwardsAndControlsWidthAcross) {
    auto* column = group->AddComponent<VerticalLayoutGroup>();
    column->setPadding({4, 6, 8, 0});
    column->setSpacing(2);
    column->setChildControlWidth(true);
    // Together with width control this stretches each laid-out child to the inner width, 300 - 4 -
    // 6 = 290, although only the first asks for a preferred width.
    column->setChildForceExpandWidth(true);
    Entity* a = Child({10, 30}, -1, 50);
    Entity* hidden = Child({10, 30});
    Entity* b = Child({10, 20});
    Entity* free = Child({10, 10});
    // An active child that opts out: it keeps the position set below and adds nothing to the stack
    // or to the measured sizes.
    free->GetComponent<LayoutElement>()->setIgnoreLayout(true);
    RectOf(free)->setAnchoredPosition({7, 7});
    hidden->SetActive(false);
    engine.Tick(1.0 / 60);  // laid out in the late update
    ExpectPlaced(a, {4, 8, 290, 30}, "first row: the inner width");
    ExpectPlaced(b, {4, 8 + 30 + 2, 290, 20}, "an inactive child keeps no place");
    EXPECT_EQ(RectOf(free)->anchoredPosition(), Vector2(7, 7)) << "an ignoring child keeps its place";

    // Axis 1 is vertical and axis 0 horizontal. Along the column the sizes add up, 8 + 30 + 2 + 20
    // = 60 with no bottom padding; across it the widest child counts, 50 + 10 = 66.
    const LayoutSizes height = column->Measure(1);
    EXPECT_FLOAT_EQ(height.preferred, 8 + 30 + 2 + 20);
    const LayoutSizes width = column->Measure(0);
    EXPECT_FLOAT_EQ(width.preferred, 4 + 6 + 50) << "the widest preferred child and the padding";
}

TEST_F(LayoutGroupTest, AContentSizeFitterGrowsAListWithItsRowsAndNestedGroupsLayOutInside) {
    auto* column = group->AddComponent<VerticalLayoutGroup>();
    column->setSpacing(5);
    column->setChildControlWidth(true);
    column->setChildControlHeight(true);
    column->setChildForceExpandWidth(true);
    auto* fitter = group->AddComponent<ContentSizeFitter>();
    // Only the vertical fit is set, which is why the width of 300 is left alone below.
    fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    // Each row is itself a horizontal group of two children of 50 and 30, 40 high.
    std::vector<Entity*> rows;
    for (int i = 0; i < 3; ++i) {
        Entity* row = RectTransform::CreateEntity("row", group);
        // The inner row controls no sizes, so its children stay 50 and 30 wide even though the
        // column stretches the row itself to 300.
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->setSpacing(10);
        Child({50, 40}, -1, -1, -1, row);
        Child({30, 40}, -1, -1, -1, row);
        rows.push_back(row);
    }
    // One call on the outer column is enough: it resizes the group and also places the children
    // inside the nested rows, as the checks before any tick show.
    column->SetLayout();
    EXPECT_FLOAT_EQ(RectOf(group)->rect().height, 3 * 40 + 2 * 5) << "fitted to its rows";
    EXPECT_FLOAT_EQ(RectOf(group)->rect().width, 300) << "unconstrained width kept";
    // Each row takes 40 plus 5 of spacing, so the third starts at 90. Inside it the second child
    // starts at 50 + 10 = 60.
    ExpectPlaced(rows[2], {0, 2 * 45, 300, 40}, "third row");
    ExpectPlaced(rows[2]->children()[1], {60, 0, 30, 40}, "a row's second child");

    // No layout call follows; the tick alone must notice the missing row and refit the height to
    // 85, with one gap instead of two.
    rows[1]->SetActive(false);
    engine.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(RectOf(group)->rect().height, 2 * 40 + 5) << "shrinks as a row goes";
}

}  // namespace
