#pragma once
// The game's leaderboards by name, and the service's id of each, read from the data folder's
// "leaderboards.json" ({"boards": {name: id, ...}}) at the first look-up.
#include <string>

namespace services {

class LeaderboardIds {
public:
    static constexpr const char* FILE_NAME = "leaderboards.json";

    static constexpr const char* TOP_WIN_COUNT = "TOP_WIN_COUNT";
    static constexpr const char* BEST_WIN_STREAK = "BEST_WIN_STREAK";
    static constexpr const char* BEST_SCORE = "BEST_SCORE";
    static constexpr const char* BEST_PRIZE = "BEST_PRIZE";
    static constexpr const char* TOP_LEVEL = "TOP_LEVEL";

    // The id of the board `name`; "" (with a log line) for a name the settings do not map.
    static std::string IdOf(const std::string& name);
    // Reads the settings again at the next look-up (tests, a changed data folder).
    static void Reload();
};

}  // namespace services
