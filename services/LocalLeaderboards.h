#pragma once
// The leaderboards on this machine, and the double of tests: every submission is kept per board (the
// best score, higher being better, and the last HISTORY_LENGTH submissions in order) and every opening
// of the overlay is recorded. The boards are kept between runs either in a file of their own, replaced
// whole (through a temporary beside it, so a killed run leaves the old or the new one) at Flush() and at
// the end of the service, or as one value of the plain preference store, encoded when the store saves
// after a submission, so that they reach the device in the store's own save with the progress that made
// them (no write of their own, one encoding per save however many submissions). Safe from any thread.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/ILeaderboards.h"

namespace services {

class LocalLeaderboards : public ILeaderboards, public std::enable_shared_from_this<LocalLeaderboards> {
public:
    static constexpr const char* FILE_NAME = "leaderboards.json";
    // The preference store's key of the boards kept in the store.
    static constexpr const char* PREFS_KEY = "leaderboards";
    // Submissions kept per board: the file is rewritten at each one, so it must not grow with the game.
    static constexpr std::size_t HISTORY_LENGTH = 100;
    // The boards' file in the player's data folder.
    static std::filesystem::path DefaultFile();

    // An empty `file` keeps the boards in memory only; a file that does not read starts empty, logged.
    explicit LocalLeaderboards(std::filesystem::path file = {});
    // Kept in the preference store under PREFS_KEY; while the store holds no boards yet, those of
    // `earlierFile` (where they were kept before) are taken, a file that does not read logged.
    static std::shared_ptr<LocalLeaderboards> InPreferences(const std::filesystem::path& earlierFile = {});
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
    struct InStore {};
    explicit LocalLeaderboards(InStore) : m_bInPreferences(true) {}

    // The boards of a stored text; false (with a log line naming `source`) when it does not read.
    bool Read(const std::string& text, const std::string& source);
    // With m_mutex held.
    std::string EncodeLocked() const;
    // With m_mutex held; true when the file holds the boards.
    bool WriteLocked();

    std::filesystem::path m_file;
    bool m_bInPreferences = false;
    mutable std::mutex m_mutex;
    std::map<std::string, Board> m_boards;
    // Submissions not in the file yet.
    bool m_dirty = false;
    std::vector<std::string> m_overlayOpenings;
};

}  // namespace services
