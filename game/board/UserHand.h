#pragma once
// A seat's hand: receives the dealt cards with a short flight, lays them out in a grid, sorts the face-up
// hand by card ID, shows and hides the hand between turns, and at the start of each of its turns gives
// every month in the hand a hint state with the odds of a kiss, a double and a ppeok.
#include <array>
#include <vector>

#include "core/events/EventEx.h"
#include "core/routines/SequenceHost.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/GridLayout.h"
#include "game/cards/Card.h"
#include "game/defines/Defines.h"

namespace Moonfield {

class CardDeck;
class CardOpenSpace;
class UserDeck;

class UserHand : public engine::Component {
public:
    // Seconds for showing, hiding and resizing the hand.
    static constexpr float HAND_MOVE_DURATION = 0.1f;

    // One month's hint: the state and the weights of the three odds.
    struct Hint {
        Card::GUIDE_STATE state;
        int kiss;
        int dbl;
        int shit;
    };
    // The hint of a month with `iHand` cards in hand, `iFloor` on its floor space, and whether either
    // captured pile already holds one of it.
    static Hint GetHint(int iHand, int iFloor, bool bCapturedByAnyone);
    // weight / t x g / t with t = g + o: the chance that the month turns up in the draw pile's next card
    // rather than the opponent's hand; 0 when the pile is empty.
    static float GetOdds(int iWeight, int iPileCount, int iEnemyHandCount);

    // Scene data.
    void SetLayout(Defines::Card::Size::TYPE eType, bool bOpen, engine::RectTransform* tranHand,
                   engine::GridLayout* gridCards, engine::RectTransform* tranTarget);
    void SetShowPositions(engine::Transform* tranDefault, engine::Vector2 offsetHide);

    int cardCount() const { return static_cast<int>(m_lstCards.size()); }
    // The hand in the order received.
    std::vector<Card*> cards() const;
    bool isShow() const { return m_bShow; }
    bool isOpen() const { return m_bOpen; }
    bool IsInHand(const Card* newCard) const;

    void RecieveCard(Card* newCard, float fDuration);
    void AddCard(Card* newCard);
    void ThrowCard(Card* newCard, engine::Transform* newTransform);
    void SortCards();
    void ClearCards();

    void ReadyHand(const std::vector<CardOpenSpace*>& lstSpaces, UserDeck* userDeck, UserDeck* enemyDeck,
                   CardDeck* cardDeck, const Zendra::EventEx::On<Card*>& onClick);
    void CheckCards(const std::vector<CardOpenSpace*>& lstOpenCards, UserDeck* enemyDeck, UserDeck* userDeck,
                    CardDeck* cardDeck, const Zendra::EventEx::On<Card*>& onClick);
    void OnShowCard(Card* newCard, const Zendra::EventEx::On<Card*>& onClick);
    void OnHideCard(Card* newCard);

    void ShowHand();
    void HideHand();
    virtual void RestoreCardSize(float fDuration);
    void SetCardSize(Defines::Card::Size::TYPE eType, float fDuration);
    engine::Routine CoCardSize(engine::Vector2 destSize, float fDuration);
    void MoveHand(engine::Transform* destTran, engine::Vector3 offset, float fDuration);

private:
    void TargetToLast();

    Defines::Card::Size::TYPE eType = Defines::Card::Size::TYPE::MEDIUM;
    bool m_bOpen = false;
    engine::Ref<engine::RectTransform> m_tranHand;
    engine::Ref<engine::GridLayout> m_gridCards;
    engine::Ref<engine::RectTransform> m_tranTarget;
    std::vector<engine::Ref<Card>> m_lstCards;
    engine::Vector2 m_offsetHide = engine::Vector2::zero();
    engine::Ref<engine::Transform> m_tranDefault;
    bool m_bShow = false;
    engine::Ref<Zendra::SequenceHost> m_coMove;
    engine::Ref<Zendra::SequenceHost> m_coScale;
    // The hints' filing of the hand, kept between checks: month n's cards at n - 1, the months in order.
    std::array<std::vector<Card*>, Defines::Card::Count::MAX_CARD_NUMBER> m_monthCards;
    std::vector<int> m_monthOrder;
};

}  // namespace Moonfield
