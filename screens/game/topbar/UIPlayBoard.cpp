/*
 * Writes the top bar's texts and gauges whenever the play manager, the record or the super-bet
 * multiplier reports a change. Start subscribes the handlers and OnDestroy takes the same set off
 * again, so a handler added to one belongs in the other too. OnLoadComplete reads level, bet,
 * record and gauges at once; later events bring only the part that changed.
 */
#include "screens/game/topbar/UIPlayBoard.h"

#include "engine/text/Format.h"
#include "game/board/PlayBoard.h"
#include "game/defines/Defines.h"
#include "game/play/Level.h"
#include "game/play/PlayManager.h"
#include "game/play/RecordSave.h"

namespace Moonfield {

using Zendra::EventEx::On;

void UIPlayBoard::Start() {
    // The data may have loaded before this bar started, and that event would then be missed.
    if (PlayManager::isDataLoaded) OnLoadComplete();
    PlayManager::onLoadComplete.Add({this, &UIPlayBoard::OnLoadComplete});
    PlayManager::onChangedLevel.Add({this, &UIPlayBoard::OnChangedLevel});
    PlayManager::onSuperBetStatus.Add({this, &UIPlayBoard::OnSuperBetStatus});
    RecordSave::onChanged.Add({this, &UIPlayBoard::OnPlayRecord});
    PlayBoard::s_iSuperBet.AddObserver(On<Zendra::ObInt&>(this, &UIPlayBoard::OnSuperBetMultiplier), true);
    m_bSubscribed = true;
}

void UIPlayBoard::OnDestroy() {
    // Done before the early return, because TimeScale can have paused through this handler even if
    // Start never ran.
    m_pauseHandler.Resume();
    if (!m_bSubscribed) return;
    PlayManager::onLoadComplete.Delete({this, &UIPlayBoard::OnLoadComplete});
    PlayManager::onChangedLevel.Delete({this, &UIPlayBoard::OnChangedLevel});
    PlayManager::onSuperBetStatus.Delete({this, &UIPlayBoard::OnSuperBetStatus});
    RecordSave::onChanged.Delete({this, &UIPlayBoard::OnPlayRecord});
    PlayBoard::s_iSuperBet.DelObserver(On<Zendra::ObInt&>(this, &UIPlayBoard::OnSuperBetMultiplier));
}

void UIPlayBoard::OnLoadComplete() {
    SetLevel(PlayManager::userLevel().Value());
    SetBetMoney(PlayManager::currentBet());
    OnPlayRecord(&PlayManager::playRecord());
    OnSuperBetStatus(&PlayManager::superBetStatus());
}

void UIPlayBoard::SetLevel(int iLevel) {
    if (m_txtLevel) m_txtLevel->setText(engine::FormatArg(iLevel).ToString(Defines::Text::LEVEL_TO_STRING));
}

void UIPlayBoard::SetBetMoney(std::int64_t iBetMoney) {
    if (m_txtBetMoney) m_txtBetMoney->setText(Defines::Text::GetBetMoney(iBetMoney));
}

void UIPlayBoard::OnPlayRecord(RecordSave* record) {
    if (!record || !m_txtPlayRecord) return;
    std::string text = Defines::Text::GetRecordText(record->totalWin(), record->totalLose());
    // A streak is named from two wins on; a single win adds nothing.
    if (record->curWinStreak() > 1) text += " " + Defines::Text::GetWinStreakText(record->curWinStreak());
    m_txtPlayRecord->setText(text);
}

// Each slot shows win, fail or neither: {true, false} lights win on slot 0 and fail on slot 1 and
// leaves the rest empty. A null list clears them all.
void UIPlayBoard::OnSuperBetStatus(const std::vector<bool>* list) {
    const std::size_t length = list ? list->size() : 0;
    for (std::size_t i = 0; i < m_arrSuperBetGauges.size(); ++i)
        if (m_arrSuperBetGauges[i]) m_arrSuperBetGauges[i]->SetActive(i < length && (*list)[i]);
    for (std::size_t i = 0; i < m_arrSuperBetFails.size(); ++i)
        if (m_arrSuperBetFails[i]) m_arrSuperBetFails[i]->SetActive(i < length && !(*list)[i]);
}

void UIPlayBoard::OnChangedLevel(std::shared_ptr<const Level> preLevel, std::shared_ptr<const Level> newLevel,
                                 Zendra::EventEx::On<> onConfirm) {
    (void)preLevel;
    (void)onConfirm;  // the level-up popup answers it
    // Without a new level the bar falls back to level 0 and bet 0.
    SetLevel(newLevel ? newLevel->no() : 0);
    SetBetMoney(newLevel ? newLevel->betMoney() : 0);
}

void UIPlayBoard::OnSuperBetMultiplier(Zendra::ObInt& value) {
    if (!m_txtSuperBetMulti) return;
    // Values below 2 empty the text; 4 gives "4" followed by the multiplier text.
    const int multi = value.Value();
    m_txtSuperBetMulti->setText(multi < 2 ? std::string()
                                          : std::to_string(multi) + Defines::Text::MULTIPLIER);
}

void UIPlayBoard::Show(bool bShow) {
    if (m_animator) m_animator->SetBool(Defines::Animation::Hash::Show, bShow);
}

// Just the sign matters: 0.5 resumes like 1 does, while zero or less pauses.
void UIPlayBoard::TimeScale(float fScale) {
    if (fScale > 0)
        m_pauseHandler.Resume();
    else
        m_pauseHandler.Pause();
}

}  // namespace Moonfield
