#pragma once
// The leaderboards on this machine, and the double of tests: every submission is kept per board (the
// best score, higher being better, and the last HISTORY_LENGTH submissions in order) and every opening
// of the overlay is recorded. With a file the boards are kept between runs: the file is replaced whole
// (through a temporary beside it, so a killed run leaves the old or the new one) at Flush() and at the
// end of the service, not at each submission; the durable write of a settled hand is the preference
// store's. Safe from any thread.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/ILeaderboards.h"

namespace services {

class LocalLeaderboards : public ILeaderboards {
public:
    static constexpr const char* FILE_NAME = "leaderboards.json";
    // Submissions kept per board: the file is rewritten at each one, so it must not grow with the game.
    static constexpr std::size_t HISTORY_LENGTH = 100;
    // The boards' file in the player's data folder.
    static std::filesystem::path DefaultFile();

    // An empty `file` keeps the boards in memory only; a file that does not read starts empty, logged.
    explicit LocalLeaderboards(std::filesystem::path file = {});
    ~LocalLeaderboards() override;
    LocalLeaderboards(const LocalLeaderboards&) = delete;
    LocalLeaderboards& operator=(const LocalLeaderboards&) = delete;

    void ReportScore(const std::string& leaderboardId, std::int64_t score) override;
    void ShowLeaderboardUI(const std::string& leaderboardId = "") override;
    bool Flush() override;

    // None before the board's first submission.
    std::optional<std::int64_t> bestScore(const std::string& leaderboardId) const;
    std::vector<std::int64_t> history(const std::string& leaderboardId) const;
    // The board id of each opening of the overlay, in order ("" for every board).
    std::vector<std::string> overlayOpenings() const;

    struct Board {
        std::int64_t best = 0;
        std::vector<std::int64_t> history;
    };

private:
    // With m_mutex held; true when the file holds the boards.
    bool WriteLocked();

    std::filesystem::path m_file;
    mutable std::mutex m_mutex;
    std::map<std::string, Board> m_boards;
    // Submissions not in the file yet.
    bool m_dirty = false;
    std::vector<std::string> m_overlayOpenings;
};

}  // namespace services
