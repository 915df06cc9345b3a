/*
 * Finds the computer seat's money through PlayManager, and its hand and opposing pile through the
 * current board, with null when there is no board.
 */
#include "game/scoring/EnemyDeck.h"

#include "game/board/PlayBoard.h"
#include "game/play/PlayManager.h"

namespace Moonfield {

Zendra::ObEncLong& EnemyDeck::money() const {
    return PlayManager::enemyMoney();
}

UserHand* EnemyDeck::hand() const {
    PlayBoard* board = PlayBoard::instance();
    return board ? board->enemyHand() : nullptr;
}

UserDeck* EnemyDeck::enemyDeck() const {
    PlayBoard* board = PlayBoard::instance();
    return board ? board->playerDeck() : nullptr;
}

}  // namespace Moonfield
