#pragma once
// The first-round rule: four cards of one month at the start of the first round (in the player's hand,
// or on the floor for the seat that moves first) ask the board to offer the immediate win. Each seat's
// pile-level scorer holds its own rule: the player's checks hand and floor, the computer's the floor.
#include <optional>
#include <vector>

#include "core/events/EventEx.h"
#include "engine/Object.h"
#include "game/scoring/Combination.h"

namespace Moonfield {

class CardOpenSpace;
class PlayBoard;
class UserHand;

class CombiRound : public Combination {
public:
    CombiRound(std::string szName, int iScore) : Combination(std::move(szName)), m_iScore(iScore) {}

    bool BindCheck(std::string_view szCheck) override;

    void CheckChongtong(PlayBoard* board);
    void CheckChongtongEnemy(PlayBoard* board);
    // The first month of the hand (in hand order, bonus cards under their own number) to reach 4 cards.
    static std::optional<CardList> GetChongtong(const UserHand* userHand);
    // The cards of the first space holding more than 3 cards of its month.
    static std::optional<CardList> GetChongtong(const std::vector<CardOpenSpace*>* openSpaces);

    int score() const override { return m_iScore; }
    // A result with the cards found, else none.
    CombiInfoPtr Info() const override;
    // The last check's result; evaluating cards checks nothing.
    CombiInfoPtr GetCombiInfo(const CardList* listCards, UserDeck* enemyDeck) override { return Info(); }
    // Runs the bound check with the board; the result found, or none.
    CombiInfoPtr OnStartRound(PlayBoard* board);

private:
    void SetFound(const std::optional<CardList>& cards);

    int m_iScore;
    Zendra::EventEx::On<PlayBoard*> m_onStartRound;
    std::optional<std::vector<engine::Ref<Card>>> m_lstCards;
};

}  // namespace Moonfield
