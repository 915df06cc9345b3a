/*
 * Shows the popups between hands and passes the player's answers on. Each popup subscribes to its
 * event in Start and unsubscribes in OnDestroy, with m_bStarted recording whether there is
 * anything to take off. Bankruptcy leads to a restore by advert or to the default money, and the
 * popup closes only when the money observer sees a positive amount. A rewarded super bet runs from
 * UIPopupSuperBet through the static onMultiSuperBet event to the timed announcement, whose end
 * calls PlayManager::OnMultiSuperBet; a pass goes straight to PlayManager.
 */
#include "screens/game/money/UIPopupMoney.h"

#include <cstdint>
#include <utility>

#include "engine/Time.h"
#include "game/defines/CommonUI.h"
#include "game/defines/Defines.h"
#include "game/play/Level.h"
#include "game/play/PlayManager.h"
#include "screens/game/popups/PopupText.h"

namespace Moonfield {

using Text = Defines::Text;
using Zendra::EventEx::On;

// Bankruptcy.

void UIPopupBankruptcy::Start() {
    m_bStarted = true;
    PlayManager::playerMoney().AddObserver(On<Zendra::ObEncLong&>(this, &UIPopupBankruptcy::OnPlayerMoney),
                                           true);
    PlayManager::onUserBankruptcy.Add(On<>(this, &UIPopupBankruptcy::Open));
}

// A popup destroyed before its Start has nothing subscribed and returns early. The delegates are
// built again from the same object and method, so they must match the ones in Start.
void UIPopupBankruptcy::OnDestroy() {
    if (!m_bStarted) return;
    PlayManager::playerMoney().DelObserver(On<Zendra::ObEncLong&>(this, &UIPopupBankruptcy::OnPlayerMoney));
    PlayManager::onUserBankruptcy.Delete(On<>(this, &UIPopupBankruptcy::Open));
}

// With a default of 1000, a PreValue of 5000 fills the message with both amounts and shows the
// offer. A PreValue of 800, or of exactly 1000, goes straight to OnClickNo and the popup never
// appears.
void UIPopupBankruptcy::Open() {
    const std::int64_t iDefault = PlayManager::defaultGameMoney();
    const std::int64_t iBefore = PlayManager::playerMoney().PreValue();
    if (iBefore <= iDefault) {
        OnClickNo();
        return;
    }
    if (m_txtMessage)
        m_txtMessage->setText(Fill(Text::BANKRUPTCY_MESSAGE_FORMAT,
                                   {Text::GetMoneyText(iBefore), Text::GetMoneyText(iDefault)}));
    UIPopupBase::Open();
}

// Leaves the popup open on purpose of the flow: OnPlayerMoney closes it once the restored money
// arrives. ReqReadyOrTitle is handed over as the callback of the restore.
void UIPopupBankruptcy::OnClickNo() {
    PlayManager::RestorePlayerMoney(On<>(&PlayManager::ReqReadyOrTitle));
}

void UIPopupBankruptcy::OnWatchAdRestore() {
    PlayManager::ReqRvRestoreBankruptcy();
}

void UIPopupBankruptcy::OnAdUnavailable() {
    CommonUI::ShowRvUnavailable();
}

void UIPopupBankruptcy::OnPlayerMoney(Zendra::ObEncLong& newMoney) {
    if (isOpend() && newMoney.Value() > 0) Close();
}

void UIPopupBankruptcy::OnLottoRemainCount(int iRemainCount) {
    if (m_objLottoButton) m_objLottoButton->SetActive(iRemainCount > 0);
}

// Super bet.

void UIPopupSuperBet::Start() {
    m_bStarted = true;
    PlayManager::onSuperBet.Add(On<int, int>(this, &UIPopupSuperBet::OnSuperBet));
}

void UIPopupSuperBet::OnDestroy() {
    if (m_bStarted) PlayManager::onSuperBet.Delete(On<int, int>(this, &UIPopupSuperBet::OnSuperBet));
}

// The second figure is the product of both arguments: a super bet of 4 with a multiplier of 10
// shows 4 in the first labels and 40 in the others. One factor is widened to 64 bits before
// multiplying, so the product cannot overflow an int.
void UIPopupSuperBet::OnSuperBet(int iSuperBet, int iSuperBetMulti) {
    for (const auto& text : m_txtSuperBet)
        if (text) text->setText(std::to_string(iSuperBet) + Text::MULTIPLIER);
    if (SuperBetNumberText) SuperBetNumberText->setText(std::to_string(iSuperBet));
    const std::int64_t iMulti = static_cast<std::int64_t>(iSuperBetMulti) * iSuperBet;
    for (const auto& text : m_txtSuperBetMulti)
        if (text) text->setText(std::to_string(iMulti) + Text::MULTIPLIER);
    Open();
}

// The popup closes before the pass is reported, so a second click finds it closed and cannot pass
// twice.
void UIPopupSuperBet::OnClickPass() {
    if (!isOpend()) return;
    Close();
    PlayManager::OnPassSuperBet();
}

// An advert without its reward leaves the offer open, so the player can still pass or try again.
// With the reward, play goes on only when the announcement calls OnMultiSuperBet.
void UIPopupSuperBet::OnWatchAd(bool bRewarded) {
    if (!bRewarded || !isOpend()) return;
    Close();
    UIPopupMultiSuperBet::ShowMultiSuperBet(On<>(&PlayManager::OnMultiSuperBet));
}

void UIPopupSuperBet::OnAdUnavailable() {
    CommonUI::ShowRvUnavailable();
}

// The tenfold announcement.

void UIPopupMultiSuperBet::ShowMultiSuperBet(const On<>& onFinished) {
    // With no announcement subscribed nothing would ever call onFinished and the hand would wait
    // for good, so it is called here. An empty callback is skipped.
    if (onMultiSuperBet.isEmpty()) {
        if (onFinished) onFinished();
        return;
    }
    onMultiSuperBet.Call(onFinished);
}

void UIPopupMultiSuperBet::Start() {
    // Hides the root and sets the end time to -1 before subscribing, so this reset cannot cut
    // short an announcement already raised.
    StopEffect();
    m_bStarted = true;
    onMultiSuperBet.Add(On<On<>>(this, &UIPopupMultiSuperBet::OnMultiSuperBet));
}

void UIPopupMultiSuperBet::OnDestroy() {
    if (m_bStarted) onMultiSuperBet.Delete(On<On<>>(this, &UIPopupMultiSuperBet::OnMultiSuperBet));
}

void UIPopupMultiSuperBet::OnMultiSuperBet(On<> onFinished) {
    m_onFinished.Set(std::move(onFinished));
    m_fEndTime = engine::Time::time() + m_fDuration;
    if (m_objRoot) m_objRoot->SetActive(true);
}

// An end time of -1 means that nothing runs. Started at 12.0 with a duration of 3, the
// announcement ends on the first Update whose time is past 15.0.
void UIPopupMultiSuperBet::Update() {
    if (m_fEndTime > 0 && m_fEndTime < engine::Time::time()) StopEffect();
}

void UIPopupMultiSuperBet::StopEffect() {
    if (m_objRoot) m_objRoot->SetActive(false);
    m_fEndTime = -1;
    // The callback is copied and the member cleared before the call. If the callback starts
    // another announcement, its new callback and end time are then not wiped by this one's
    // clean-up.
    const Zendra::EventEx::Type<> onFinished = m_onFinished;
    m_onFinished.DeleteAll();
    onFinished.Call();
}

// Level up.

void UIPopupLevelUp::Start() {
    m_bStarted = true;
    PlayManager::onChangedLevel.Add(On<std::shared_ptr<const Level>, std::shared_ptr<const Level>, On<>>(
        this, &UIPopupLevelUp::OnChangedLevel));
}

void UIPopupLevelUp::OnDestroy() {
    if (m_bStarted)
        PlayManager::onChangedLevel.Delete(
            On<std::shared_ptr<const Level>, std::shared_ptr<const Level>, On<>>(
                this, &UIPopupLevelUp::OnChangedLevel));
}

void UIPopupLevelUp::OnChangedLevel(std::shared_ptr<const Level> preLevel,
                                    std::shared_ptr<const Level> newLevel, On<> onClickOk) {
    const std::string title = std::to_string(newLevel ? newLevel->no() : 0);
    // The message appears only when the stake rises: from 100 to 200 it names 200, while from 100
    // to 100, or with either level null, it stays empty. A null new level also gives the title 0.
    const std::string message = preLevel && newLevel && preLevel->betMoney() < newLevel->betMoney()
                                    ? Text::GetBetMoney(newLevel->betMoney())
                                    : std::string();
    UIPopupOk::Open(title, message, onClickOk);
    if (m_txtLevel) m_txtLevel->setText(title);
    if (m_txtMessage2) m_txtMessage2->setText(std::string());
}

// Not enough money.

void UIPopupNotEnoughMoney::Start() {
    m_bStarted = true;
    CommonUI::onFailedNotEnoughMoney.Add(On<std::string>(this, &UIPopupNotEnoughMoney::Initialize));
}

void UIPopupNotEnoughMoney::OnDestroy() {
    if (m_bStarted)
        CommonUI::onFailedNotEnoughMoney.Delete(On<std::string>(this, &UIPopupNotEnoughMoney::Initialize));
}

// The event's string becomes the title, set before Open so that the popup appears with the right
// text.
void UIPopupNotEnoughMoney::Initialize(std::string newTitle) {
    if (m_txtTitle) m_txtTitle->setText(std::move(newTitle));
    Open();
}

void UIPopupNotEnoughMoney::OnWatchAd(bool /*bRewarded*/) {}

void UIPopupNotEnoughMoney::OnAdUnavailable() {
    CommonUI::ShowRvUnavailable();
}

}  // namespace Moonfield
