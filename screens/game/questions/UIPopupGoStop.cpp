/*
 * Asks the player to go on or stop, showing the number of the next go and the money a stop would
 * bring. The board's event supplies both decks and two callbacks; the first button pressed closes
 * the popup, runs its callback and adds to the play record. Two observed see-through flags control
 * the ad offers, and the one for the deck card also folds the panel away behind the show button.
 */
#include "screens/game/questions/UIPopupGoStop.h"

#include <limits>
#include <string>
#include <utility>

#include "game/board/PlayBoard.h"
#include "game/cards/CardDeck.h"
#include "game/defines/CommonUI.h"
#include "game/defines/Defines.h"
#include "game/play/PlayManager.h"
#include "game/play/RecordSave.h"
#include "game/scoring/Saturating.h"
#include "game/scoring/UserDeck.h"

namespace Moonfield {

using Zendra::EventEx::On;

// Multiplies score, hand multiplier and table multiplier, then lets CalcPayment turn the total
// into money at the current bet. A score of 7 with multipliers 2 and 2 gives 4, then a total of
// 28. The products saturate, because an int64 overflow would be undefined behaviour.
std::int64_t UIPopupGoStop::StopMoney(const UserDeck* deckChoice, const UserDeck* deckOther) {
    int iScore = 0;
    std::int64_t iMultiply = 1;
    UserDeck::CalcScore(deckChoice, deckOther, iScore, iMultiply);
    const std::int64_t iMultiplier = Saturating::Multiply(iMultiply, PlayBoard::totalBetMultiplier());
    const std::int64_t iTotal = Saturating::Multiply(iScore, iMultiplier);
    return PlayManager::CalcPayment(PlayManager::currentBet(), iTotal,
                                    std::numeric_limits<std::int64_t>::max())
        .owed;
}

void UIPopupGoStop::Start() {
    m_bStarted = true;
    PlayBoard::onChoiceGoStop.Add(On<UserDeck*, UserDeck*, On<>, On<>>(this, &UIPopupGoStop::OnChoiceGoStop));
    PlayBoard::isSeeThroughEnemyCards.AddObserver(On<bool>(this, &UIPopupGoStop::OnSeeThroughEnemyCards),
                                                  true);
    CardDeck::isSeeThroughDeckCard.AddObserver(On<bool>(this, &UIPopupGoStop::OnSeeThroughDeckCard), true);
}

void UIPopupGoStop::OnDestroy() {
    if (!m_bStarted) return;
    PlayBoard::onChoiceGoStop.Delete(
        On<UserDeck*, UserDeck*, On<>, On<>>(this, &UIPopupGoStop::OnChoiceGoStop));
    PlayBoard::isSeeThroughEnemyCards.DelObserver(On<bool>(this, &UIPopupGoStop::OnSeeThroughEnemyCards));
    CardDeck::isSeeThroughDeckCard.DelObserver(On<bool>(this, &UIPopupGoStop::OnSeeThroughDeckCard));
}

void UIPopupGoStop::OnChoiceGoStop(UserDeck* deckChoice, UserDeck* deckOther, const On<>& onSelectGo,
                                   const On<>& onSelectStop) {
    if (!deckChoice || !deckOther) {
        Close();
        return;
    }
    m_onClickGo.Set(onSelectGo);
    m_onClickStop.Set(onSelectStop);
    // Reopens the question for one answer, after both callbacks belong to it.
    m_bAnswered = false;
    // Shows the go being offered, not those already called: with a count of 1 the text starts with
    // 2.
    if (m_txtGoCount)
        m_txtGoCount->setText(std::to_string(deckChoice->goCountValue() + 1) + Defines::Text::GO);
    if (m_txtMoney) m_txtMoney->setText(Defines::Text::GetEarnMoney(StopMoney(deckChoice, deckOther)));
    Open();
    // The panel may still be folded away from the previous question, since Close changes only the
    // root.
    ShowInfo(true);
}

void UIPopupGoStop::OnClickGo() {
    // Both buttons share this flag, so after a go a late click on stop does nothing, and the other
    // way round.
    if (std::exchange(m_bAnswered, true)) return;
    Close();
    const Zendra::EventEx::Type<> onGo = m_onClickGo;
    onGo.Call();
    // Counted after the callback, so code running inside it still sees the old count.
    PlayManager::playRecord().IncGoCount();
}

void UIPopupGoStop::OnClickStop() {
    if (std::exchange(m_bAnswered, true)) return;
    Close();
    const Zendra::EventEx::Type<> onStop = m_onClickStop;
    onStop.Call();
    PlayManager::playRecord().IncStopCount();
}

// Exactly one of the panel and the show button is active, so a hidden question can always be
// brought back.
void UIPopupGoStop::ShowInfo(bool bShow) {
    if (m_objInfoFrame) m_objInfoFrame->SetActive(bShow);
    if (m_objShowButton) m_objShowButton->SetActive(!bShow);
}

void UIPopupGoStop::OnSeeThroughEnemyCards(bool bSeeThrough) {
    if (m_objSeeThroughEnemyCards) m_objSeeThroughEnemyCards->SetActive(!bSeeThrough);
}

void UIPopupGoStop::OnSeeThroughDeckCard(bool bSeeThrough) {
    if (m_objSeeThroughDeckCard) m_objSeeThroughDeckCard->SetActive(!bSeeThrough);
    // Folds the panel only during an open question; the flag turning off again does not unfold it,
    // which is left to the show button or the next question.
    if (bSeeThrough && isOpend()) ShowInfo(false);
}

// Only sends the request. The offer disappears when the observed flag changes, not on the click.
void UIPopupGoStop::OnAdWatchSeeThrough() {
    PlayManager::ReqRvSeeThroughEnemyCards();
}

void UIPopupGoStop::OnAdWatchSeeThroughDeck() {
    PlayManager::ReqRvSeeThroughDeckCard();
}

void UIPopupGoStop::OnAdWatchUnavailable() {
    CommonUI::ShowRvUnavailable();
}

}  // namespace Moonfield
