/*
 * Takes a coupon code from the player, hands it to ServerCouponBox and reacts to the answer. Start
 * connects the field and the button to the two submitting methods and subscribes to the box's
 * static rewarded and failed events; a success leads to Close, a failure to ShowMessage. Those
 * events outlive the popup, so OnDestroy has to take both subscriptions back. Open and Close
 * bracket the clock pause through m_pauseHandler.
 */
#include "online/coupon/UICouponBox.h"

#include <utility>

#include "core/components/ButtonEx.h"
#include "engine/ui/SceneEvent.h"
#include "screens/framework/widgets/InputFieldEx.h"

namespace Zendra {

void UICouponBox::Open(const EventEx::On<>& onClose) {
    UIPopupGlobal<UICouponBox>::Open(onClose);
    m_pauseHandler.Pause();
    // Puts the prompt back, so that a refusal left from the previous opening is not shown again.
    ShowMessage(m_szDefaultMsg);
}

void UICouponBox::Close() {
    UIPopupGlobal<UICouponBox>::Close();
    m_pauseHandler.Resume();
}

void UICouponBox::OnClickInput() {
    // Without a field an empty code is sent on; this class does not judge codes itself.
    const engine::InputField* input = m_inputCoupon.get();
    ServerCouponBox::RequestCouponReward(input ? input->text() : std::string());
}

void UICouponBox::OnInputCoupon(const std::string& code) {
    ServerCouponBox::RequestCouponReward(code);
}

void UICouponBox::OnCouponRewarded(const ServerCouponData* record) {
    (void)record;
    Close();
}

void UICouponBox::OnCouponRewardFailed(const std::string& code, ServerCouponBox::ERROR error) {
    (void)code;
    switch (error) {
        case ServerCouponBox::ERROR::NOT_INITIALIZED:
            ShowMessage(m_szErrorCloud);
            break;
        case ServerCouponBox::ERROR::NOT_EXIST:
            ShowMessage(m_szErrorNotExist);
            break;
        case ServerCouponBox::ERROR::EXPIRED:
            ShowMessage(m_szErrorExpired);
            break;
        case ServerCouponBox::ERROR::REWARDED:
            ShowMessage(m_szErrorRewarded);
            break;
        // An error without a text of its own falls back to the prompt, which also replaces an
        // earlier refusal.
        default:
            ShowMessage(m_szDefaultMsg);
            break;
    }
}

void UICouponBox::Initialize(std::string defaultMsg, std::string errorCloud, std::string errorNotExist,
                             std::string errorExpired, std::string errorRewarded) {
    m_szDefaultMsg = std::move(defaultMsg);
    m_szErrorCloud = std::move(errorCloud);
    m_szErrorNotExist = std::move(errorNotExist);
    m_szErrorExpired = std::move(errorExpired);
    m_szErrorRewarded = std::move(errorRewarded);
}

void UICouponBox::ShowMessage(const std::string& text) {
    if (engine::Label* line = m_txtMessage.get()) line->setText(text);
}

void UICouponBox::Start() {
    UIPopupGlobal<UICouponBox>::Start();
    InputFieldEx::AddListnerOnEnter(
        m_inputCoupon.get(), engine::SceneAction<std::string>::Member(this, &UICouponBox::OnInputCoupon),
        true);
    ButtonEx::AddListnerOnClick(m_btnInput.get(),
                                engine::SceneAction<>::Member(this, &UICouponBox::OnClickInput), true);
    ServerCouponBox::onServerCouponRewarded.Add(RewardedHandler());
    ServerCouponBox::onServerCouponFailed.Add(FailedHandler());
    // ShowMessage overwrites the label, so its own text has to be kept here for later openings to
    // show. A default that was already given wins.
    if (m_szDefaultMsg.empty())
        if (const engine::Label* line = m_txtMessage.get()) m_szDefaultMsg = line->text();
}

void UICouponBox::OnDestroy() {
    UIPopupGlobal<UICouponBox>::OnDestroy();
    // Destroyed open (a scene change): the clock must not stay paused on this popup's account.
    m_pauseHandler.Resume();
    // The two handler methods build a new handler on each call, from the same object and method as
    // in Start; that pair is what ties this removal to the earlier Add.
    ServerCouponBox::onServerCouponRewarded.Delete(RewardedHandler());
    ServerCouponBox::onServerCouponFailed.Delete(FailedHandler());
}

}  // namespace Zendra
