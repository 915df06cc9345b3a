/*
 * Fills the result popups from a settled hand and turns the player's answer into a request to
 * PlayManager. A win is prepared first and opened when the celebration calls back; a loss opens at
 * once. OK and the adverts each check that the popup is open and close it before making their
 * request, so one result leads to one request.
 */
#include "screens/game/results/UIResult.h"

#include <algorithm>
#include <limits>

#include "core/numbers/LongExtensions.h"
#include "engine/text/Format.h"
#include "game/board/PlayBoard.h"
#include "game/defines/CommonUI.h"
#include "game/defines/Defines.h"
#include "game/play/PlayManager.h"
#include "game/play/RecordSave.h"
#include "screens/game/shell/UIInGame.h"

namespace Moonfield {

namespace {

using Zendra::EventEx::On;
using Result = On<const ResultInfo*>;

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.get()) l->setText(text);
}

void SetActive(const engine::Ref<engine::Entity>& entity, bool bActive) {
    if (engine::Entity* e = entity.get()) e->SetActive(bActive);
}

// A plain cast could turn a huge value into a wrong or negative one; here 3,000,000,000 becomes
// 2,147,483,647.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void UIResult::SetBetMoney(std::int64_t iBetMoney) {
    SetText(m_txtBetMoney, Defines::Text::GetBetMoney(iBetMoney));
}

void UIResult::SetScore(int iScore, std::int64_t iMultiplier) {
    SetText(m_txtScore, Defines::Text::GetScore(iScore, ClampToInt(iMultiplier)));
}

void UIResult::SetEarnMoney(std::int64_t iEarnMoney) {
    SetText(m_txtMoney, Defines::Text::GetEarnMoney(iEarnMoney));
}

void UIResult::SetTexts(const ResultInfo& info, std::int64_t iShownMoney) {
    SetScore(info.score(), info.multiplier());
    SetBetMoney(info.betMoney());
    SetEarnMoney(iShownMoney);
}

void UIResult::OnClickOk() {
    if (!isOpend()) return;
    Close();
    PlayManager::ReqFinishGame();
}

void UIResult::OnAdUnavailable() {
    CommonUI::ShowRvUnavailable();
}

void UIResultWin::Start() {
    PlayBoard::onPlayerWin.Add(Result(this, &UIResultWin::OnPlayerWin));
}

void UIResultWin::OnDestroy() {
    PlayBoard::onPlayerWin.Delete(Result(this, &UIResultWin::OnPlayerWin));
    UIResult::OnDestroy();
}

// Prepares the whole popup while it is still closed, then hands over to the celebration.
void UIResultWin::OnPlayerWin(const ResultInfo* info) {
    if (!info) return;
    SetActive(m_objEnemyBankruptcy, false);
    SetActive(m_objAdButton, !PlayBoard::isSuperBet());
    SetTexts(*info, info->earnMoeny());
    const bool bBigWin = PlayBoard::isBigWin();
    SetActive(m_btnShare, bBigWin);
    // Cleared first so that an ordinary win does not keep the message of an earlier big one.
    m_szShareMessage.clear();
    if (bBigWin) {
        try {
            m_szShareMessage =
                engine::Format(Defines::Text::SHARE_WIN_RESULT_MESSAGE_FORMAT,
                               {info->score(), Zendra::LongExtensions::ToStringKorean(info->earnMoeny())});
        } catch (const engine::FormatError&) {
            m_szShareMessage = Defines::Text::SHARE_WIN_RESULT_MESSAGE_FORMAT;
        }
    }
    if (m_share) m_share->m_szShareText = m_szShareMessage;
    // Strictly greater, so equalling the best score shows no mark. The comparison works only while
    // the record does not yet include this hand.
    SetActive(m_objBestScore, info->totalScore() > PlayManager::playRecord().topScore());
    // The celebration calls back when it ends; without one nothing opens the popup.
    onPlayerWinEffect.Call(ClampToInt(info->totalScore()), info->earnMoeny(),
                           On<>(this, &UIResultWin::OnFinishedWinEffect));
}

void UIResultWin::OnFinishedWinEffect() {
    // Read when the celebration ends, so the mark follows the opponent's money at that moment.
    SetActive(m_objEnemyBankruptcy, PlayManager::enemyMoney().Value() <= 0);
    Open();
}

void UIResultWin::OnClickOk() {
    // Checked here as well as in the base, because the base returns nothing to tell whether the
    // press counted.
    if (!isOpend()) return;
    UIResult::OnClickOk();
    SetActive(m_objEnemyBankruptcy, false);
}

void UIResultWin::OnClickLand() {
    if (!isOpend()) return;
    UIInGame::currentMode.setValue(UIInGame::MODE::LAND);
    OnClickOk();
}

void UIResultWin::OnWatchAd(bool bRewarded) {
    // The popup closes on the first reward, so a second report for the same win requests nothing.
    if (!bRewarded || !isOpend()) return;
    Close();
    PlayManager::ReqRvWinPrize();
}

void UIResultLose::Start() {
    PlayBoard::onPlayerLose.Add(Result(this, &UIResultLose::OnPlayerLose));
}

void UIResultLose::OnDestroy() {
    PlayBoard::onPlayerLose.Delete(Result(this, &UIResultLose::OnPlayerLose));
    UIResult::OnDestroy();
}

void UIResultLose::SetMode(MODE eMode) {
    m_eMode = eMode;
    SetActive(m_objLottoButton, eMode == MODE::LOTTO);
    SetActive(m_objRecoverButton, eMode == MODE::RECOVER);
}

void UIResultLose::OnPlayerLose(const ResultInfo* info) {
    if (!info) return;
    Open();
    // Negated for display: an amount of 500 is shown as -500.
    SetTexts(*info, -info->earnMoeny());
    // Both conditions are needed: money 1 with a total of 1000 offers recovery, while money 0 or a
    // total of 999 gives the lotto button.
    const bool bRecover =
        PlayManager::playerMoney().Value() >= 1 && info->totalScore() >= RECOVER_TOTAL_SCORE;
    SetMode(bRecover ? MODE::RECOVER : MODE::LOTTO);
}

void UIResultLose::OnWatchAdRestore(bool bRewarded) {
    if (!bRewarded || !isOpend()) return;
    Close();
    PlayManager::ReqRvRestoreLoss();
}

}  // namespace Moonfield
