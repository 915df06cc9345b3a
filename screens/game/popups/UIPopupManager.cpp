/*
 * Connects the game's static events to four popup references and supplies texts, amounts and
 * continuations. Start hooks most events through Attach and OnDestroy unhooks them the same way;
 * the special money notice is hooked earlier, in Awake. The board and payout handlers choose their
 * texts and end in one of the Open methods, which pass the request to the popup or, without one,
 * run the continuation directly.
 */
#include "screens/game/popups/UIPopupManager.h"

#include "game/board/PlayBoard.h"
#include "game/defines/CommonUI.h"
#include "game/defines/Defines.h"
#include "game/play/PlayManager.h"
#include "online/social/UIRequestReview.h"
#include "screens/game/popups/PopupText.h"

namespace Moonfield {

namespace {

using Text = Defines::Text;
using Zendra::EventEx::On;

// Lets one list in Attach serve both directions, so that adding and removing cannot drift apart.
// Removal gets a newly built handler, not the one added, so both passes must name the same object
// and method.
template <class Event, class Handler>
void Hook(bool bAdd, Event& event, const Handler& handler) {
    if (bAdd)
        event.Add(handler);
    else
        event.Delete(handler);
}

}  // namespace

// This event is not part of Attach, so OnDestroy removes it separately and without looking at
// m_bStarted.
void UIPopupManager::Awake() {
    CommonUI::onShowSpecialNoticeMoney.Add(
        On<std::string, std::string, std::int64_t, On<>>(this, &UIPopupManager::OpenSpecialOkMoneyPopup));
}

void UIPopupManager::Start() {
    // Tells OnDestroy that Attach(true) has run; a manager destroyed before its Start then removes
    // only the hook from Awake.
    m_bStarted = true;
    Attach(true);
}

void UIPopupManager::OnDestroy() {
    CommonUI::onShowSpecialNoticeMoney.Delete(
        On<std::string, std::string, std::int64_t, On<>>(this, &UIPopupManager::OpenSpecialOkMoneyPopup));
    if (m_bStarted) Attach(false);
}

void UIPopupManager::Attach(bool bAdd) {
    Hook(bAdd, CommonUI::onShowNotice,
         On<std::string, std::string, On<>>(this, &UIPopupManager::OpenOkPopup));
    Hook(bAdd, CommonUI::onShowYesNo,
         On<std::string, std::string, On<>, On<>>(this, &UIPopupManager::OpenYesNoPopup));
    Hook(bAdd, PlayBoard::onDraw, On<On<>>(this, &UIPopupManager::OnDrawGame));
    Hook(bAdd, PlayBoard::onFirstShit, On<std::int64_t, On<>>(this, &UIPopupManager::OnFirstShit));
    Hook(bAdd, PlayBoard::onThreeShit, On<std::int64_t, On<>>(this, &UIPopupManager::OnThreeShit));
    Hook(bAdd, PlayManager::onRvWinPrize, On<std::int64_t>(this, &UIPopupManager::OnRvWinPrize));
    Hook(bAdd, PlayManager::onRvRestoreLoss, On<std::int64_t>(this, &UIPopupManager::OnRvRestoreLoss));
    Hook(bAdd, PlayManager::onRvRestoreBankruptcy,
         On<std::int64_t>(this, &UIPopupManager::OnRvRestoreBankruptcy));
    Hook(bAdd, Zendra::UIRequestReview::onRequestStoreReview,
         On<On<>>(this, &UIPopupManager::OnRequestReview));
}

void UIPopupManager::OpenOkPopup(const std::string& newTitle, const std::string& newMessage,
                                 const On<>& onClickOk) {
    if (m_uiPopupOk)
        m_uiPopupOk->Open(newTitle, newMessage, onClickOk);
    else if (onClickOk)
        onClickOk();
}

// Without the popup the question counts as answered yes, and onClickNo is dropped.
void UIPopupManager::OpenYesNoPopup(const std::string& newTitle, const std::string& newMessage,
                                    const On<>& onClickYes, const On<>& onClickNo) {
    if (m_uiPopupYesNo)
        m_uiPopupYesNo->Open(newTitle, newMessage, onClickYes, onClickNo);
    else if (onClickYes)
        onClickYes();
}

void UIPopupManager::OpenOkMoneyPopup(const std::string& newTitle, const std::string& newMessage,
                                      std::int64_t iMoney, const On<>& onConfirm) {
    if (m_uiPopupOkMoney)
        m_uiPopupOkMoney->Open(newTitle, newMessage, onConfirm, iMoney);
    else if (onConfirm)
        onConfirm();
}

void UIPopupManager::OpenSpecialOkMoneyPopup(const std::string& newTitle, const std::string& newMessage,
                                             std::int64_t iMoney, const On<>& onConfirm) {
    if (m_uiSpecialPopupOkMoney)
        m_uiSpecialPopupOkMoney->Open(newTitle, newMessage, onConfirm, iMoney);
    else if (onConfirm)
        onConfirm();
}

// The multiplier grows in steps of two and does not double each time: a count of 0 gives 2, 1
// gives 4, 2 gives 6. It is worked out from the count before the replay raises it.
void UIPopupManager::OnDrawGame(const On<>& onConfirm) {
    // The replay's multiplier: twice the count the replay will have.
    const int iMultiplier = 2 * PlayBoard::nagariCount() + 2;
    // Fill returns the raw format if the text does not accept the number, so a bad text still
    // opens the popup and keeps onConfirm reachable.
    OpenOkPopup(Text::DRAW_POPUP_TITLE, Fill(Text::DRAW_POPUP_MESSAGE_FORMAT, {iMultiplier}), onConfirm);
}

void UIPopupManager::OnFirstShit(std::int64_t iMoney, const On<>& onConfirm) {
    OpenOkMoneyPopup(Text::FIRST_SHIT_POPUP_TITLE, Text::FIRST_SHIT_POPUP_MESSAGE, iMoney, onConfirm);
}

void UIPopupManager::OnThreeShit(std::int64_t iMoney, const On<>& onConfirm) {
    OpenOkMoneyPopup(Text::THREE_SHIT_POPUP_TITLE, Text::THREE_SHIT_POPUP_MESSAGE, iMoney, onConfirm);
}

// The payout events carry only an amount, so the continuation is fixed here: confirming asks
// PlayManager to finish the game.
void UIPopupManager::OnRvWinPrize(std::int64_t iEarnMoney) {
    OpenOkMoneyPopup(Text::RV_DOUBLE_WIN_PRIZE_TITLE, Text::RV_DOUBLE_WIN_PRIZE_MESSAGE, iEarnMoney,
                     On<>(&PlayManager::ReqFinishGame));
}

void UIPopupManager::OnRvRestoreLoss(std::int64_t iRestoreMoney) {
    OpenOkMoneyPopup(Text::RV_RESTORE_LOSS_TITLE, Text::RV_RESTORE_LOSS_MESSAGE, iRestoreMoney,
                     On<>(&PlayManager::ReqFinishGame));
}

// Unlike the other two payouts, confirming this one leads to ReqReadyOrTitle and not to
// ReqFinishGame.
void UIPopupManager::OnRvRestoreBankruptcy(std::int64_t iRestoreMoney) {
    OpenOkMoneyPopup(Text::RV_RESTORE_BANKRUPTCY_TITLE, Text::RV_RESTORE_BANKRUPTCY_MESSAGE, iRestoreMoney,
                     On<>(&PlayManager::ReqReadyOrTitle));
}

void UIPopupManager::OnRequestReview(On<> onReview) {
    // Yes runs the prompt's acceptance (the store page, asked no more); no runs nothing.
    OpenYesNoPopup(Text::REQUEST_REVIEW_TITLE, Text::REQUEST_REVIEW_MESSAGE, onReview, On<>());
}

}  // namespace Moonfield
