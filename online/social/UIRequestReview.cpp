/*
 * Decides when to ask for a store rating, using statics that Start fills from the component. While
 * the store link is empty, as it is before Start, RequestStoreReview returns without counting.
 */
#include "online/social/UIRequestReview.h"

#include "core/storage/EncryptPrefs.h"
#include "screens/framework/popups/UIPopupYesNo.h"
#include "services/ILinkOpener.h"
#include "services/OnlineSettings.h"

namespace Zendra {

UIRequestReview::UIRequestReview()
    : m_szUrlGooglePlay(services::OnlineSettings::Get().links.storeUrl),
      m_iRepeatInterval(services::OnlineSettings::Get().review.repeatInterval) {}

void UIRequestReview::Start() {
    MARKET_URL = m_szUrlGooglePlay;
    s_iRepeatInterval = m_iRepeatInterval;
    s_szReviewTitle = m_szReviewTitle;
    s_szReviewMessage = m_szReviewMessage;
}

void UIRequestReview::RequestStoreReview() {
    if (MARKET_URL.empty() || EncryptPrefs::GetBool(PREFS_KEY_REVIEW, false)) return;
    // With an interval of 5, calls 1 to 4 end here and the fifth goes on and restarts the count;
    // an interval of 1 or less asks every time.
    if (++s_iCurrentCheckCount < s_iRepeatInterval) return;
    s_iCurrentCheckCount = 0;
    const EventEx::On<> accept(&UIRequestReview::OnClickReview);
    // A true result means a listener took over the question, so the framework's popup stays away.
    if (onRequestStoreReview.Call(accept)) return;
    UIPopupYesNo::RequestOpen(s_szReviewTitle, s_szReviewMessage, accept, EventEx::On<>());
}

void UIRequestReview::OnClickReview() {
    services::ILinkOpener::DefaultInstance()->Open(MARKET_URL);
    EncryptPrefs::SetBool(PREFS_KEY_REVIEW, true);
    EncryptPrefs::Save();
}

void UIRequestReview::ResetStatics() {
    MARKET_URL.clear();
    s_iCurrentCheckCount = 0;
    s_iRepeatInterval = 0;
    s_szReviewTitle.clear();
    s_szReviewMessage.clear();
}

}  // namespace Zendra
