/*
 * Checks the identity rules of a card and the helpers that search, group and choose from card
 * lists. The cards are built by hand from a number, a kind and a junk value, so each case shows
 * all that its result depends on. Lookups compare ids and not objects, and they accept missing
 * lists and empty entries. The last test covers the choice of junk cards that pay a debt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/CardExtension.h"
#include "tests/game/cards/CardFixture.h"

using Moonfield::Card;
using Moonfield::CardExtension;
using TYPE = Moonfield::ICard::TYPE;

namespace {

class CardExtensionTest : public game_testing::CardTest {
protected:
    // A bare card with the given identity and junk value (no template: the rules need none).
    Card* Bare(int number, TYPE type, int peeScore = 0) {
        auto* card = engine::Entity::Create("Card")->AddComponent<Card>();
        card->SetCardData(number, type, peeScore);
        return card;
    }
};

TEST_F(CardExtensionTest, IdentityAndBonusAndDoubleUse) {
    // The id is number x 100 plus a part for the kind: 11 x 100 + 5 = 1105 and 15 x 100 + 3 =
    // 1503.
    EXPECT_EQ(Bare(11, TYPE::PEE_DOUBLE)->ID(), 1105);
    EXPECT_EQ(Bare(15, TYPE::PEE_A)->ID(), 1503);
    EXPECT_EQ(Bare(3, TYPE::DDEE)->ID(), 302);
    // Every number outside 1 to 12 counts as bonus, including 0 and negative ones.
    for (int number : {0, 13, -1, 15, 20}) EXPECT_TRUE(Card::IsBonusCard(number)) << number;
    for (int number : {1, 12}) EXPECT_FALSE(Card::IsBonusCard(number)) << number;

    // The junk value of 2 is what makes this animal card selectable; the one of month 8 below has
    // 0 and is not.
    Card* doubleUse = Bare(9, TYPE::MUNG, 2);
    EXPECT_TRUE(Card::IsTypeSelectable(doubleUse));
    EXPECT_FALSE(Card::IsTypeSelectable(nullptr));
    EXPECT_FALSE(Card::IsTypeSelectable(Bare(8, TYPE::MUNG)));
    // CheckGroup reports that a choice is needed and opens it, and SetType closes it. The junk
    // value survives the change, but the card cannot be chosen a second time.
    EXPECT_TRUE(doubleUse->CheckGroup());
    EXPECT_TRUE(doubleUse->isTypeSelecting());
    doubleUse->SetType(TYPE::PEE_DOUBLE);
    EXPECT_FALSE(doubleUse->isTypeSelecting());
    EXPECT_TRUE(doubleUse->isPee());
    EXPECT_EQ(doubleUse->peeScore(), 2);
    EXPECT_FALSE(Card::IsTypeSelectable(doubleUse));
    EXPECT_FALSE(doubleUse->CheckGroup());
}

TEST_F(CardExtensionTest, LookupsCompareIdsAndSkipEmptyEntries) {
    Card* bright = Bare(1, TYPE::GWANG);
    Card* ribbon = Bare(1, TYPE::DDEE);
    Card* animal = Bare(2, TYPE::MUNG);
    Card* twin = Bare(1, TYPE::GWANG);  // another object with the same identity
    std::vector<Card*> cards{bright, nullptr, animal, ribbon};

    // The lookup returns the object in the list, not the one passed in.
    EXPECT_EQ(CardExtension::GetCard(&cards, twin), bright);
    EXPECT_TRUE(CardExtension::IsCardContains(&cards, twin));
    // The casts give the null a type, without which the compiler could not pick the template or
    // overload.
    EXPECT_EQ(CardExtension::GetCard(&cards, static_cast<Moonfield::ICard*>(nullptr)), nullptr);
    EXPECT_EQ(CardExtension::GetCard(static_cast<std::vector<Card*>*>(nullptr), twin), nullptr);
    EXPECT_EQ(CardExtension::GetCardNoCount(&cards, 1), 2);
    EXPECT_EQ(CardExtension::GetCardNoCount(static_cast<std::vector<Card*>*>(nullptr), 1), 0);
    EXPECT_EQ(*CardExtension::GetCardNoList(&cards, 1), (std::vector<Card*>{bright, ribbon}));
    // A missing list gives a null result here and not an empty one, so callers must check before
    // they dereference it.
    EXPECT_EQ(CardExtension::GetCardNoList(static_cast<std::vector<Card*>*>(nullptr), 1), nullptr);

    // GetCards passes empty entries to the predicate as well, so each predicate must test for null
    // itself.
    int nullsSeen = 0;
    auto pees = CardExtension::GetCards(&cards, [&](Card* c) {
        nullsSeen += c == nullptr;
        return c && c->number() == 2;
    });
    EXPECT_EQ(*pees, std::vector<Card*>{animal});
    EXPECT_EQ(nullsSeen, 1);

    std::vector<Card*> filed;
    auto months = CardExtension::ArrangeCardNumber(&cards, [&](Card* c) { filed.push_back(c); });
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0].first, 1);
    EXPECT_EQ(months[0].second, (std::vector<Card*>{bright, ribbon}));
    EXPECT_EQ(months[1].first, 2);
    // The callback runs in list order across the months and skips the empty entry.
    EXPECT_EQ(filed, (std::vector<Card*>{bright, animal, ribbon}));
    EXPECT_TRUE(CardExtension::ArrangeCardNumber(static_cast<std::vector<Card*>*>(nullptr)).empty());

    // The same lookups over handles.
    std::vector<engine::Ref<Card>> handles{bright, animal};
    // The ribbon shares month 1 with the bright card, but its id differs, so there is no match.
    EXPECT_EQ(CardExtension::GetCard(&handles, ribbon), nullptr);
    EXPECT_EQ(CardExtension::GetCardNoCount(&handles, 2), 1);
}

TEST_F(CardExtensionTest, JunkDebtChoosesCardsFromTheLatest) {
    struct Case {
        std::string name;
        std::vector<int> values;  // captured first to last
        int debt;
        std::vector<int> paidBy;  // indexes into values, in the order chosen
    };
    // An exact card wins, latest first. Otherwise the latest smaller card goes first, then the
    // latest ones left until the debt is met. For {1, 1, 1, 3} and debt 2, index 2 pays 1, then
    // index 3 pays the rest with 3, although a 1 would have been enough.
    const std::vector<Case> cases = {
        {"exact value alone, latest first", {2, 1, 1}, 1, {2}},
        {"exact value found further back", {2, 1, 1}, 2, {0}},
        {"only a double junk overpays", {2}, 1, {0}},
        {"two smaller cards", {1, 1}, 2, {1, 0}},
        {"smaller card then the rest", {1, 2}, 3, {1, 0}},
        {"then the latest left, even when it overpays", {1, 1, 1, 3}, 2, {2, 3}},
        {"cards run out: paid in part", {1}, 3, {0}},
        {"no junk", {}, 2, {}},
        {"no debt", {1, 2}, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<Card*> pile;
        // All these cards have the same id, so only comparing pointers shows which one was chosen.
        for (int value : c.values) pile.push_back(Bare(1, TYPE::PEE_A, value));
        std::vector<Card*> expected;
        for (int index : c.paidBy) expected.push_back(pile[index]);
        EXPECT_EQ(CardExtension::GetPeeCard(&pile, c.debt), expected) << c.name;
    }
    EXPECT_TRUE(CardExtension::GetPeeCard(static_cast<std::vector<Card*>*>(nullptr), 1).empty());
}

}  // namespace
