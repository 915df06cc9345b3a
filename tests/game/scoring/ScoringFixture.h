#pragma once
// Both seats' captured piles built from the shipped rules and layout, on a headless engine with the card
// templates, and a board that names the piles; cards are captured straight into their groups.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/Entity.h"
#include "game/board/CardGroup.h"
#include "game/board/CardOpenSpace.h"
#include "game/board/PlayBoard.h"
#include "game/board/UserHand.h"
#include "game/scoring/Calculator.h"
#include "game/scoring/CombinationTable.h"
#include "game/scoring/EnemyDeck.h"
#include "game/scoring/PlayerDeck.h"
#include "game/scoring/UserDeck.h"
#include "game/scoring/UserDeckLayout.h"
#include "tests/game/cards/CardFixture.h"

namespace game_testing {

// One-point junk cards, in month order.
inline const std::vector<int> ONE_POINT_JUNK = {103, 104, 203, 204, 303, 304, 403, 404,  503,  504,  603,
                                                604, 703, 704, 803, 804, 903, 904, 1003, 1004, 1103, 1104};

class ScoringTest : public CardTest {
protected:
    ScoringTest() {
        ResetEvents();
        table = Moonfield::CombinationTable::Load();
        if (table) layout = Moonfield::UserDeckLayout::Load(*table);
    }
    ~ScoringTest() override { ResetEvents(); }

    static void ResetEvents() {
        Moonfield::Calculator::onChangedCombiInfos.DeleteAll();
        Moonfield::Calculator::onAddNewCombi.DeleteAll();
        Moonfield::CardGroup::onAddCard.DeleteAll();
        Moonfield::CardGroup::onDelCard.DeleteAll();
        Moonfield::UserDeck::onRecvCard.DeleteAll();
    }

    // Both piles and a board that names them; started.
    void BuildDecks() {
        ASSERT_TRUE(layout);
        decks = layout->Build(nullptr, nullptr);
        board = engine::Entity::Create("PlayBoard")->AddComponent<Moonfield::PlayBoard>();
        board->SetSeats(nullptr, decks.player, nullptr, decks.enemy);
        Frames(1);
    }
    Moonfield::UserDeck* player() const { return decks.player; }
    Moonfield::UserDeck* enemy() const { return decks.enemy; }

    // Captures the cards of `ids` into their groups of `deck`, at once.
    std::vector<Moonfield::Card*> Give(Moonfield::UserDeck* deck, std::initializer_list<int> ids) {
        return Give(deck, std::vector<int>(ids));
    }
    std::vector<Moonfield::Card*> Give(Moonfield::UserDeck* deck, const std::vector<int>& ids) {
        std::vector<Moonfield::Card*> given;
        for (int id : ids) {
            Moonfield::Card* card = MakeCard(id);
            EXPECT_NE(card, nullptr) << id;
            if (!card) continue;
            Moonfield::CardGroup* group = deck->GetGroup(card->type());
            EXPECT_NE(group, nullptr) << id;
            if (group) group->SetCard(card);
            given.push_back(card);
        }
        return given;
    }
    // The first `count` one-point junk cards from `from` on.
    static std::vector<int> Junk(int count, int from = 0) {
        return {ONE_POINT_JUNK.begin() + from, ONE_POINT_JUNK.begin() + from + count};
    }
    // A hand holding the cards of `ids`, face down, without a layout.
    Moonfield::UserHand* MakeHand(const std::vector<int>& ids) {
        auto* hand = engine::Entity::Create("Hand")->AddComponent<Moonfield::UserHand>();
        for (int id : ids) hand->AddCard(MakeCard(id));
        return hand;
    }
    Moonfield::CardOpenSpace* MakeSpace(const std::vector<int>& ids) {
        auto* space = engine::Entity::Create("Space")->AddComponent<Moonfield::CardOpenSpace>();
        for (int id : ids) space->SetCard(MakeCard(id));
        return space;
    }
    std::vector<Moonfield::Card*> Cards(std::initializer_list<int> ids) {
        std::vector<Moonfield::Card*> made;
        for (int id : ids) made.push_back(MakeCard(id));
        return made;
    }

    std::optional<Moonfield::CombinationTable> table;
    std::optional<Moonfield::UserDeckLayout> layout;
    Moonfield::UserDeckLayout::Decks decks;
    Moonfield::PlayBoard* board = nullptr;
};

}  // namespace game_testing
