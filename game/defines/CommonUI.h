#pragma once
// The common popups asked for by game code without knowing the screens: a notice, a question, a notice
// with money, the not-enough-money notice and the attendance notice. Each request is a static event the
// popup layer answers; when nothing listens, the OK, yes or confirm continuation runs at once, so the game
// never waits on a missing screen. Also the level and money checks and the no-advert notice.
#include <cstdint>
#include <string>

#include "core/events/EventEx.h"

namespace Moonfield {

class CommonUI {
public:
    using On = Zendra::EventEx::On<>;

    // title, message, on OK.
    static inline Zendra::EventEx::Type<std::string, std::string, On> onShowNotice;
    // title, message, on yes, on no.
    static inline Zendra::EventEx::Type<std::string, std::string, On, On> onShowYesNo;
    // title, message, money, on OK.
    static inline Zendra::EventEx::Type<std::string, std::string, std::int64_t, On> onShowSpecialNoticeMoney;
    static inline Zendra::EventEx::Type<> onFailedWithdrawCooltime;
    // title.
    static inline Zendra::EventEx::Type<std::string> onFailedNotEnoughMoney;
    static inline Zendra::EventEx::Type<bool> onShowLotto;
    // on confirm.
    static inline Zendra::EventEx::Type<On> onShowAttendance;

    static void ShowNotice(const std::string& newTitle, const std::string& szMessage, const On& onClickOk);
    // Without a listener the yes continuation runs; the no continuation never does.
    static void ShowYesNo(const std::string& newTitle, const std::string& szMessage, const On& onClickYes,
                          const On& onClickNo);
    static void ShowNoticeMoney(const std::string& newTitle, const std::string& szMessage,
                                std::int64_t iMoney, const On& onClickOk);
    // True when the player's level is at least iLevel; otherwise the not-enough-level notice and false.
    static bool CheckUserLevel(int iLevel, const On& onConfirmNotEnoughLevel);
    // True when the player holds at least iNeedMoney; otherwise false after the not-enough-money popup
    // (which then takes no continuation) or, without one, the notice with the continuation as its OK.
    static bool CheckUserMoney(std::int64_t iNeedMoney, const On& onConfirmNotEnoughMoney);
    // The notice for a rewarded advert that cannot be shown: no network, or still loading.
    static void ShowRvUnavailable();
    static void ShowAttendance(const On& onConfirm);

private:
    CommonUI() = delete;
};

}  // namespace Moonfield
