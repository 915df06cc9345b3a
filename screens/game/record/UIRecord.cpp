/*
 * Keeps the record labels in step with the player's level and play record, and shows or hides the
 * screen on request. Start subscribes to the load and show events; the end of a load then
 * subscribes to the level and record changes and writes the first values. The pause taken while
 * the screen shows is remembered in a flag, so that closing or destroying the screen gives it
 * back.
 */
#include "screens/game/record/UIRecord.h"

#include <string>
#include <utility>

#include "core/components/EntityExtensions.h"
#include "core/numbers/LongExtensions.h"
#include "core/time/TimeManager.h"
#include "game/defines/Defines.h"
#include "game/play/PlayManager.h"
#include "game/play/RecordSave.h"

namespace Moonfield {

namespace {

using Zendra::EventEx::On;

// A label the scene did not set is skipped, so one missing figure does not stop the others from
// being written.
void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.get()) l->setText(text);
}

std::string Money(std::int64_t money) {
    return Zendra::LongExtensions::ToStringKorean(money) + Defines::Text::CURRENCY;
}

}  // namespace

void UIRecord::Start() {
    // The data may have finished loading before this component starts, in which case the event has
    // already passed and the labels are filled here. The subscription is still made, because a
    // later reload raises the event again.
    if (PlayManager::isDataLoaded) OnLoadCompleted();
    PlayManager::onLoadComplete.Add(On<>(this, &UIRecord::OnLoadCompleted));
    onShowRecord.Add(On<>(this, &UIRecord::Open));
}

void UIRecord::OnDestroy() {
    PlayManager::onLoadComplete.Delete(On<>(this, &UIRecord::OnLoadCompleted));
    onShowRecord.Delete(On<>(this, &UIRecord::Open));
    RecordSave::onChanged.Delete(On<RecordSave*>(this, &UIRecord::OnChangedRecord));
    // The level observer exists only once a load has completed, which is what the flag records.
    if (m_bObservingLevel)
        PlayManager::userLevel().DelObserver(On<Zendra::ObEncInt&>(this, &UIRecord::OnChangedLevel));
    // A screen destroyed while shown gives its pause back (its root may already be gone).
    if (std::exchange(m_bPaused, false)) Zendra::TimeManager::ResumeGame();
}

void UIRecord::Show(bool bShow) {
    engine::Entity* root = m_objRoot.get();
    // A repeated open or close stops here, before the pause is touched: two opens take one pause,
    // and one close gives it back.
    if (!root || root->activeSelf() == bShow) return;
    Zendra::EntityExtensions::SetActiveWithPause(root, bShow);
    m_bPaused = bShow;
}

void UIRecord::OnLoadCompleted() {
    // After a reload the level observer is registered again: the duplicate is refused quietly first.
    if (m_bObservingLevel)
        PlayManager::userLevel().DelObserver(On<Zendra::ObEncInt&>(this, &UIRecord::OnChangedLevel));
    m_bObservingLevel = true;
    PlayManager::userLevel().AddObserver(On<Zendra::ObEncInt&>(this, &UIRecord::OnChangedLevel), true);
    // Written directly, since the change event reports just what happens after the subscription.
    OnChangedRecord(&PlayManager::playRecord());
    RecordSave::onChanged.Add(On<RecordSave*>(this, &UIRecord::OnChangedRecord));
}

void UIRecord::OnChangedLevel(Zendra::ObEncInt& level) {
    SetText(m_txtLevel, std::to_string(level.Value()));
}

void UIRecord::OnChangedRecord(RecordSave* record) {
    // A null record shows the figures of a default-constructed one instead of leaving the old
    // text.
    const RecordSave none;
    const RecordSave& r = record ? *record : none;
    SetText(m_txtTotalWinLose, Defines::Text::GetRecordText(r.totalWin(), r.totalLose()));
    SetText(m_txtTotalWinRate, Defines::Text::GetWinRate(r.totalWin(), r.totalLose()));
    SetText(m_txtTotalEarns, Money(r.totalEarnMoney()));
    SetText(m_txtTotalLoss, Money(r.totalLossMoney()));
    SetText(m_txtTopEarn, Money(r.topEarnMoney()));
    SetText(m_txtTopScore, std::to_string(r.topScore()) + Defines::Text::SCORE);
    SetText(m_txtTopGo, std::to_string(r.topGo()) + Defines::Text::GO);
    SetText(m_txtTopWinStreak, Defines::Text::GetWinStreakText(r.topWinStreak()));
    SetText(m_txtCurWinStreak, Defines::Text::GetWinStreakText(r.curWinStreak()));
    SetText(m_txtTotalGoCount, std::to_string(r.totalGoCount()) + Defines::Text::GO);
    SetText(m_txtTotalStopCount, std::to_string(r.totalStopCount()) + Defines::Text::STOP);
}

}  // namespace Moonfield
