/*
 * Runs the card questions from a board event to the answer sent back to the game. In Start each
 * popup hooks its event; the handler fills the card slots and opens the popup, and a click, or a
 * timer for the shake notice, closes it and calls PlayManager, PlayBoard or the given callback.
 * Closing comes before the answer throughout, so that an answer which raises the same question
 * again finds the popup free. m_bStarted keeps OnDestroy from removing a hook that was never
 * added.
 */
#include "screens/game/questions/UIPopupCardQuestions.h"

#include <algorithm>
#include <utility>

#include "core/routines/SequenceHost.h"
#include "game/board/PlayBoard.h"
#include "game/board/UserHand.h"
#include "game/play/PlayManager.h"
#include "game/scoring/CombiInfo.h"

namespace Moonfield {

using Zendra::EventEx::On;

// For a card numbered 3 and a hand of 3, 7, 3, 3, slots 0 to 2 get the first, third and fourth
// card, and slot 3 is left alone. `slot` moves only on a match, so the filled slots have no gaps.
void FillMonth(std::vector<CardSelection>& slots, const UserHand* hand, const Card* card) {
    if (!hand || !card) return;
    std::size_t slot = 0;
    for (Card* held : hand->cards()) {
        if (slot >= slots.size()) break;
        if (held && held->number() == card->number()) slots[slot++].Initialize(held);
    }
}

// Shake question.

void UIPopupShakeAsk::Start() {
    // Hides the root before the first question, however the scene left it; a close clip, if set,
    // plays here too.
    Close();
    m_bStarted = true;
    PlayBoard::onChoiceShake.Add(On<Card*>(this, &UIPopupShakeAsk::OnChoiceShake));
}

void UIPopupShakeAsk::OnDestroy() {
    if (m_bStarted) PlayBoard::onChoiceShake.Delete(On<Card*>(this, &UIPopupShakeAsk::OnChoiceShake));
}

void UIPopupShakeAsk::OnChoiceShake(Card* card) {
    m_cardShake = card;
    PlayBoard* board = PlayBoard::instance();
    if (!card || !board || !board->playerHand()) return;
    FillMonth(m_cards, board->playerHand(), card);
    Open();
}

void UIPopupShakeAsk::OnClickYes() {
    // Close makes isOpend false, so a second click on either button stops here and one question
    // gives one request.
    if (!isOpend()) return;
    Close();
    PlayManager::ReqShake(m_cardShake.get());
}

void UIPopupShakeAsk::OnClickNo() {
    if (!isOpend()) return;
    Close();
    // No refuses only the shake: the clicked card is still thrown.
    PlayManager::ReqThrowCard(m_cardShake.get());
}

// Shake notice.

void UIPopupShakeAlert::Start() {
    Close();
    m_bStarted = true;
    PlayBoard::onAlertShake.Add(On<UserHand*, Card*>(this, &UIPopupShakeAlert::OnAlertShake));
}

void UIPopupShakeAlert::OnDestroy() {
    if (m_bStarted)
        PlayBoard::onAlertShake.Delete(On<UserHand*, Card*>(this, &UIPopupShakeAlert::OnAlertShake));
}

void UIPopupShakeAlert::OnAlertShake(UserHand* hand, Card* card) {
    m_cardShake = card;
    if (!card || !hand) return;
    FillMonth(m_cards, hand, card);
    Open();
    // The throw that follows the shake, once the notice has been seen; a card gone meanwhile is not thrown.
    StartCoroutine([](engine::Ref<UIPopupShakeAlert> self, engine::Ref<Card> shaken,
                      float fDuration) -> engine::Routine {
        // The popup, card and duration come in as parameters, not captures: a coroutine keeps
        // copies of its parameters across the wait, while captures would die with the temporary
        // lambda. A later change of m_cardShake therefore does not alter which card this notice
        // throws.
        co_await Zendra::SequenceHost::CoWaitForSeconds(fDuration);
        if (!self) co_return;
        self->Close();
        if (shaken) PlayManager::ReqThrowCard(shaken.get());
    }(this, m_cardShake, m_fDuration));
}

// Card choice.

void UIPopupCardChoice::Start() {
    Close();
    m_bStarted = true;
    PlayBoard::onAskCardChoice.Add(On<std::vector<Card*>>(this, &UIPopupCardChoice::OnAskCardChoice));
}

void UIPopupCardChoice::OnDestroy() {
    if (m_bStarted)
        PlayBoard::onAskCardChoice.Delete(On<std::vector<Card*>>(this, &UIPopupCardChoice::OnAskCardChoice));
}

void UIPopupCardChoice::OnAskCardChoice(std::vector<Card*> listCards) {
    Initialize(listCards, On<Card*>([](Card* card) { PlayBoard::OnSelectCard(card); }));
}

void UIPopupCardChoice::Initialize(const std::vector<Card*>& listCards, const On<Card*>& onSelect) {
    // The shorter list decides: three cards with two slots show the first two, and one card leaves
    // the second slot as it was.
    const std::size_t count = std::min(m_cards.size(), listCards.size());
    for (std::size_t i = 0; i < count; ++i) {
        Card* card = listCards[i];
        // A null entry leaves its slot untouched, and the cards after it keep their positions.
        if (!card) continue;
        m_cards[i].Initialize(
            card, [self = engine::Ref<UIPopupCardChoice>(this), chosen = engine::Ref<Card>(card), onSelect] {
                // One choice per question: the slots answer only while it is shown.
                if (!self || !self->isOpend()) return;
                // Closing first also disables the other slot, whose action checks isOpend before
                // it answers.
                self->Close();
                if (onSelect) onSelect(chosen.get());
            });
    }
    Open();
}

// Card type.

void UIPopupCardTypeChoice::Start() {
    // Does not call Close as the popups above do, so the root has to start out hidden.
    m_bStarted = true;
    PlayBoard::onChoiceCardType.Add(On<Card*>(this, &UIPopupCardTypeChoice::OnChoiceCardType));
}

void UIPopupCardTypeChoice::OnDestroy() {
    if (m_bStarted)
        PlayBoard::onChoiceCardType.Delete(On<Card*>(this, &UIPopupCardTypeChoice::OnChoiceCardType));
}

void UIPopupCardTypeChoice::OnChoiceCardType(Card* newCard) {
    m_cardType = newCard;
    m_card.Initialize(newCard);
    Open();
}

void UIPopupCardTypeChoice::ChoiceCardType(Card::TYPE newType) {
    if (!isOpend()) return;
    Close();
    if (!m_cardType) return;
    // The type is set before the request, so that the game handles the card with its new type.
    m_cardType->SetType(newType);
    PlayManager::ReqSelectCardType(m_cardType.get());
}

// Four of a month.

void UIPopupChongtong::Start() {
    m_bStarted = true;
    PlayBoard::onChongtong.Add(
        On<std::shared_ptr<const CombiInfo>, bool, On<bool>>(this, &UIPopupChongtong::OnChongtong));
}

void UIPopupChongtong::OnDestroy() {
    if (m_bStarted)
        PlayBoard::onChongtong.Delete(
            On<std::shared_ptr<const CombiInfo>, bool, On<bool>>(this, &UIPopupChongtong::OnChongtong));
}

void UIPopupChongtong::OnChongtong(std::shared_ptr<const CombiInfo> combiInfo, bool bPlayerWin,
                                   On<bool> onConfirm) {
    if (!combiInfo) return;
    std::vector<Card*> cards;
    // Without a card list the popup still opens, with its slots unchanged, so the question can be
    // answered.
    if (const auto* refs = combiInfo->cards())
        for (const engine::Ref<Card>& card : *refs) cards.push_back(card.get());
    Initialize(cards, bPlayerWin, onConfirm);
}

void UIPopupChongtong::Initialize(const std::vector<Card*>& listCards, bool bPlayerWin,
                                  const On<bool>& onConfirm) {
    m_onConfirm.Set(onConfirm);
    // Accepts one answer for this question. The flag starts out true, so clicks before the first
    // question are dropped.
    m_bAnswered = false;
    const std::size_t count = std::min(m_cards.size(), listCards.size());
    for (std::size_t i = 0; i < count; ++i) m_cards[i].Initialize(listCards[i]);
    if (m_objWin) m_objWin->SetActive(bPlayerWin);
    if (m_objLose) m_objLose->SetActive(!bPlayerWin);
    Open();
}

void UIPopupChongtong::Answer(bool bStop) {
    // Tests and sets the flag in one step, so the first of the two buttons wins and onConfirm is
    // called once per question.
    if (std::exchange(m_bAnswered, true)) return;
    Close();
    // Called through a copy, since the callback may bring the next question and replace
    // m_onConfirm while it runs.
    const Zendra::EventEx::Type<bool> onConfirm = m_onConfirm;
    onConfirm.Call(bStop);
}

}  // namespace Moonfield
