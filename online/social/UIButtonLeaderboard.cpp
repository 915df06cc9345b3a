/*
 * Opens a leaderboard at a click, at once for a signed-in player and otherwise after a sign-in.
 * The request and the answer are static, so all buttons share one pending board and one sign-in.
 * The answer is only stored by the sign-in callback, and the next Update of one of the buttons
 * takes it and passes it to OnSignedInChanged.
 */
#include "online/social/UIButtonLeaderboard.h"

#include "core/log/DebugEmpty.h"
#include "online/social/UIPopupLeaderboard.h"
#include "services/IGameService.h"
#include "services/ILeaderboards.h"
#include "services/LeaderboardIds.h"

namespace Zendra {

void UIButtonLeaderboard::Awake() {
    if (!m_button) m_button = GetComponent<engine::Button>();
    if (!m_button) Debug::LogError("UIButtonLeaderboard - no button on '" + entity()->name() + "'");
}

void UIButtonLeaderboard::Start() {
    if (engine::Button* button = m_button.get())
        button->onClick().AddListener(
            engine::SceneAction<>::Member(this, &UIButtonLeaderboard::OnButtonClicked));
}

void UIButtonLeaderboard::OnDestroy() {
    // An action built from the same object and method stands for the one added in Start, so other
    // listeners stay.
    if (engine::Button* button = m_button.get())
        button->onClick().RemoveListener(
            engine::SceneAction<>::Member(this, &UIButtonLeaderboard::OnButtonClicked));
}

void UIButtonLeaderboard::OnButtonClicked() {
    if (!m_button) return;
    const std::string platformId = services::LeaderboardIds::IdOf(m_internalID);
    const auto service = services::IGameService::DefaultInstance();
    if (service->isSignedIn()) {
        OpenOverlay(platformId);
        return;
    }
    // Read before SubscribeEvent sets the flag. If board A is touched and then B during the
    // sign-in, B replaces A and no second SignIn starts.
    const bool bAsking = s_bSubscribed;
    SubscribeEvent(platformId);
    // A sign-in already under way answers for the last touched board.
    if (bAsking) return;
    // The callback captures nothing and writes only statics, so it does not matter if this button
    // is destroyed before the answer comes.
    service->SignIn([](bool bSignedIn) {
        std::lock_guard lock(s_answerLock);
        s_signInAnswer = bSignedIn;
    });
}

void UIButtonLeaderboard::OpenOverlay(const std::string& platformId) {
    services::ILeaderboards::DefaultInstance()->ShowLeaderboardUI(platformId);
    UIPopupLeaderboard::RequestOpen(UIPopupLeaderboardInfo{platformId}, EventEx::On<>());
}

void UIButtonLeaderboard::SubscribeEvent(const std::string& platformId) {
    s_reqPlatformID = platformId;
    s_bSubscribed = true;
}

void UIButtonLeaderboard::OnSignedInChanged(bool bSignedIn) {
    if (!s_bSubscribed) return;
    // Cleared on failure as well, otherwise the next click would take the sign-in for still
    // running and start none.
    s_bSubscribed = false;
    const std::string platformId = std::exchange(s_reqPlatformID, std::string());
    if (bSignedIn) OpenOverlay(platformId);
}

void UIButtonLeaderboard::Update() {
    std::optional<bool> answer;
    {
        std::lock_guard lock(s_answerLock);
        // The exchange empties the slot, so one button handles each answer. The lock ends with
        // this block and is not held while the overlay opens.
        answer = std::exchange(s_signInAnswer, std::nullopt);
    }
    if (answer) OnSignedInChanged(*answer);
}

}  // namespace Zendra
