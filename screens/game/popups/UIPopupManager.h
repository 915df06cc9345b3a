#pragma once
// Routes the game's notices and questions into the one popup of each kind: the hub's notice, question and
// special money notice, the board's draw and ppeok notices and the rewarded payouts. No queue: a request
// goes at once into its popup, replacing what it showed. A popup missing from the scene runs the OK or
// yes continuation at once, so that no request leaves the game waiting.
#include <cstdint>
#include <string>

#include "core/events/EventEx.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "screens/game/popups/UIPopupBase.h"

namespace Moonfield {

class UIPopupManager : public engine::Component {
public:
    using OnDone = Zendra::EventEx::On<>;

    // Scene data; any may be missing.
    engine::Ref<UIPopupOk> m_uiPopupOk;
    engine::Ref<UIPopupYesNo> m_uiPopupYesNo;
    engine::Ref<UIPopupOkMoney> m_uiPopupOkMoney;
    engine::Ref<UIPopupOkMoney> m_uiSpecialPopupOkMoney;

    void OpenOkPopup(const std::string& newTitle, const std::string& newMessage, const OnDone& onClickOk);
    void OpenYesNoPopup(const std::string& newTitle, const std::string& newMessage, const OnDone& onClickYes,
                        const OnDone& onClickNo);
    void OpenOkMoneyPopup(const std::string& newTitle, const std::string& newMessage, std::int64_t iMoney,
                          const OnDone& onConfirm);
    void OpenSpecialOkMoneyPopup(const std::string& newTitle, const std::string& newMessage,
                                 std::int64_t iMoney, const OnDone& onConfirm);
    void OnDrawGame(const OnDone& onConfirm);
    void OnFirstShit(std::int64_t iMoney, const OnDone& onConfirm);
    void OnThreeShit(std::int64_t iMoney, const OnDone& onConfirm);
    void OnRvWinPrize(std::int64_t iEarnMoney);
    void OnRvRestoreLoss(std::int64_t iRestoreMoney);
    void OnRvRestoreBankruptcy(std::int64_t iRestoreMoney);
    void OnRequestReview(Zendra::EventEx::On<> onReview);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Attach(bool bAdd);
    bool m_bStarted = false;
};

}  // namespace Moonfield
