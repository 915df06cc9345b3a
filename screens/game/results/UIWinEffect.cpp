/*
 * Plays one timed celebration per win and then runs the continuation that came with it.
 * OnPlayerWin picks and starts the entry, and Update ends it once its time is up. The current
 * index, end time and stored continuation belong together, and an index of -1 means that nothing
 * runs.
 */
#include "screens/game/results/UIWinEffect.h"

#include "engine/Time.h"
#include "game/defines/Defines.h"
#include "screens/game/results/UIResult.h"

namespace Moonfield {

using Zendra::EventEx::On;
using WinEffect = On<int, std::int64_t, On<>>;

bool UIWinEffect::EffectInfo::PlayEffect(std::int64_t iEarnMoney) {
    engine::Entity* effect = m_objEffect.get();
    if (!effect) return false;
    if (engine::Label* text = m_txtMoney.get()) text->setText(Defines::Text::GetMoneyText(iEarnMoney));
    // Hidden and shown again, so that its animation starts from the beginning.
    effect->SetActive(false);
    effect->SetActive(true);
    return true;
}

void UIWinEffect::EffectInfo::StopEffect() {
    if (engine::Entity* effect = m_objEffect.get()) effect->SetActive(false);
}

void UIWinEffect::Start() {
    UIResultWin::onPlayerWinEffect.Add(WinEffect(this, &UIWinEffect::OnPlayerWin));
}

void UIWinEffect::OnDestroy() {
    UIResultWin::onPlayerWinEffect.Delete(WinEffect(this, &UIWinEffect::OnPlayerWin));
}

void UIWinEffect::OnPlayerWin(int iScore, std::int64_t iEarnMoney, On<> onFinished) {
    if (m_iCurEffect >= 0) {
        m_lstEffectInfos[static_cast<std::size_t>(m_iCurEffect)].StopEffect();
        m_iCurEffect = -1;
        m_onFinished.DeleteAll();
    }
    int chosen = -1;
    for (std::size_t i = 0; i < m_lstEffectInfos.size(); ++i) {
        const EffectInfo& info = m_lstEffectInfos[i];
        // Entries without an entity or a positive threshold are passed over. Among the rest, a tie
        // keeps the earlier entry, as the test below is strict.
        if (!info.m_objEffect || info.activeScore() <= 0 || info.activeScore() > iScore) continue;
        if (chosen < 0 ||
            info.activeScore() > m_lstEffectInfos[static_cast<std::size_t>(chosen)].activeScore())
            chosen = static_cast<int>(i);
    }
    if (chosen >= 0 && m_lstEffectInfos[static_cast<std::size_t>(chosen)].PlayEffect(iEarnMoney)) {
        m_iCurEffect = chosen;
        m_onFinished.Set(onFinished);
        m_fEndTime =
            engine::Time::unscaledTime() + m_lstEffectInfos[static_cast<std::size_t>(chosen)].playTime();
        return;
    }
    // With nothing to play, the continuation runs at once, so the result popup still opens.
    onFinished();
}

void UIWinEffect::Update() {
    if (m_iCurEffect < 0 || engine::Time::unscaledTime() < m_fEndTime) return;
    m_lstEffectInfos[static_cast<std::size_t>(m_iCurEffect)].StopEffect();
    // State is cleared before the callback, so a win started from inside it would not be wiped
    // afterwards.
    m_iCurEffect = -1;
    const On<> finished = m_onFinished.Get();
    m_onFinished.DeleteAll();
    finished();
}

}  // namespace Moonfield
