// The grid of items from a template: items built, found, deleted and cleared, the template kept.
#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "screens/framework/widgets/UIGridRoot.h"
#include "tests/engine_ui/UiFixture.h"

namespace Zendra {
namespace {

// A scroll view of 100 x 100 over a 100 x 400 content that holds a grid of rows built from "MailRow" (a
// label with a button under it).
class GridRootTest : public testing_support::UiTest {
protected:
    GridRootTest() {
        // The label sits on the row itself and the button one level down. The tests rely on that
        // split to tell a search of the item alone from one that includes its children.
        engine.RegisterTemplate("MailRow", [](engine::Entity* parent) {
            engine::Entity* row = engine::RectTransform::CreateEntity("Row", parent);
            row->AddComponent<engine::Label>();
            engine::RectTransform::CreateEntity("Open", row)->AddComponent<engine::Button>();
            return row;
        });
        view = Box("View", 0, 0, {100, 100});
        content = Box("Content", 0, 0, {100, 400}, view);
        content->AddComponent<engine::GridLayout>();
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->setContent(Rect(content));
        scroll->setHorizontal(false);
    }
    // Adds a grid to `on`, or to the view when none is given. The fields are set before InitGrid
    // because it builds the template object from them.
    UIGridRoot* Grid(engine::Entity* on = nullptr) {
        auto* grid = (on ? on : view)->AddComponent<UIGridRoot>();
        grid->m_scrollRect = scroll;
        grid->m_transGridRoot = content->transform();
        grid->m_szGridItemTemplate = "MailRow";
        grid->InitGrid();
        return grid;
    }

