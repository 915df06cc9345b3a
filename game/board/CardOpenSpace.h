#pragma once
// One floor space: the open cards of one month as a slightly offset stack, and the ppeok counter, the
// junk points that the next taker of the space claims, with the captured pile that made the last ppeok.
// Temporary spaces hold cards only during the deal, which then merges them into regular ones.
#include <vector>

#include "core/behaviours/CachedBehaviour.h"
#include "core/events/EventEx.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/cards/Card.h"
#include "game/defines/Defines.h"

namespace Moonfield {

// The captured pile of a seat; the spaces only compare piles, so its declaration is enough here.
class UserDeck;

class CardOpenSpace : public Zendra::CachedBehaviour {
public:
    // Degrees: the tilt of a drawn card held over the space, and the range of the tilt of a card landing
    // on cards.
    static constexpr float READY_SET_ROTATION_X = -5.0f;
    static constexpr float MIN_SET_ROTATION = -6.0f;
    static constexpr float MAX_SET_ROTATION = 6.0f;

    // Scene data.
    void setDefaultSize(Defines::Card::Size::TYPE eType) { m_eDefaultSIze = eType; }
    void setStackOffset(engine::Vector2 offset) { m_posStackOffset = offset; }
    void setThrowSize(Defines::Card::Size::TYPE eType) { m_eThrowSize = eType; }
    void setThrowTransform(engine::Transform* tranThrow) { m_tranThrow = tranThrow; }
    void setTemporarySpace(bool bTemporary) { m_bTemporarySpace = bTemporary; }

    static engine::Vector3 randomSetRotation();
    std::vector<Card*> cards() const;
    Card* card() const;
    bool isEmpty() const { return card() == nullptr; }
    int cardNo() const;
    // The cards that are not bonus cards.
    int cardNoCount() const;
    // The cards held, bonus cards included.
    int cardCount() const;
    int shitCount() const { return m_iShitCount; }
    bool isShit() const { return m_iShitCount > 0; }
    bool isTemporarySpace() const { return m_bTemporarySpace; }
    engine::Vector3 throwOffset() const { return m_offsetThrow; }

    void SetCard(Card* card);
    void UnsetCard(Card* card, engine::Transform* newParent);
    void ClearCards(bool bDestroy);
    void ClearShit();
    // One more junk point for the next taker; `deck`, when given, becomes the recorded maker.
    void SetShit(const engine::Ref<UserDeck>& deck);
    // The counter, plus 1 for the recorded maker.
    int GetShitScore(const engine::Ref<UserDeck>& deck) const;
    bool IsSelfShit(const engine::Ref<UserDeck>& deck) const;
    engine::Vector3 GetOffset(int iStackCount) const;
    engine::Vector3 GetOffset() const { return GetOffset(cardCount()); }
    void PlayHitSound();

    engine::Routine CoSetCard(Card* card, float fDuration, bool bRandomRotate,
                              Zendra::EventEx::On<> onFinished = {});
    engine::Routine CoThrowCard(Card* card, float fCheckDuration, Zendra::EventEx::On<> onFinished,
                                float fOpenSpeed);
    engine::Routine CoMoveSpace(CardOpenSpace* fromSpace, float fMoveDuration);

protected:
    void Start() override;

private:
    // The drawn card's flight to the held point, its tilt once face up, and the check pause.
    static engine::Routine CoHoldOver(CardOpenSpace* space, Card* card, float fCheckDuration);

    Defines::Card::Size::TYPE m_eDefaultSIze = Defines::Card::Size::TYPE::MEDIUM;
    engine::Vector2 m_posStackOffset{1, 1};
    Defines::Card::Size::TYPE m_eThrowSize = Defines::Card::Size::TYPE::X_LARGE;
    engine::Ref<engine::Transform> m_tranThrow;
    bool m_bTemporarySpace = false;
    engine::Vector3 m_offsetThrow = engine::Vector3::zero();
    std::vector<engine::Ref<Card>> m_lstCards;
    int m_iShitCount = 0;
    engine::Ref<UserDeck> m_deckShit;
};

}  // namespace Moonfield
