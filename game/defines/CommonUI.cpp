/*
 * Passes popup requests to whatever listens on the matching static event, and runs the go-ahead
 * continuation itself when nothing does. The requests go through Raise, whose result tells whether
 * somebody was listening, not whether the popup worked. The level and money checks read the
 * player's values from PlayManager and ask for a popup only when these fall short.
 */
#include "game/defines/CommonUI.h"

#include <exception>
#include <type_traits>

#include "core/log/DebugEmpty.h"
#include "core/numbers/LongExtensions.h"
#include "engine/device/Device.h"
#include "engine/text/Format.h"
#include "game/defines/Defines.h"
#include "game/play/PlayManager.h"

namespace Moonfield {

namespace {

// Raises a request at the popup layer. A failing popup stays on its side: the request only logs it.
template <class... Args>
bool Raise(const Zendra::EventEx::Type<Args...>& request, const std::type_identity_t<Args>&... args) {
    if (request.isEmpty()) return false;
    try {
        request.Call(args...);
    } catch (const std::exception& e) {
        Zendra::Debug::LogErrorFormat("CommonUI request failed: {0}", std::string(e.what()));
    }
    // True even after a logged exception, so the caller does not run the continuation on top of a
    // listener that may already have run it.
    return true;
}

// A text whose placeholders do not fit the argument is shown unfilled, so the notice still
// appears.
std::string Fill(const std::string& format, const engine::FormatArg& arg) {
    try {
        return engine::Format(format, {arg});
    } catch (const engine::FormatError&) {
        return format;
    }
}

}  // namespace

void CommonUI::ShowNotice(const std::string& newTitle, const std::string& szMessage, const On& onClickOk) {
    if (Raise(onShowNotice, newTitle, szMessage, onClickOk)) return;
    onClickOk();
}

void CommonUI::ShowYesNo(const std::string& newTitle, const std::string& szMessage, const On& onClickYes,
                         const On& onClickNo) {
    if (Raise(onShowYesNo, newTitle, szMessage, onClickYes, onClickNo)) return;
    onClickYes();
}

void CommonUI::ShowNoticeMoney(const std::string& newTitle, const std::string& szMessage, std::int64_t iMoney,
                               const On& onClickOk) {
    if (Raise(onShowSpecialNoticeMoney, newTitle, szMessage, iMoney, onClickOk)) return;
    onClickOk();
}

bool CommonUI::CheckUserLevel(int iLevel, const On& onConfirmNotEnoughLevel) {
    if (PlayManager::userLevel().Value() >= iLevel) return true;
    ShowNotice(Defines::Text::NOT_ENOUGH_USER_LEVEL, Fill(Defines::Text::NEED_LEVEL_FORMAT, iLevel),
               onConfirmNotEnoughLevel);
    return false;
}

bool CommonUI::CheckUserMoney(std::int64_t iNeedMoney, const On& onConfirmNotEnoughMoney) {
    // Holding exactly the amount is enough: 500 held against 500 needed passes, 499 does not.
    if (PlayManager::playerMoney().Value() >= iNeedMoney) return true;
    // The notice is only for when no money popup listens; a popup that throws still counts as
    // listening, so the notice does not follow it.
    if (!Raise(onFailedNotEnoughMoney, Defines::Text::NOT_ENOUGH_USER_MONEY))
        ShowNotice(Defines::Text::NOT_ENOUGH_USER_MONEY,
                   Fill(Defines::Text::NEED_MONEY_FORMAT, Zendra::LongExtensions::ToStringKorean(iNeedMoney)),
                   onConfirmNotEnoughMoney);
    return false;
}

void CommonUI::ShowRvUnavailable() {
    // Read on each call, so the message follows the network state of that moment.
    const bool bOffline = engine::Device::internetReachability() == engine::NetworkReachability::NotReachable;
    ShowNotice(Defines::Text::RV_UNAVAILABLE_TITLE,
               bOffline ? Defines::Text::CHECK_NETWORK_CONNECTION_MESSAGE : Defines::Text::RV_LOADING_MESSAGE,
               {});
}

void CommonUI::ShowAttendance(const On& onConfirm) {
    if (Raise(onShowAttendance, onConfirm)) return;
    onConfirm();
}

}  // namespace Moonfield
