#pragma once
// The scene button that opens one of the game's leaderboards in the game service's overlay (the local
// boards' popup on this machine), signing the player in first when needed: the board asked for last is
// opened once the sign-in succeeds; a failed sign-in drops the request and the next touch asks again.
#include <mutex>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace Zendra {

class UIButtonLeaderboard : public engine::Component {
public:
    // The entity's own button when none is set.
    engine::Ref<engine::Button> m_button;
    // The board's name in the game's table (LeaderboardIds).
    std::string m_internalID;

    // The platform id of the board waiting for a sign-in ("" when none).
    static const std::string& reqPlatformID() { return s_reqPlatformID; }

    void OnButtonClicked();
    // Opens the service's overlay of the board `platformId` and the local boards' popup.
    static void OpenOverlay(const std::string& platformId);
    static void SubscribeEvent(const std::string& platformId);
    static void OnSignedInChanged(bool bSignedIn);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline std::string s_reqPlatformID;
    static inline bool s_bSubscribed = false;
    // The sign-in's answer, given on the service's thread and taken on the main thread.
    static inline std::mutex s_answerLock;
    static inline std::optional<bool> s_signInAnswer;
};

}  // namespace Zendra
