/*
 * Checks a group of captured cards on a bare scene: which kinds it accepts, how it takes in and
 * releases cards, and what it announces. The fixture builds one junk group with an anchor for the
 * next card and listens to the add and remove events. Each event is stored with a copy of the
 * group's cards at that moment, so the tests can tell whether the group had already changed when
 * it was raised.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/board/CardGroup.h"
#include "tests/game/cards/CardFixture.h"

using Moonfield::Card;
using Moonfield::CardGroup;
using TYPE = Moonfield::ICard::TYPE;

namespace {

class CardGroupTest : public game_testing::CardTest {
protected:
    CardGroupTest() {
        group = engine::Entity::Create("Junk")->AddComponent<CardGroup>();
        group->setCardTypes({TYPE::PEE_A, TYPE::PEE_B, TYPE::PEE_DOUBLE});
        anchor = engine::Entity::Create("Next", group->entity());
        // Moved away from the group's own origin, so a card that lands on the anchor can be told
        // from one that merely went to its parent.
        anchor->transform()->setLocalPosition({30, 0, 0});
        group->setNextCardAnchor(anchor->transform());
        // These events are static and report any group, so the listener reads the cards from the
        // group it is given.
        CardGroup::onAddCard.Add([this](CardGroup* g, Card* c) { events.push_back({true, c, g->cards()}); });
        CardGroup::onDelCard.Add([this](CardGroup* g, Card* c) { events.push_back({false, c, g->cards()}); });
    }
    // The listeners capture this fixture and would outlive it on the static events.
    ~CardGroupTest() override {
        CardGroup::onAddCard.DeleteAll();
        CardGroup::onDelCard.DeleteAll();
    }
    struct Event {
        bool added;
        Card* card;
        std::vector<Card*> seen;  // the group's cards as the listener read them
    };
    CardGroup* group;
    engine::Entity* anchor;
    std::vector<Event> events;
};

TEST_F(CardGroupTest, KindsAcceptedAndTheFirstKind) {
    EXPECT_TRUE(group->IsGroupType(TYPE::PEE_B));
    EXPECT_FALSE(group->IsGroupType(TYPE::GWANG));
    EXPECT_EQ(group->cardType(), TYPE::PEE_A);
    // A group given no kinds still names PEE_A as its first kind but accepts nothing, so
    // cardType() alone does not tell what a group takes.
    auto* none = engine::Entity::Create("None")->AddComponent<CardGroup>();
    EXPECT_EQ(none->cardType(), TYPE::PEE_A);
    EXPECT_FALSE(none->IsGroupType(TYPE::PEE_A));
    none->setCardTypes({TYPE::GWANG});
    EXPECT_EQ(none->cardType(), TYPE::GWANG);
}

TEST_F(CardGroupTest, EventsSeeTheGroupAfterTheChange) {
    Card* a = MakeCard(103);
    Card* b = MakeCard(104);
    // An odd scale, to show that joining the group sets it back to one.
    a->transform()->setLocalScale({2, 2, 2});
    group->SetCard(a);
    group->SetCard(b);
    // Null is ignored: the count stays at two and no third event comes.
    group->SetCard(nullptr);
    EXPECT_EQ(group->cardCount(), 2);
    EXPECT_EQ(group->GetCardNoCount(1), 2);
    EXPECT_EQ(a->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(a->transform()->parent(), group->transform());
    // The anchor stays the last child behind the added cards.
    EXPECT_EQ(anchor->transform()->GetSiblingIndex(), group->transform()->childCount() - 1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].seen, (std::vector<Card*>{a, b}));

    engine::Entity* elsewhere = engine::Entity::Create("Elsewhere");
    // The card moves to the given parent, and the event already sees the group without it.
    group->UnsetCard(a, elsewhere->transform());
    EXPECT_EQ(a->transform()->parent(), elsewhere->transform());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_FALSE(events[2].added);
    EXPECT_EQ(events[2].seen, std::vector<Card*>{b});

    // A card that is not in the group is announced all the same.
    group->UnsetCard(a, nullptr);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(events[3].card, a);

    // ClearCards raises no event, so listeners hear nothing of these cards leaving. The group is
    // empty at once, but the cards themselves are gone only after a frame, which the Ref shows by
    // turning false.
    engine::Ref<Card> held(b);
    group->ClearCards();
    EXPECT_TRUE(group->isEmpty());
    EXPECT_EQ(events.size(), 4u);
    Frames(1);
    EXPECT_FALSE(held);
}

TEST_F(CardGroupTest, ArrivingCardFliesToTheAnchor) {
    Card* card = MakeCard(1105);
    // Tilted, so the check at the end proves that the flight straightens the card.
    card->transform()->setLocalEulerAngles({0, 0, 20});
    engine::Routine arrival = group->CoSetCard(card, 0.06f);
    // Steps the 0.06 second flight by hand in ticks of 0.02. No event may come while the card is
    // still on its way; the single one belongs to its arrival.
    while (arrival.MoveNext()) {
        EXPECT_TRUE(events.empty());
        engine.Tick(0.02);
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(group->cards(), std::vector<Card*>{card});
    EXPECT_EQ(card->transform()->position(), anchor->transform()->position());
    EXPECT_NEAR(card->transform()->localEulerAngles().z, 0, 1e-3);
}

}  // namespace
