/*
 * Ties the popup to two static events: Start hides it and then subscribes, OnDestroy withdraws the
 * same two handlers.
 */
#include "screens/framework/popups/UIPopupPause.h"

#include "core/time/TimeManager.h"
#include "online/ads/AdManager.h"

namespace Zendra {

void UIPopupPause::OnTimeOut() {
    Open();
}

void UIPopupPause::OnClosedRewardVideo() {
    CloseSilently();
}

void UIPopupPause::Start() {
    CloseSilently();
    TimeManager::onTimeOut.Add(EventEx::On<>(this, &UIPopupPause::OnTimeOut));
    Ads::AdManager::onClosedVideo.Add(EventEx::On<>(this, &UIPopupPause::OnClosedRewardVideo));
    m_bSubscribed = true;
}

void UIPopupPause::OnDestroy() {
    UIPopupBase::OnDestroy();
    // If Start never ran, neither handler was added, so there is nothing to withdraw.
    if (!m_bSubscribed) return;
    // Names the same object and method as the Add in Start; the two lists have to stay in step.
    TimeManager::onTimeOut.Delete(EventEx::On<>(this, &UIPopupPause::OnTimeOut));
    Ads::AdManager::onClosedVideo.Delete(EventEx::On<>(this, &UIPopupPause::OnClosedRewardVideo));
}

}  // namespace Zendra
