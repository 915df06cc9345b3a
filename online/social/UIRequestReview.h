#pragma once
// Asks the player now and then to rate the app in the store: every m_iRepeatInterval-th request of a
// launch asks, until the player once accepted (kept in the encrypted preferences). A listener of
// onRequestStoreReview asks with its own texts and runs the acceptance action on a yes; without one the
// framework's question asks. Accepting opens the store page through the link opener. The component's
// settings are copied into the statics when it starts, so the request works from anywhere.
#include <string>

#include "core/events/EventEx.h"
#include "engine/Component.h"

namespace Zendra {

class UIRequestReview : public engine::Component {
public:
    static constexpr const char* PREFS_KEY_REVIEW = "PREFS_KEY_REVIEW";

    // Scene data; the store link and the interval from the online settings by default.
    std::string m_szUrlAppStore;
    std::string m_szUrlGooglePlay;
    int m_iRepeatInterval = 5;
    std::string m_szReviewTitle = "Did you enjoy the game?";
    std::string m_szReviewMessage = "Please rate the game";

    // Handlers get the acceptance action.
    static inline EventEx::Type<EventEx::On<>> onRequestStoreReview;

    UIRequestReview();

    // Counts one request and asks when it is due.
    static void RequestStoreReview();
    // The acceptance: the store page, and no question ever again.
    static void OnClickReview();

    static const std::string& marketUrl() { return MARKET_URL; }
    static int currentCheckCount() { return s_iCurrentCheckCount; }
    // Back to a fresh launch without the component (tests).
    static void ResetStatics();

protected:
    void Start() override;

private:
    static inline std::string MARKET_URL;
    static inline int s_iCurrentCheckCount = 0;
    static inline int s_iRepeatInterval = 0;
    static inline std::string s_szReviewTitle;
    static inline std::string s_szReviewMessage;
};

}  // namespace Zendra
