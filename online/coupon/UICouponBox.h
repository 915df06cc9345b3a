#pragma once
// The coupon popup: the player types a code into the field and submits it with the button or the Return
// key; a refusal shows its text on the message line and the popup stays open, a redeemed code closes it.
// The game clock is paused from opening to closing, and given back when the popup is destroyed open.
#include <string>

#include "core/events/EventEx.h"
#include "core/time/TimeManager.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "online/coupon/ServerCouponBox.h"
#include "screens/framework/popups/UIPopupGlobal.h"

namespace Zendra {

class UICouponBox : public UIPopupGlobal<UICouponBox> {
public:
    engine::Ref<engine::InputField> m_inputCoupon;
    engine::Ref<engine::Button> m_btnInput;
    engine::Ref<engine::Label> m_txtMessage;
    // Scene data or Initialize; the message line's own text becomes the default when none is given.
    std::string m_szDefaultMsg;
    std::string m_szErrorCloud;
    std::string m_szErrorNotExist;
    std::string m_szErrorExpired;
    std::string m_szErrorRewarded;

    using UIPopupBase::Open;
    void Open(const EventEx::On<>& onClose) override;
    void Close() override;

    void OnClickInput();
    void OnInputCoupon(const std::string& code);
    void OnCouponRewarded(const ServerCouponData* record);
    void OnCouponRewardFailed(const std::string& code, ServerCouponBox::ERROR error);
    void Initialize(std::string defaultMsg, std::string errorCloud, std::string errorNotExist,
                    std::string errorExpired, std::string errorRewarded);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowMessage(const std::string& text);
    EventEx::On<const ServerCouponData*> RewardedHandler() { return {this, &UICouponBox::OnCouponRewarded}; }
    EventEx::On<std::string, ServerCouponBox::ERROR> FailedHandler() {
        return {this, &UICouponBox::OnCouponRewardFailed};
    }

    TimeManager::PauseHandler m_pauseHandler;
};

}  // namespace Zendra
