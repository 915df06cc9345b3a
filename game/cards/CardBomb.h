#pragma once
// The placeholder dealt into a hand for each further card of a month that a bomb spent: a touch throws it
// as the turn's card.
#include "game/cards/Card.h"

namespace Moonfield {

class CardBomb : public Card {
public:
    void OnClickCard() override;
};

}  // namespace Moonfield
