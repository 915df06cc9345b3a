#pragma once
// The computer's captured pile: the opponent's money, the board's computer hand and the player's pile.
#include "game/scoring/UserDeck.h"

namespace Moonfield {

class EnemyDeck : public UserDeck {
public:
    bool isPlayer() const override { return false; }
    Zendra::ObEncLong& money() const override;
    UserHand* hand() const override;
    UserDeck* enemyDeck() const override;
};

}  // namespace Moonfield
