#pragma once
// The result popups of a settled hand: the score, the bet per point and the money moved, confirmed with
// OK, which finishes the game once however often it is pressed. The win popup opens after its
// celebration, with the new-best and opponent-broke marks, the share button for a big win and the
// advert that pays the win again; the lose popup opens at once, with the advert that returns half of a
// heavy loss while the player still has money, or the lotto button.
#include <cstdint>
#include <string>

#include "core/events/EventEx.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "game/board/ResultInfo.h"
#include "online/social/UIButtonShare.h"
#include "screens/framework/popups/UIPopupBase.h"

namespace Moonfield {

class UIResult : public Zendra::UIPopupBase {
public:
    engine::Ref<engine::Label> m_txtBetMoney;
    engine::Ref<engine::Label> m_txtScore;
    engine::Ref<engine::Label> m_txtMoney;

    void SetBetMoney(std::int64_t iBetMoney);
    void SetScore(int iScore, std::int64_t iMultiplier);
    void SetEarnMoney(std::int64_t iEarnMoney);
    // Scene bindings. OK on a closed popup does nothing: a second press finishes nothing again.
    virtual void OnClickOk();
    virtual void OnClickDetail() {}
    void OnAdUnavailable();

protected:
    void SetTexts(const ResultInfo& info, std::int64_t iShownMoney);
};

class UIResultWin : public UIResult {
public:
    // Total score, money won and the continuation that opens the popup.
    static inline Zendra::EventEx::Type<int, std::int64_t, Zendra::EventEx::On<>> onPlayerWinEffect;

    engine::Ref<engine::Entity> m_objEnemyBankruptcy;
    engine::Ref<engine::Entity> m_objBestScore;
    engine::Ref<engine::Entity> m_objAdButton;
    // The share button's entity; the message it shares while shown, handed to its share component.
    engine::Ref<engine::Entity> m_btnShare;
    engine::Ref<Zendra::UIButtonShare> m_share;
    std::string m_szShareMessage;

    void OnPlayerWin(const ResultInfo* info);
    void OnFinishedWinEffect();
    void OnClickOk() override;
    void OnClickLand();
    void OnWatchAd(bool bRewarded);

protected:
    void Start() override;
    void OnDestroy() override;
};

class UIResultLose : public UIResult {
public:
    enum class MODE : int { LOTTO = 0, RECOVER = 1 };
    // A loss of at least this total, by a player with money left, offers the recovery advert.
    static constexpr std::int64_t RECOVER_TOTAL_SCORE = 1000;

    engine::Ref<engine::Entity> m_objLottoButton;
    engine::Ref<engine::Entity> m_objRecoverButton;
    MODE m_eMode = MODE::LOTTO;

    void SetMode(MODE eMode);
    void OnPlayerLose(const ResultInfo* info);
    void OnWatchAdRestore(bool bRewarded);

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Moonfield
