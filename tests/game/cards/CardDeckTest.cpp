/*
 * Checks how a pile is built, dealt from and reused. The Shuffled methods return an order of
 * templates, which is examined over many seeds, while Shuffle and ShufflePlayerAdvantage fill the
 * pile with cards. The number of bonus cards comes from a stored setting, and the total count and
 * the see-through flag are static, so they are shared by all piles. Cards given back go to a spare
 * list, and later shuffles take them from there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/math/Random.h"
#include "game/cards/CardDeck.h"
#include "tests/game/cards/CardFixture.h"

using Moonfield::Card;
using Moonfield::CardDeck;
using Moonfield::PlayManager;

namespace {

class CardDeckTest : public game_testing::CardTest {
protected:
    // MakeDeck reads the templates, which the base class constructor has loaded by the time this
    // initializer runs.
    CardDeckTest() : deck(MakeDeck()) {}

    // Indexes of the bonus cards in a shuffled order.
    static std::vector<int> BonusIndexes(const CardDeck::TemplateList& order) {
        // Empty entries are passed over, so the result holds positions in the full order and not a
        // count of the cards before them.
        std::vector<int> indexes;
        for (int i = 0; i < static_cast<int>(order.size()); ++i)
            if (order[i] && Card::IsBonusCard(order[i]->number())) indexes.push_back(i);
        return indexes;
    }
    // Counts how many of the indexes also occur in positions. With a single index it works as a
    // yes or no test.
    static int CountIn(const std::vector<int>& indexes, const std::vector<int>& positions) {
        return static_cast<int>(std::count_if(indexes.begin(), indexes.end(), [&](int i) {
            return std::find(positions.begin(), positions.end(), i) != positions.end();
        }));
    }
    // A multiset keeps repeats, so comparing two of them finds a card that is doubled as well as
    // one that is lost. Every entry must be set, since each is dereferenced.
    static std::multiset<int> Ids(const CardDeck::TemplateList& order) {
        std::multiset<int> ids;
        for (const auto& entry : order) ids.insert(entry->ID());
        return ids;
    }
    // What a full order must contain: all regular templates and the first bonusCount bonus ones.
    // The count must not be larger than the bonus list, or the range runs past its end.
    std::multiset<int> AllIds(int bonusCount) const {
        CardDeck::TemplateList all = templates->m_lstCardTemplates;
        all.insert(all.end(), templates->m_lstBonusCardTemplates.begin(),
                   templates->m_lstBonusCardTemplates.begin() + bonusCount);
        return Ids(all);
    }

    static constexpr int SEEDS = 400;
    CardDeck* deck;
};

TEST_F(CardDeckTest, PlainShuffleBuildsTheDeckWithTheStoredBonusCount) {
    deck->Shuffle();
    // 48 regular cards and the default three bonus cards.
    EXPECT_EQ(CardDeck::totalCardCount, 51);
    EXPECT_EQ(deck->remainCardCount(), 51);
    std::set<int> ids;
    for (Card* card : deck->cards()) {
        ids.insert(card->ID());
        EXPECT_EQ(card->transform()->parent(), deck->transform());
        // Every regular card carries a hint marker; bonus cards none.
        EXPECT_EQ(card->guide() != nullptr, !card->isBonusPee()) << card->ID();
    }
    // A set drops repeats, so 51 distinct ids mean that no card was built twice.
    EXPECT_EQ(ids.size(), 51u);

    PlayManager::bonesPeeCount.setValue(0);
    deck->Shuffle();
    EXPECT_EQ(CardDeck::totalCardCount, 48);
    EXPECT_TRUE(deck->bonusCardTemplates().empty());
    // A stored count above the number of bonus templates is cut to what exists: 7 gives 3, and the
    // next pile has 48 + 3 = 51 cards.
    PlayManager::bonesPeeCount.setValue(7);
    EXPECT_EQ(deck->bonusCardTemplates().size(), 3u);
    deck->ShufflePlayerAdvantage(true, 1);
    EXPECT_EQ(CardDeck::totalCardCount, 51);
}

TEST_F(CardDeckTest, ShufflesRepeatUnderTheRunsSeed) {
    // Sets the seed and then shuffles, so the returned order depends on the seed alone and not on
    // earlier draws.
    auto pileOrder = [&](std::uint32_t seed) {
        engine::Random::SetSeed(seed);
        deck->Shuffle();
        std::vector<int> ids;
        for (Card* card : deck->cards()) ids.push_back(card->ID());
        return ids;
    };
    EXPECT_EQ(pileOrder(1234), pileOrder(1234));
    EXPECT_NE(pileOrder(1234), pileOrder(99));
    // The seed is set again before the second call. Without that, the second shuffle would go on
    // from where the first left the generator.
    auto repeats = [](auto shuffle) {
        engine::Random::SetSeed(7);
        const CardDeck::TemplateList first = shuffle();
        engine::Random::SetSeed(7);
        return first == shuffle();
    };
    EXPECT_TRUE(repeats([&] { return deck->ShuffledPlayerAdvantage(true, 0.5f); }));
    EXPECT_TRUE(repeats([&] { return deck->ShuffledEnemyDisadvantage(false); }));
    EXPECT_TRUE(repeats([&] { return deck->ShuffledSequence({}); }));
}

TEST_F(CardDeckTest, PlainShuffleIsEvenOverPositions) {
    // Where one card lands, over many seeds: every position about equally often.
    const int runs = 51 * 60;
    // 3060 runs over 51 positions put the watched card about 60 times in each. The allowed 35
    // either way accepts 25 to 95, more than four standard deviations, so an even shuffle passes
    // while a favoured or starved position fails.
    std::vector<int> landed(51, 0);
    const int watched = templates->m_lstCardTemplates[17]->ID();
    for (int seed = 1; seed <= runs; ++seed) {
        engine::Random::SetSeed(seed);
        const CardDeck::TemplateList order = deck->ShuffledPlain();
        // Every run must be a reordering of the same 51 cards, or the position counts would mean
        // nothing.
        ASSERT_EQ(Ids(order), AllIds(3));
        for (int i = 0; i < 51; ++i)
            if (order[i]->ID() == watched) ++landed[i];
    }
    for (int i = 0; i < 51; ++i) EXPECT_NEAR(landed[i], 60, 35) << i;
}

TEST_F(CardDeckTest, AdvantageGivesTheMoverAtLeastItsGradesShare) {
    // Worked rows: grade 0.5 gives a = ceil(1.5) = 2, so at least 1 card when the player is first
    // and 2 when the computer is. Grade 2 would give 6, but a cannot pass the three bonus cards,
    // so the row expects the same 2 as grade 1.
    struct Case {
        bool playerFirst;
        float grade;
        int leastInHand;  // of the three bonus cards, in the first (player) or second (computer) mover's deal
    };
    // a = ceil(3 x grade); the player first gets at least ceil(a / 2), the rest on the floor; the
    // computer first deals the player at least a of them in the second mover's positions.
    for (const Case& c : std::vector<Case>{{true, 1, 2},
                                           {true, 0.5f, 1},
                                           {true, 0.2f, 1},
                                           {true, 2, 2},
                                           {false, 1, 3},
                                           {false, 0.5f, 2},
                                           {false, 0.2f, 1}}) {
        std::map<int, int> inHandCounts;
        for (int seed = 1; seed <= SEEDS; ++seed) {
            engine::Random::SetSeed(seed);
            const CardDeck::TemplateList order = deck->ShuffledPlayerAdvantage(c.playerFirst, c.grade);
            ASSERT_EQ(Ids(order), AllIds(3));
            const std::vector<int> bonus = BonusIndexes(order);
            // The player's own positions: the first mover's if the player starts, otherwise the
            // second mover's.
            const std::vector<int>& hand =
                c.playerFirst ? CardDeck::FIRST_MOVER_POSITIONS : CardDeck::SECOND_MOVER_POSITIONS;
            const int inHand = CountIn(bonus, hand);
            // Kept for the check after the seed loop, which shows that the share is a lower limit
            // and not a fixed number.
            ++inHandCounts[inHand];
            EXPECT_GE(inHand, c.leastInHand) << c.playerFirst << " " << c.grade << " seed " << seed;
            // From grade 1 up with the player first, a is all three cards, so whatever misses the
            // hand must lie on the floor and none goes deeper into the pile.
            if (c.playerFirst && c.grade >= 1)
                EXPECT_EQ(inHand + CountIn(bonus, CardDeck::FLOOR_POSITIONS), 3);
        }
        // Every count from the least up to all three occurs.
        for (int n = c.leastInHand; n <= 3; ++n) EXPECT_GT(inHandCounts[n], 0) << c.grade << " " << n;
    }
}

TEST_F(CardDeckTest, AdvantageAtNoGradeIsUniformOverThePlayersShare) {
    // Zero and a negative grade must behave alike, with no least share.
    for (float grade : {0.0f, -1.0f}) {
        std::map<int, int> counts;
        const int runs = 2000;
        for (int seed = 1; seed <= runs; ++seed) {
            engine::Random::SetSeed(seed);
            const std::vector<int> bonus = BonusIndexes(deck->ShuffledPlayerAdvantage(true, grade));
            ASSERT_EQ(bonus.size(), 3u);
            ++counts[CountIn(bonus, CardDeck::FIRST_MOVER_POSITIONS)];
            // What the player's hand did not take lies on the floor or below the deal.
            for (int index : bonus)
                EXPECT_TRUE(CountIn({index}, CardDeck::FIRST_MOVER_POSITIONS) ||
                            CountIn({index}, CardDeck::FLOOR_POSITIONS) ||
                            index >= CardDeck::REST_START_INDEX);
        }
        // Each count from 0 to 3 is equally likely: 2000 / 4 = 500 runs, give or take 75. Placing
        // each card on its own would favour some counts and fail here.
        for (int n = 0; n <= 3; ++n) EXPECT_NEAR(counts[n], runs / 4, runs / 4 * 0.15) << grade << " " << n;
    }
}

TEST_F(CardDeckTest, DisadvantageKeepsBonusCardsFromTheComputersHand) {
    for (int seed = 1; seed <= SEEDS; ++seed) {
        engine::Random::SetSeed(seed);
        for (bool playerFirst : {true, false}) {
            const CardDeck::TemplateList order = deck->ShuffledEnemyDisadvantage(playerFirst);
            ASSERT_EQ(Ids(order), AllIds(3));
            // The computer's positions, so the opposite choice from the player's hand in the
            // advantage test.
            const std::vector<int>& enemy =
                playerFirst ? CardDeck::SECOND_MOVER_POSITIONS : CardDeck::FIRST_MOVER_POSITIONS;
            EXPECT_EQ(CountIn(BonusIndexes(order), enemy), 0) << seed;
        }
    }
}

TEST_F(CardDeckTest, PresetSequencePlacesItsCardsAndMovesRepeatsAway) {
    PlayManager::bonesPeeCount.setValue(0);  // the preset uses every bonus card all the same
    const auto& regular = templates->m_lstCardTemplates;
    const auto& bonus = templates->m_lstBonusCardTemplates;
    // A null entry leaves that slot free, and the named cards take the index they stand at: 0, 2
    // and 4.
    const CardDeck::TemplateList sequence = {regular[5], nullptr, bonus[0], nullptr, regular[40]};
    for (int seed = 1; seed <= 50; ++seed) {
        engine::Random::SetSeed(seed);
        const CardDeck::TemplateList order = deck->ShuffledSequence(sequence);
        // 48 regular cards and all three bonus cards, although the stored count is 0.
        ASSERT_EQ(order.size(), 51u);
        EXPECT_EQ(order[0]->ID(), regular[5]->ID());
        EXPECT_EQ(order[2]->ID(), bonus[0]->ID());
        EXPECT_EQ(order[4]->ID(), regular[40]->ID());
        // A named card that a shuffle left in an empty slot has gone to the end.
        for (int i : {1, 3})
            for (const auto& named : sequence)
                if (named) EXPECT_NE(order[i]->ID(), named->ID()) << seed;
    }
    deck->Shuffle(sequence);
    // Index 0 of an order is the top of the pile, so the first card of the sequence is the next
    // one drawn.
    EXPECT_EQ(deck->PeekCard()->ID(), regular[5]->ID());
    EXPECT_EQ(CardDeck::totalCardCount, 51);
}

TEST_F(CardDeckTest, ShortDeckPlacesBonusCardsWithoutLeavingTheList) {
    // Fewer regular templates than the deal's positions: the placement keeps to the list.
    Moonfield::CardTemplates few = *templates;
    // Works on a copy, so the fixture's own templates stay whole. The list has ten cards and an
    // empty entry at the end.
    few.m_lstCardTemplates.resize(10);
    few.m_lstCardTemplates.push_back(nullptr);
    deck->SetTemplates(few);
    for (int seed = 1; seed <= 50; ++seed) {
        engine::Random::SetSeed(seed);
        for (bool playerFirst : {true, false}) {
            // 10 regular and 3 bonus cards. The empty entry is dropped, or the size would be 14.
            EXPECT_EQ(deck->ShuffledPlayerAdvantage(playerFirst, 1).size(), 13u);
            EXPECT_EQ(deck->ShuffledEnemyDisadvantage(playerFirst).size(), 13u);
        }
    }
    deck->ShufflePlayerAdvantage(true, 1);
    EXPECT_EQ(CardDeck::totalCardCount, 13);
}

TEST_F(CardDeckTest, DrawingPeekingAndSeeThrough) {
    deck->Shuffle();
    // Peeking leaves the card in the pile, so the pop below must return the same one.
    Card* top = deck->PeekCard();
    deck->SeeThrough(true);
    EXPECT_TRUE(CardDeck::isSeeThroughDeckCard.value());
    EXPECT_TRUE(top->isSeeThrough());
    // Drawing the revealed card ends the see-through state. The static flag has to fall with it,
    // or the next top card would count as revealed.
    EXPECT_EQ(deck->PopCard(), top);
    EXPECT_FALSE(CardDeck::isSeeThroughDeckCard.value());
    EXPECT_EQ(deck->remainCardCount(), 50);

    // A card taken from the middle leaves the cards above it in order.
    const std::vector<Card*> before = deck->cards();
    Card* third = deck->PopCard(before[2]);
    EXPECT_EQ(third, before[2]);
    std::vector<Card*> expected = before;
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(deck->cards(), expected);
    // The card has already left the pile, so asking for it again gives null and changes nothing.
    EXPECT_EQ(deck->PopCard(third), nullptr);
    EXPECT_EQ(deck->cards(), expected);

    // PopCard with a list draws the topmost card that is not in it. With the top two excluded,
    // that is the third.
    const std::vector<Card*> exceptions = {expected[0], expected[1]};
    deck->SeeThrough(true);
    EXPECT_EQ(deck->PopCard(&exceptions), expected[2]);
    EXPECT_TRUE(CardDeck::isSeeThroughDeckCard.value());  // the revealed top card is still there
    // Taking the revealed top card by pointer must clear the flag too, just as a plain draw does.
    EXPECT_EQ(deck->PopCard(expected[0]), expected[0]);
    EXPECT_FALSE(CardDeck::isSeeThroughDeckCard.value());
    expected.erase(expected.begin());
    const std::vector<Card*> none;
    // An empty list excludes nothing, so this is a plain draw from the top.
    EXPECT_EQ(deck->PopCard(&none), expected[0]);
    expected.erase(expected.begin());

    Moonfield::CardBomb* bomb = deck->CreateBombCard();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->number(), Moonfield::Defines::Card::Number::BOMB);
    // A bomb card is made outside the pile and does not hang under the deck.
    EXPECT_EQ(bomb->transform()->parent(), nullptr);

    deck->SeeThrough(true);
    // The expected list still has the card drawn past the exceptions at its front. Index 3 is a
    // card that is really in the pile, which the check needs.
    engine::Ref<Card> held(expected[3]);
    // Clearing also resets the shared count and the see-through flag, and drawing or peeking
    // afterwards gives null.
    deck->ClearCards();
    EXPECT_EQ(deck->PopCard(), nullptr);
    EXPECT_EQ(deck->PeekCard(), nullptr);
    EXPECT_EQ(CardDeck::totalCardCount, 0);
    EXPECT_FALSE(CardDeck::isSeeThroughDeckCard.value());
    Frames(1);
    EXPECT_FALSE(held);
}

TEST_F(CardDeckTest, CardsGivenBackAreDealtAgainAsNewCardsInTheirFirstState) {
    PlayManager::bonesPeeCount.setValue(3);
    deck->Shuffle();
    Frames(1);
    const std::vector<Card*> first = deck->cards();
    const int entities = engine.entityCount();
    // Handles are kept beside the raw pointers because the two behave differently: the Card object
    // lives on and is used again, while a handle must stop resolving once its card is given back.
    std::vector<engine::Ref<Card>> handles(first.begin(), first.end());

    // One card leaves the pile and is played with: opened, its kind changed, hinted, revealed, re-parented.
    Card* played = deck->PopCard();
    // This entity is the one extra in the count taken after the second shuffle.
    engine::Entity* elsewhere = engine::Entity::Create("Hand");
    played->transform()->SetParent(elsewhere->transform());
    played->setIsOpened(true);
    played->SetType(Card::TYPE::PEE_DOUBLE);
    played->SetGuideState(Card::GUIDE_STATE::AVAILABLE);
    played->SeeThrough(true);
    // Hands the card back to its pile. The object stays alive, so the raw pointer can still be
    // read below.
    played->Discard();
    EXPECT_FALSE(handles.front()) << "a card given back is a new card to every handle";
    EXPECT_EQ(played->transform()->parent(), deck->transform());
    EXPECT_EQ(deck->spareCardCount(), 1);

    deck->Shuffle();
    Frames(1);
    std::vector<Card*> second = deck->cards();
    EXPECT_EQ(engine.entityCount(), entities + 1) << "no card is built again (the one more is the hand)";
    // The same 51 objects make up the new pile, compared as sets because their order has changed.
    EXPECT_EQ(std::set<Card*>(second.begin(), second.end()), std::set<Card*>(first.begin(), first.end()));
    for (const engine::Ref<Card>& handle : handles) EXPECT_FALSE(handle);
    EXPECT_EQ(deck->spareCardCount(), 0);
    EXPECT_FALSE(played->isOpened());
    // SetType changed the kind and the id with it, so a reused card must get its template's
    // identity back.
    EXPECT_EQ(played->ID(), played->templateID());
    EXPECT_EQ(played->guideState(), Card::GUIDE_STATE::NONE);
    EXPECT_FALSE(played->isSeeThrough());
    EXPECT_TRUE(played->entity()->activeSelf());
    EXPECT_EQ(played->transform()->parent(), deck->transform());

    // A card destroyed from outside is built anew; cards the next pile does not use wait out of sight.
    // A regular card: the bonus cards are the ones the next pile leaves out.
    Card* regular = *std::find_if(second.begin(), second.end(),
                                  [](Card* card) { return !Card::IsBonusCard(card->number()); });
    engine::Ref<Card> gone(regular);
    // Destroyed behind the deck's back, with the card still listed in the pile. The next shuffle
    // must notice and build a new one.
    engine.DestroyImmediate(regular->entity());
    PlayManager::bonesPeeCount.setValue(1);
    deck->Shuffle();
    Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(deck->remainCardCount(), 49);
    // 50 cards are left and one is built anew, which makes 51. The pile uses 48 + 1 = 49 of them,
    // so two are spare.
    EXPECT_EQ(deck->spareCardCount(), 2);
    // Spare cards stay children of the deck and are only switched off, so they are counted by
    // walking its children.
    int hidden = 0;
    for (engine::Transform* child : deck->transform()->children())
        if (child->GetComponent<Card>() && !child->entity()->activeSelf()) ++hidden;
    EXPECT_EQ(hidden, 2);
    // Brings the two spare cards back into play, so each must be switched on again.
    PlayManager::bonesPeeCount.setValue(3);
    deck->Shuffle();
    EXPECT_EQ(deck->remainCardCount(), 51);
    for (Card* card : deck->cards()) EXPECT_TRUE(card->entity()->activeSelf()) << card->ID();
}

TEST_F(CardDeckTest, ACardOfNoPileIsDestroyedWhenGivenBack) {
    deck->Shuffle();
    Moonfield::CardBomb* bomb = deck->CreateBombCard();
    ASSERT_NE(bomb, nullptr);
    engine::Ref<Moonfield::CardBomb> held(bomb);
    // TakeBack refuses a card that does not belong to the pile, and Discard then destroys it. It
    // never reaches the spare list.
    EXPECT_FALSE(deck->TakeBack(bomb));
    bomb->Discard();
    EXPECT_TRUE(held);  // at the end of the frame, as any destruction
    Frames(1);
    EXPECT_FALSE(held);
    EXPECT_EQ(deck->spareCardCount(), 0);
}

}  // namespace
