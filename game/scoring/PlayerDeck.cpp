/*
 * Finds the human seat's money through PlayManager, and its hand and opposing pile through the
 * current board, with null when there is no board.
 */
#include "game/scoring/PlayerDeck.h"

#include "game/board/PlayBoard.h"
#include "game/play/PlayManager.h"

namespace Moonfield {

Zendra::ObEncLong& PlayerDeck::money() const {
    return PlayManager::playerMoney();
}

UserHand* PlayerDeck::hand() const {
    PlayBoard* board = PlayBoard::instance();
    return board ? board->playerHand() : nullptr;
}

UserDeck* PlayerDeck::enemyDeck() const {
    PlayBoard* board = PlayBoard::instance();
    return board ? board->enemyDeck() : nullptr;
}

}  // namespace Moonfield
