/*
 * Checks that CapturedGroupLayout brings a group's cards back to the places given by PlaceOf,
 * whatever moved, resized or reordered them. The fixture builds a group with some cards and an
 * anchor, the tests change transforms or the layout itself, run frames and compare through LiesAt.
 * A place belongs to a position among the shown cards in sibling order and not to a certain card.
 * Results are read only after a frame has run, since that is when the layout does its work.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/RectTransform.h"
#include "game/scene/CapturedGroupLayout.h"
#include "tests/game/cards/CardFixture.h"

using Moonfield::CapturedGroupLayout;
using Moonfield::Card;

namespace {

class CapturedGroupLayoutTest : public game_testing::CardTest {
protected:
    CapturedGroupLayoutTest() {
        group = engine::RectTransform::CreateEntity("Group", nullptr);
        static_cast<engine::RectTransform*>(group->transform())->setSizeDelta({100, 200});
        next = engine::Entity::Create("Next", group);
        layout = group->AddComponent<CapturedGroupLayout>();
        // Cards are fitted to a width of 30. The anchor passed last is a child of the group but no
        // card: it takes no index and is put at the place after the last shown card.
        layout->SetLayout({30, 46}, {10, 20}, 3, next->transform());
    }
    Card* Add(int id) {
        Card* card = MakeCard(id, group);
        EXPECT_NE(card, nullptr) << id;
        // Cards are kept in the order they were added, which is also their sibling order at first,
        // so cards[i] starts at place i.
        cards.push_back(card);
        return card;
    }
    // Whether `card` lies at place `index` at the group's card width.
    ::testing::AssertionResult LiesAt(const Card* card, int index) const {
        const engine::Vector2 at = layout->PlaceOf(index);
        const engine::Vector3 local = card->transform()->localPosition();
        // The visible width is the rect's width times the scale, so a card 120 wide must be scaled
        // to 0.25 to pass. The product is rounded, hence the tolerance; the position is compared
        // exactly.
        const float width = card->rectTransform()->rect().width * card->transform()->localScale().x;
        if (local.x == at.x && local.y == at.y && std::abs(width - 30) < 1e-3f)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "at (" << local.x << ", " << local.y << ") width " << width
                                             << ", place " << index << " is (" << at.x << ", " << at.y << ")";
    }

    engine::Entity* group;
    engine::Entity* next;
    CapturedGroupLayout* layout;
    std::vector<Card*> cards;
};

TEST_F(CapturedGroupLayoutTest, EveryFrameTheCardsLieInTheirPlacesAsTheChildrenChange) {
    for (int id : {103, 203, 303, 403}) Add(id);
    Frames(1);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(LiesAt(cards[i], i)) << i;

    // A card moved or scaled in place goes back to its place on the next frame, also once reused as a new
    // card.
    cards[1]->transform()->setLocalPosition({500, 500, 0});
    cards[2]->Reuse();
    cards[2]->transform()->setLocalScale({3, 3, 3});
    Frames(1);
    EXPECT_TRUE(LiesAt(cards[1], 1));
    EXPECT_TRUE(LiesAt(cards[2], 2));

    // Reordered, hidden, taken out and added: each card takes the place its order among the shown cards
    // gives it.
    cards[3]->transform()->SetSiblingIndex(0);
    cards[0]->entity()->SetActive(false);
    engine::Entity* elsewhere = engine::Entity::Create("Elsewhere");
    cards[1]->transform()->SetParent(elsewhere->transform());
    Card* added = Add(503);
    Frames(1);
    // Card 3 was moved to the front, card 0 is hidden and card 1 has left, so the shown order is
    // 3, 2, added. The hidden and the departed card leave no gap.
    EXPECT_TRUE(LiesAt(cards[3], 0));
    EXPECT_TRUE(LiesAt(cards[2], 1));
    EXPECT_TRUE(LiesAt(added, 2));
    // Three cards are shown, so the anchor belongs at place 3.
    const engine::Vector2 after = layout->PlaceOf(3);
    EXPECT_EQ(next->transform()->localPosition(), engine::Vector3(after.x, after.y, 0));
    cards[1]->transform()->setLocalPosition({500, 500, 0});
    Frames(1);
    EXPECT_EQ(cards[1]->transform()->localPosition(), engine::Vector3(500, 500, 0));  // no longer the group's
}

// Lets the layout come to rest before each change, so that a layout which saves work while nothing
// happens must still notice every kind of change listed here.
TEST_F(CapturedGroupLayoutTest, AChangeAfterQuietFramesIsPlacedInTheFrameAfterIt) {
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes are made one after another on the same group and none is undone by the test, so
    // later rows also run with the sizes and the layout set by earlier ones.
    const std::vector<Change> changes = {
        {"the group resized",
         [this] {
             static_cast<engine::RectTransform*>(group->transform())->setSizeDelta({160, 260});
         }},
        {"a card made wider",
         [this] {
             cards[1]->rectTransform()->setSizeDelta({120, 186});
         }},
        {"a card scaled",
         [this] {
             cards[2]->transform()->setLocalScale({1, 1, 1});
         }},
        {"a card moved",
         [this] {
             cards[0]->transform()->setLocalPosition({7, 7, 0});
         }},
        {"the anchor moved",
         [this] {
             next->transform()->setLocalPosition({9, 9, 0});
         }},
        {"a new step",
         [this] {
             layout->SetLayout({30, 46}, {14, 22}, 2, next->transform());
         }},
        {"a card reused", [this] { cards[1]->Reuse(); }},
    };
    for (int id : {103, 203, 303}) Add(id);
    for (const Change& change : changes) {
        Frames(3);
        change.make();
        Frames(1);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(LiesAt(cards[i], i)) << change.what << ", card " << i;
        // The place is asked for after the change, so the row with a new step is measured against
        // the new layout.
        const engine::Vector2 after = layout->PlaceOf(3);
        EXPECT_EQ(next->transform()->localPosition(), engine::Vector3(after.x, after.y, 0)) << change.what;
    }
}

}  // namespace
