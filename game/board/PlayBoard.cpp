#include "game/board/PlayBoard.h"

#include <algorithm>

#include "game/board/CardOpenSpace.h"
#include "game/cards/Card.h"

namespace Moonfield {

void PlayBoard::WaitForThrow(const std::vector<Card*>& moverHand) {
    m_lstMoverHand.assign(moverHand.begin(), moverHand.end());
    m_bWaiting = true;
    ++m_iWaitToken;
}

void PlayBoard::EndWaitForThrow() {
    m_bWaiting = false;
    m_lstMoverHand.clear();
}

bool PlayBoard::CanTouchCard(const Card* card) const {
    if (!m_bWaiting || card == nullptr) return false;
    return std::any_of(m_lstMoverHand.begin(), m_lstMoverHand.end(),
                       [card](const engine::Ref<Card>& held) { return held.get() == card; });
}

int PlayBoard::TakeTouch(const Card* card) {
    if (!CanTouchCard(card)) return 0;
    m_bWaiting = false;
    return m_iWaitToken;
}

void PlayBoard::GiveBackTouch(int token) {
    if (token > 0 && token == m_iWaitToken && !m_lstMoverHand.empty()) m_bWaiting = true;
}

void PlayBoard::SetSeats(engine::Ref<UserHand> playerHand, engine::Ref<UserDeck> playerDeck,
                         engine::Ref<UserHand> enemyHand, engine::Ref<UserDeck> enemyDeck) {
    m_playerHand = std::move(playerHand);
    m_playerDeck = std::move(playerDeck);
    m_enemyHand = std::move(enemyHand);
    m_enemyDeck = std::move(enemyDeck);
}

std::vector<CardOpenSpace*> PlayBoard::openSpaces() const {
    std::vector<CardOpenSpace*> result;
    for (const engine::Ref<CardOpenSpace>& space : m_lstCardSpaces)
        if (space) result.push_back(space.get());
    return result;
}

void PlayBoard::SetOpenSpaces(const std::vector<CardOpenSpace*>& spaces) {
    m_lstCardSpaces.assign(spaces.begin(), spaces.end());
}

}  // namespace Moonfield
