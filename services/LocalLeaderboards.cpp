#include "services/LocalLeaderboards.h"

#include <system_error>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/TextFile.h"
#include "engine/text/JsonRecord.h"

namespace services {

namespace {

struct StoredBoard {
    std::int64_t m_best = 0;
    std::vector<std::int64_t> m_history;
};
JSON_FIELDS(StoredBoard, m_best, m_history)

struct StoredBoards {
    std::map<std::string, StoredBoard> m_boards;
};
JSON_FIELDS(StoredBoards, m_boards)

}  // namespace

std::filesystem::path LocalLeaderboards::DefaultFile() {
    return std::filesystem::path(engine::Application::persistentDataPath()) / FILE_NAME;
}

LocalLeaderboards::LocalLeaderboards(std::filesystem::path file) : m_file(std::move(file)) {
    if (m_file.empty()) return;
    const std::optional<std::string> text = engine::TextFile::Read(m_file);
    if (!text) return;
    std::string error;
    std::optional<StoredBoards> stored = engine::JsonRecord::FromJson<StoredBoards>(*text, &error);
    if (!stored) {
        engine::Log::Write(engine::LogLevel::Error,
                           "LocalLeaderboards: the boards' file is damaged: " + error);
        return;
    }
    for (auto& [id, board] : stored->m_boards) m_boards[id] = Board{board.m_best, std::move(board.m_history)};
}

void LocalLeaderboards::ReportScore(const std::string& leaderboardId, std::int64_t score) {
    std::lock_guard lock(m_mutex);
    Board& board = m_boards[leaderboardId];
    if (board.history.empty() || score > board.best) board.best = score;
    board.history.push_back(score);
    if (board.history.size() > HISTORY_LENGTH)
        board.history.erase(board.history.begin(),
                            board.history.end() - static_cast<std::ptrdiff_t>(HISTORY_LENGTH));
    Write();
}

void LocalLeaderboards::ShowLeaderboardUI(const std::string& leaderboardId) {
    std::lock_guard lock(m_mutex);
    m_overlayOpenings.push_back(leaderboardId);
}

std::optional<std::int64_t> LocalLeaderboards::bestScore(const std::string& leaderboardId) const {
    std::lock_guard lock(m_mutex);
    auto board = m_boards.find(leaderboardId);
    if (board == m_boards.end()) return std::nullopt;
    return board->second.best;
}

std::vector<std::int64_t> LocalLeaderboards::history(const std::string& leaderboardId) const {
    std::lock_guard lock(m_mutex);
    auto board = m_boards.find(leaderboardId);
    return board == m_boards.end() ? std::vector<std::int64_t>{} : board->second.history;
}

std::vector<std::string> LocalLeaderboards::overlayOpenings() const {
    std::lock_guard lock(m_mutex);
    return m_overlayOpenings;
}

void LocalLeaderboards::Write() {
    if (m_file.empty()) return;
    StoredBoards stored;
    for (const auto& [id, board] : m_boards) stored.m_boards[id] = StoredBoard{board.best, board.history};
    std::string error;
    std::error_code ec;
    std::filesystem::create_directories(m_file.parent_path(), ec);
    if (!engine::AtomicFile::Replace(m_file, engine::JsonRecord::ToJson(stored), error))
        engine::Log::Write(engine::LogLevel::Error, "LocalLeaderboards: the boards were not kept: " + error);
}

}  // namespace services
