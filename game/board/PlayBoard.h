#pragma once
// The board of a hand. For now: the shake question's event, the turn state that says whose hand may
// throw by touch, and the seats, round and floor spaces that the rules read. The deal and the turns build
// on it.
#include <memory>
#include <vector>

#include "core/behaviours/StaticBehaviour.h"
#include "core/events/EventEx.h"
#include "engine/Object.h"

namespace Moonfield {

class Card;
class CardOpenSpace;
class CombiInfo;
class UserDeck;
class UserHand;

class PlayBoard : public Zendra::StaticBehaviour<PlayBoard> {
public:
    // The shake question: raised with the touched card; the question's screen answers it.
    static inline Zendra::EventEx::Type<Card*> onChoiceShake;

    // The total-month hand (four of a month dealt) ends the hand; nothing yet while the board has no
    // turns.
    static void ReqChongtong(const std::shared_ptr<const CombiInfo>& combiInfo, bool bPlayerWin) {}

    // A turn waits for its throw by touch from `moverHand`, the hand of the seat whose turn it is; only a
    // seat that does not play by itself opens a wait. A new wait replaces the last one.
    void WaitForThrow(const std::vector<Card*>& moverHand);
    // The turn no longer takes a touch (it threw by other means, or the hand ended).
    void EndWaitForThrow();
    bool isWaitingForThrow() const { return m_bWaiting; }
    // The card may throw or shake now: a wait is open and the card is alive in the mover's hand.
    bool CanTouchCard(const Card* card) const;
    // Takes the wait's one touch for `card`: a token (above 0) when accepted, the wait then closed; 0 when
    // refused.
    int TakeTouch(const Card* card);
    // Reopens the wait of `token` when the touch led to nothing (no listener took it), unless a newer
    // wait has begun since.
    void GiveBackTouch(int token);

    // The seats: each one's hand and captured pile.
    void SetSeats(engine::Ref<UserHand> playerHand, engine::Ref<UserDeck> playerDeck,
                  engine::Ref<UserHand> enemyHand, engine::Ref<UserDeck> enemyDeck);
    UserHand* playerHand() const { return m_playerHand.get(); }
    UserHand* enemyHand() const { return m_enemyHand.get(); }
    UserDeck* playerDeck() const { return m_playerDeck.get(); }
    UserDeck* enemyDeck() const { return m_enemyDeck.get(); }
    // The round of the hand, from 1 at the first turn.
    int roundNo() const { return m_iRoundNo; }
    void SetRoundNo(int iRoundNo) { m_iRoundNo = iRoundNo; }
    bool isPlayerFirst() const { return m_bPlayerFirst; }
    void SetPlayerFirst(bool bPlayerFirst) { m_bPlayerFirst = bPlayerFirst; }
    // The floor spaces, in the board's order.
    std::vector<CardOpenSpace*> openSpaces() const;
    void SetOpenSpaces(const std::vector<CardOpenSpace*>& spaces);

private:
    std::vector<engine::Ref<Card>> m_lstMoverHand;
    bool m_bWaiting = false;
    int m_iWaitToken = 0;
    engine::Ref<UserHand> m_playerHand;
    engine::Ref<UserDeck> m_playerDeck;
    engine::Ref<UserHand> m_enemyHand;
    engine::Ref<UserDeck> m_enemyDeck;
    int m_iRoundNo = 0;
    bool m_bPlayerFirst = true;
    std::vector<engine::Ref<CardOpenSpace>> m_lstCardSpaces;
};

}  // namespace Moonfield