    engine::Entity* view;
    engine::Entity* content;
    engine::ScrollRect* scroll;
};

TEST_F(GridRootTest, ItemsAreBuiltAfterTheTemplateFoundByIndexAndCleared) {
    UIGridRoot* grid = Grid();
    ASSERT_NE(grid->m_objGridItem, nullptr);
    // The template is the first child of the content and stays inactive. It is not counted as an
    // item, so item 0 is the content's second child.
    EXPECT_EQ(content->transform()->GetChild(0)->entity(), grid->m_objGridItem.get());
    EXPECT_FALSE(grid->m_objGridItem->activeSelf());
    EXPECT_EQ(grid->rectTransformRoot(), Rect(content));
    EXPECT_EQ(grid->gridLayout(), content->GetComponent<engine::GridLayout>());
    EXPECT_EQ(grid->itemCount(), 0);

    // The type argument picks the component that is returned; the flag says whether the item's
    // children are searched for it too.
    engine::Label* first = grid->CreateItem<engine::Label>(false);
    engine::Button* second = grid->CreateItem<engine::Button>(true);  // on a child of the item
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The item is active although the template it comes from is not.
    EXPECT_TRUE(first->entity()->activeSelf());
    EXPECT_EQ(grid->itemCount(), 2);
    EXPECT_EQ(grid->GetItem<engine::Label>(0), first);
    EXPECT_EQ(grid->GetItem<engine::Label>(1), second->entity()->parent()->GetComponent<engine::Label>());
    // Two items make 0 and 1 the valid indexes. Below, at and beyond the count the grid answers
    // null.
    for (int outside : {-1, 2, 9}) EXPECT_EQ(grid->GetItem<engine::Label>(outside), nullptr) << outside;
    EXPECT_EQ(grid->GetItem<engine::Button>(0), nullptr);  // the button is on a child

    // Deleting item 0 moves the second item down to index 0 without waiting for a frame. Index 5
    // is out of range and changes nothing.
    grid->DeleteItem(0);
    grid->DeleteItem(5);
    EXPECT_EQ(grid->itemCount(), 1);
    EXPECT_EQ(grid->GetItem<engine::Label>(0), second->entity()->parent()->GetComponent<engine::Label>());

    for (int i = 0; i < 6; ++i) grid->CreateItem<engine::Label>(false);
    // Set to 1 first, so that the reset to 0 made by ClearItems can be seen.
    scroll->setVerticalNormalizedPosition(1);
    grid->ClearItems();
    EXPECT_EQ(grid->itemCount(), 0);
    // One child is left right after the clear, and it is the template, although seven items were
    // there before.
    EXPECT_EQ(content->transform()->childCount(), 1);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
    // A frame passes so that any destruction still pending is carried out. The template must
    // outlive it and go on building items under the same content.
    Frames(1);
    EXPECT_NE(grid->m_objGridItem, nullptr);
    EXPECT_EQ(grid->CreateItem<engine::Label>(false)->entity()->parent(), content);
}

TEST_F(GridRootTest, ATypeNoGridHoldsGivesNoneAndAnItemWithoutItIsDestroyed) {
    UIGridRoot* grid = Grid();
    // The row has its button on a child and the flag is false, so the type is not found. The
    // caller gets null and no half-used row stays in the count.
    EXPECT_EQ(grid->CreateItem<engine::Button>(false), nullptr);
    EXPECT_TRUE(
        log.Contains("[UIGridRoot] CreateItem: engine::Button type not found.", engine::LogLevel::Error));
    EXPECT_EQ(grid->itemCount(), 0);
    // With children included the type is still nowhere in the row, and the result is the same.
    EXPECT_EQ(grid->CreateItem<engine::ScrollRect>(true), nullptr);
    EXPECT_EQ(grid->itemCount(), 0);
    // No type takes the first grid.
    EXPECT_NE(grid->CreateItem(nullptr, false), nullptr);
    EXPECT_EQ(grid->itemCount(), 1);

    // Without a template nothing is built; with an unknown builder neither, with an error naming it.
    auto* bare = engine::RectTransform::CreateEntity("Bare", root)->AddComponent<UIGridRoot>();
    EXPECT_EQ(bare->CreateItem(nullptr, false), nullptr);
    EXPECT_EQ(bare->itemCount(), 0);
    // This template is a ready object with a label, so the type check can pass. The failure then
    // comes from looking up the name \"NoSuchRow\", which no builder was registered under.
    engine::Entity* placed = engine::RectTransform::CreateEntity("Placed", content);
    placed->AddComponent<engine::Label>();
    auto* unknown = engine::RectTransform::CreateEntity("Unknown", root)->AddComponent<UIGridRoot>();
    unknown->m_objGridItem = placed;
    unknown->m_szGridItemTemplate = "NoSuchRow";
    EXPECT_EQ(unknown->CreateItem<engine::Label>(false), nullptr);
    EXPECT_TRUE(log.Contains("the template 'NoSuchRow'", engine::LogLevel::Error));
    // No m_transGridRoot was set here; `placed` hangs under the content, and its parent is what
    // the grid answers.
    EXPECT_EQ(unknown->transformRoot(), content->transform());  // taken from the template
}

TEST_F(GridRootTest, TheFirstGridWhoseTemplateHoldsTheTypeBuildsTheItem) {
    engine.RegisterTemplate("Tab", [](engine::Entity* parent) {
        engine::Entity* tab = engine::RectTransform::CreateEntity("Tab", parent);
        tab->AddComponent<engine::Button>();
        return tab;
    });
    engine::Entity* tabs = Box("Tabs", 200, 0, {100, 100});
    UIGridRoot* rows = Grid();
    // The second grid goes on the same entity as the first, which is how a call on one can reach
    // the other.
    auto* tabGrid = view->AddComponent<UIGridRoot>();
    tabGrid->m_transGridRoot = tabs->transform();
    tabGrid->m_szGridItemTemplate = "Tab";
    tabGrid->InitGrid();
    // Cleared so that the message checked at the end can only come from the call below.
    log.Clear();
    // Asked of the rows grid, whose template has a button only on a child. The search moves on to
    // the tab grid, whose template holds one on its top entity, and the item is counted there, not
    // in the rows.
    engine::Button* tab = rows->CreateItem<engine::Button>(false);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->entity()->parent(), tabs);
    EXPECT_EQ(tabGrid->itemCount(), 1);
    EXPECT_EQ(rows->itemCount(), 0);
    EXPECT_TRUE(log.Contains("engine::Button type not found."));  // the rows grid said so on the way
}

}  // namespace
}  // namespace Zendra
