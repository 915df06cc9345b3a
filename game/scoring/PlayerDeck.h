#pragma once
// The human player's captured pile: the player's money, the board's player hand and the computer's pile.
#include "game/scoring/UserDeck.h"

namespace Moonfield {

class PlayerDeck : public UserDeck {
public:
    bool isPlayer() const override { return true; }
    Zendra::ObEncLong& money() const override;
    UserHand* hand() const override;
    UserDeck* enemyDeck() const override;
};

}  // namespace Moonfield
