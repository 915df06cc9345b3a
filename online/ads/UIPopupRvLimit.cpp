/*
 * Listens to the static cool-down event of the rewarded buttons from Start until destruction. A
 * refusal fills in the message, stores the end time and opens the popup; Update then recomputes
 * the seconds left each frame but touches the label only when the number changes.
 */
#include "online/ads/UIPopupRvLimit.h"

#include "core/numbers/FloatExtensions.h"
#include "core/numbers/IntExtensions.h"
#include "core/text/TimeFormat.h"
#include "engine/Time.h"
#include "online/ads/UIButtonRV.h"

namespace Zendra::Ads {

const TimeFormat* UIPopupRvLimit::s_timeFormat = &TimeFormat::EnglishFullText();
const TimeFormat* UIPopupRvLimit::s_timeFormatRemainSec = &TimeFormat::DefaultHours();

void UIPopupRvLimit::SetLimitMessageFormat(const std::string& messageFormat, const TimeFormat& timeFormat,
                                           const TimeFormat& remainSecFormat) {
    s_szMessageFormat = messageFormat;
    // Only the addresses of the two formats are kept, so both objects must outlive their use here;
    // the message format is copied.
    s_timeFormat = &timeFormat;
    s_timeFormatRemainSec = &remainSecFormat;
}

void UIPopupRvLimit::Start() {
    UIButtonRV::onLimitRewardedTime.Add(
        EventEx::On<int, float>(this, &UIPopupRvLimit::OnLimitRvRewardedTime));
}

void UIPopupRvLimit::OnDestroy() {
    UIPopupGlobal::OnDestroy();
    // The event is static and outlives the popup, so the handler has to be taken off here.
    UIButtonRV::onLimitRewardedTime.Delete(
        EventEx::On<int, float>(this, &UIPopupRvLimit::OnLimitRvRewardedTime));
}

void UIPopupRvLimit::Update() {
    UpdateRemainTime();
}

void UIPopupRvLimit::OnLimitRvRewardedTime(int index, float coolEndTime) {
    if (engine::Label* label = m_txtLimitMessage.get())
        label->setText(UIButtonRV::GetRewardLimitText(index, s_szMessageFormat, s_timeFormat));
    m_fCoolEndTime = coolEndTime;
    // Resetting to -1 makes the next update write the label even when the new wait equals the
    // number last shown.
    m_iRemainSecs = -1;
    UpdateRemainTime();
    Open();
}

void UIPopupRvLimit::UpdateRemainTime() {
    engine::Label* label = m_txtRemainTime.get();
    if (!label) return;
    const int remain =
        FloatExtensions::RemainSecondsToInt(m_fCoolEndTime - engine::Time::realtimeSinceStartup());
    if (remain == m_iRemainSecs) return;
    m_iRemainSecs = remain;
    label->setText(IntExtensions::FromSecondsToText(remain, s_timeFormatRemainSec));
}

}  // namespace Zendra::Ads
