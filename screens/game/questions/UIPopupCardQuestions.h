#pragma once
// The card questions of a hand, each showing cards in slots: shake the clicked card's month or not, the
// timed notice of a shake that then throws the card, which of two floor cards to take, the double-use
// card as an animal or as double junk, and four of a month at the deal (stop or go on).
#include <memory>
#include <vector>

#include "core/events/EventEx.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "game/cards/Card.h"
#include "game/cards/CardSelection.h"
#include "screens/game/popups/UIPopupBase.h"

namespace Moonfield {

class CombiInfo;
class UserHand;

// Fills the slots with the hand's cards of `card`'s month, in hand order, without click actions; the
// slots beyond keep what they showed.
void FillMonth(std::vector<CardSelection>& slots, const UserHand* hand, const Card* card);

class UIPopupShakeAsk : public UIPopupBase {
public:
    std::vector<CardSelection> m_cards;
    engine::Ref<Card> m_cardShake;

    void OnChoiceShake(Card* card);
    void OnClickYes();
    void OnClickNo();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_bStarted = false;
};

class UIPopupShakeAlert : public UIPopupBase {
public:
    std::vector<CardSelection> m_cards;
    engine::Ref<Card> m_cardShake;
    float m_fDuration = 1.0f;

    void OnAlertShake(UserHand* hand, Card* card);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_bStarted = false;
};

class UIPopupCardChoice : public UIPopupBase {
public:
    std::vector<CardSelection> m_cards;

    void OnAskCardChoice(std::vector<Card*> listCards);
    void Initialize(const std::vector<Card*>& listCards, const Zendra::EventEx::On<Card*>& onSelect);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_bStarted = false;
};

class UIPopupCardTypeChoice : public UIPopupBase {
public:
    CardSelection m_card;
    engine::Ref<Card> m_cardType;

    void OnChoiceCardType(Card* newCard);
    void OnClickMung() { ChoiceCardType(Card::TYPE::MUNG); }
    void OnClickPee() { ChoiceCardType(Card::TYPE::PEE_DOUBLE); }
    void ChoiceCardType(Card::TYPE newType);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_bStarted = false;
};

class UIPopupChongtong : public UIPopupBase {
public:
    std::vector<CardSelection> m_cards;
    engine::Ref<engine::Entity> m_objWin;
    engine::Ref<engine::Entity> m_objLose;

    void OnChongtong(std::shared_ptr<const CombiInfo> combiInfo, bool bPlayerWin,
                     Zendra::EventEx::On<bool> onConfirm);
    void Initialize(const std::vector<Card*>& listCards, bool bPlayerWin,
                    const Zendra::EventEx::On<bool>& onConfirm);
    // Go plays on (false), stop ends the hand (true); a second answer is dropped.
    void OnClickGo() { Answer(false); }
    void OnClickStop() { Answer(true); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Answer(bool bStop);
    Zendra::EventEx::Type<bool> m_onConfirm;
    bool m_bAnswered = true;
    bool m_bStarted = false;
};

}  // namespace Moonfield
