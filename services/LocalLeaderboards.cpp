/*
 * Keeps each board's best score and latest submissions under m_mutex, and turns them into JSON
 * text for one of two places. With a file, ReportScore marks the boards dirty and Flush writes
 * them, at the latest from the destructor. In the preference store, ReportScore registers a source
 * that encodes the boards when the store asks. Both ways share Read and EncodeLocked, so the text
 * has one format.
 */
#include "services/LocalLeaderboards.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/TextFile.h"
#include "engine/text/JsonRecord.h"

namespace services {

namespace {

// The field names are the keys of the stored text. EncodeLocked writes the same keys by hand, so a
// change here must be made there too.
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
    if (const std::optional<std::string> text = engine::TextFile::Read(m_file))
        Read(*text, "the boards' file '" + m_file.string() + "'");
}

std::shared_ptr<LocalLeaderboards> LocalLeaderboards::InPreferences(
    const std::filesystem::path& earlierFile) {
    std::shared_ptr<LocalLeaderboards> boards(new LocalLeaderboards(InStore{}));
    // A value in the store wins even when it is damaged: the earlier file is then not tried.
    // Boards taken from the file are handed to the store only at the next ReportScore.
    if (engine::PlayerPrefs::HasKey(PREFS_KEY)) {
        boards->Read(engine::PlayerPrefs::GetString(PREFS_KEY),
                     std::string("the preference store's value '") + PREFS_KEY + "'");
    } else if (!earlierFile.empty()) {
        if (const std::optional<std::string> text = engine::TextFile::Read(earlierFile))
            boards->Read(*text, "the boards' file '" + earlierFile.string() + "'");
    }
    return boards;
}

bool LocalLeaderboards::Read(const std::string& text, const std::string& source) {
    std::string error;
    // Parsed before the lock is taken; a damaged text leaves m_boards as it was.
    std::optional<StoredBoards> stored = engine::JsonRecord::FromJson<StoredBoards>(text, &error);
    if (!stored) {
        engine::Log::Write(engine::LogLevel::Error, "LocalLeaderboards: " + source + " is damaged: " + error);
        return false;
    }
    std::lock_guard lock(m_mutex);
    for (auto& [id, board] : stored->m_boards) m_boards[id] = Board{board.m_best, std::move(board.m_history)};
    return true;
}

std::string LocalLeaderboards::EncodeLocked() const {
    // The boards' ids are plain names: their text is written here directly, as the record writer would
    // write it; any other id goes through the record writer.
    const auto plain = [](const std::string& id) {
        // Bytes from 0x80 up fail whether char is signed (they are negative) or not, so such ids
        // go to the record writer.
        return std::all_of(id.begin(), id.end(),
                           [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
    };
    if (!std::all_of(m_boards.begin(), m_boards.end(),
                     [&plain](const auto& entry) { return plain(entry.first); })) {
        StoredBoards stored;
        for (const auto& [id, board] : m_boards) stored.m_boards[id] = StoredBoard{board.best, board.history};
        return engine::JsonRecord::ToJson(stored);
    }
    // A board "a" with best 50 and history 30, 50 gives
    // {"m_boards":{"a":{"m_best":50,"m_history":[30,50]}}}.
    std::string text = "{\"m_boards\":{";
    // The longest value, the lowest int64, takes 20 characters, and to_chars adds no end mark, so
    // ec needs no check.
    char digits[24];
    const auto number = [&text, &digits](std::int64_t value) {
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        text.append(digits, end);
    };
    bool first = true;
    for (const auto& [id, board] : m_boards) {
        if (!first) text += ',';
        first = false;
        text += '"';
        text += id;
        text += "\":{\"m_best\":";
        number(board.best);
        text += ",\"m_history\":[";
        for (std::size_t i = 0; i < board.history.size(); ++i) {
            if (i > 0) text += ',';
            number(board.history[i]);
        }
        text += "]}";
    }
    text += "}}";
    return text;
}

void LocalLeaderboards::ReportScore(const std::string& leaderboardId, std::int64_t score) {
    {
        std::lock_guard lock(m_mutex);
        Board& board = m_boards[leaderboardId];
        // The test for an empty history lets a first score below zero count: -5 must replace the
        // starting best of 0.
        if (board.history.empty() || score > board.best) board.best = score;
        board.history.push_back(score);
        // Drops the oldest: 101 entries lose one. A longer history read from a file is cut here
        // too: 130 and this one lose 31.
        if (board.history.size() > HISTORY_LENGTH)
            board.history.erase(board.history.begin(),
                                board.history.end() - static_cast<std::ptrdiff_t>(HISTORY_LENGTH));
        if (!m_bInPreferences) {
            m_dirty = true;
            return;
        }
    }
    // In the store the boards go out with its next save, whoever makes it, encoded then; the store is
    // told with the boards' lock released, since it takes that lock when it encodes them.
    engine::PlayerPrefs::SetStringSource(PREFS_KEY, [boards = shared_from_this()] {
        std::lock_guard lock(boards->m_mutex);
        return boards->EncodeLocked();
    });
}

LocalLeaderboards::~LocalLeaderboards() {
    Flush();
}

bool LocalLeaderboards::Flush() {
    std::lock_guard lock(m_mutex);
    // Boards in the store never set m_dirty, so for them this does nothing and answers true. With
    // a file, a failed write leaves it set and the next Flush tries again.
    if (!m_dirty) return true;
    if (!WriteLocked()) return false;
    m_dirty = false;
    return true;
}

void LocalLeaderboards::ShowLeaderboardUI(const std::string& leaderboardId) {
    std::lock_guard lock(m_mutex);
    // Kept in memory only: EncodeLocked leaves the openings out.
    m_overlayOpenings.push_back(leaderboardId);
}

std::optional<std::int64_t> LocalLeaderboards::bestScore(const std::string& leaderboardId) const {
    std::lock_guard lock(m_mutex);
    // find rather than operator[], so that asking about a board does not create it.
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

bool LocalLeaderboards::WriteLocked() {
    if (m_file.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(m_file.parent_path(), ec);
    // Whole or not at all for a run that is killed; not fsynced, the boards being no part of the progress.
    const std::filesystem::path temporary = m_file.string() + ".tmp";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << EncodeLocked();
        // Closed before the check, so that an error in writing the last buffered bytes shows in
        // the stream's state.
        out.close();
        written = static_cast<bool>(out);
    }
    // rename sets ec anew, so below it tells of the rename alone and no longer of
    // create_directories.
    if (written) std::filesystem::rename(temporary, m_file, ec);
    if (written && !ec) return true;
    std::filesystem::remove(temporary, ec);
    engine::Log::Write(engine::LogLevel::Error,
                       "LocalLeaderboards: the boards were not kept in '" + m_file.string() + "'");
    return false;
}

}  // namespace services
