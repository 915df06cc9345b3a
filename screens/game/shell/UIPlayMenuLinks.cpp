/*
 * Opens the online screens from the play menu's links. The options popup's coupon and record
 * entries are bound to the same handlers.
 */
#include "screens/game/shell/UIPlayMenuLinks.h"

#include <string>

#include "core/log/DebugEmpty.h"
#include "online/coupon/UICouponBox.h"
#include "online/mail/UIMailPopup.h"
#include "online/options/UIOptionBase.h"
#include "screens/game/record/UIRecord.h"

namespace Moonfield {

namespace {

// Popup needs a static RequestOpen whose result is false when it cannot open; that case is only
// logged, with what as the name.
template <class Popup>
void OpenOrLog(const char* what) {
    if (!Popup::RequestOpen(Zendra::EventEx::On<>()))
        Zendra::Debug::LogWarning(std::string("UIPlayMenuLinks - no ") + what + " is placed");
}

}  // namespace

void UIPlayMenuLinks::Start() {
    // The options are placed after the play menu, so this lookup would come too early while the
    // row is being built.
    Zendra::UIOptionBase* options = Zendra::UIOptionBase::GetPopup();
    if (!options) return;
    options->m_onCoupon.AddListener(engine::SceneAction<>::Member(this, &UIPlayMenuLinks::OnClickCoupon));
    options->m_onRecord.AddListener(engine::SceneAction<>::Member(this, &UIPlayMenuLinks::OnClickRecord));
}

void UIPlayMenuLinks::OnClickMail() {
    OpenOrLog<Zendra::UIMailBox<Zendra::UIMailBoxItem>>("mail box");
}

void UIPlayMenuLinks::OnClickCoupon() {
    OpenOrLog<Zendra::UICouponBox>("coupon box");
}

void UIPlayMenuLinks::OnClickRecord() {
    UIRecord::ShowRecord();
}

void UIPlayMenuLinks::OnClickOptions() {
    OpenOrLog<Zendra::UIOptionBase>("options popup");
}

}  // namespace Moonfield
