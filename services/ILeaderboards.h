#pragma once
// The game service's leaderboards: scores submitted by leaderboard id (no outcome is reported) and the
// service's leaderboard overlay. The ids of the game's boards come from LeaderboardIds.
#include <cstdint>
#include <memory>
#include <string>

namespace services {

class ILeaderboards {
public:
    virtual ~ILeaderboards() = default;

    virtual void ReportScore(const std::string& leaderboardId, std::int64_t score) = 0;
    // Opens the overlay of every board (an empty id) or of one.
    virtual void ShowLeaderboardUI(const std::string& leaderboardId = "") = 0;
    // Keeps what the submissions since the last call changed where the service keeps it: the settlement
    // of a hand calls it with the rest of its saves. False when that could not be done.
    virtual bool Flush() { return true; }

    // The installed service; the local one (kept in the preference store) when none was installed.
    // Safe from any thread.
    static std::shared_ptr<ILeaderboards> DefaultInstance();
    // Installs `service` (null: back to the local one at the next DefaultInstance()).
    static void SetDefaultInstance(std::shared_ptr<ILeaderboards> service);
};

}  // namespace services
