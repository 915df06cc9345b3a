/*
 * Fills a panel with one deck's details when the top bar asks for it, and holds a pause for as
 * long as the panel is shown. Open writes the texts first and then shows the root. Showing and
 * hiding both go through Show, which keeps the flag, the root and the pause in step.
 */
#include "screens/game/markers/UIDeckDetail.h"

#include <algorithm>
#include <climits>

#include "core/text/StringExtensions.h"
#include "game/board/PlayBoard.h"
#include "game/defines/Defines.h"
#include "game/scoring/UserDeck.h"
#include "game/scoring/UserDeckExtensions.h"
#include "screens/game/topbar/UIUserDeck.h"

namespace Moonfield {

void UIDeckDetail::Awake() {
    // Taken from the root's real state, so that Start's Show(false) still hides a panel placed
    // visible instead of returning early.
    m_bShow = m_objRoot && m_objRoot->activeSelf();
}

void UIDeckDetail::Start() {
    UIUserDeck::onDeckDetail.Add({this, &UIDeckDetail::Open});
    m_bSubscribed = true;
    Show(false);
}

void UIDeckDetail::OnDestroy() {
    // A panel destroyed while open would otherwise leave the clock paused.
    m_pauseHandler.Resume();
    if (m_bSubscribed) UIUserDeck::onDeckDetail.Delete({this, &UIDeckDetail::Open});
}

void UIDeckDetail::Open(UserDeck* newDeck) {
    Initialize(newDeck);
    Show(true);
}

void UIDeckDetail::Initialize(UserDeck* newDeck) {
    if (!newDeck) return;
    if (m_txtTitle)
        m_txtTitle->setText(newDeck->isPlayer() ? Defines::Text::PLAYER_DECK_DETAIL_TITLE
                                                : Defines::Text::ENEMY_DECK_DETAIL_TITLE);
    m_calcTextGwang.Initialize(newDeck->GetCalculator(Card::TYPE::GWANG));
    m_calcTextMung.Initialize(newDeck->GetCalculator(Card::TYPE::MUNG));
    m_calcTextDdee.Initialize(newDeck->GetCalculator(Card::TYPE::DDEE));
    m_calcTextPee.Initialize(newDeck->GetCalculator(Card::TYPE::PEE_A));
    if (m_txtExtraCombi) m_txtExtraCombi->setText(UserDeckExtensions::GetExtraCombiDescription(newDeck));
    UserDeck* enemy = newDeck->enemyDeck();
    if (m_txtEnemyBak) {
        const std::string bak =
            enemy ? UserDeckExtensions::GetBakDescription(enemy, newDeck->isEnoughScore()) : "";
        m_txtEnemyBak->setText(Zendra::StringExtensions::Attach(
            bak,
            Defines::Text::GetBetMultiDescription(PlayBoard::nagariCount(), PlayBoard::superBetMultiplier()),
            Defines::Text::DELIMETER_COMMA));
    }
    if (m_txtScore) {
        int iScore = 0;
        std::int64_t iMultiply = 0;
        UserDeck::CalcScore(newDeck, enemy, iScore, iMultiply);
        const std::int64_t bet = PlayBoard::totalBetMultiplier();
        // The division tests for overflow before multiplying. With a bet of 4 the limit is
        // 536870911, so a multiplied score of 600000000 is capped at INT_MAX. A bet of 0 skips the
        // division and gives 0.
        const std::int64_t total = bet != 0 && iMultiply > INT_MAX / bet
                                       ? INT_MAX
                                       : std::clamp<std::int64_t>(iMultiply * bet, 0, INT_MAX);
        m_txtScore->setText(Defines::Text::GetScore(iScore, static_cast<int>(total)));
    }
}

void UIDeckDetail::Show(bool bShow) {
    // Repeated calls stop here, so one opening takes one pause.
    if (m_bShow == bShow) return;
    m_bShow = bShow;
    if (m_objRoot) m_objRoot->SetActive(bShow);
    if (bShow)
        m_pauseHandler.Pause();
    else
        m_pauseHandler.Resume();
}

}  // namespace Moonfield
