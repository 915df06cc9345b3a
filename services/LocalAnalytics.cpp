/*
 * Turns analytics calls into JSON lines and brings them to disk in batches. Each logging call
 * builds its line and adds it to m_pending under m_mutex; the timer thread, Flush() and the two
 * shutdown paths write the whole batch, opening or rotating the file as needed. Methods whose
 * names end in Locked expect m_mutex to be held. The set of live instances has a mutex of its own,
 * taken before m_mutex where both are held.
 */
#include "services/LocalAnalytics.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/text/Utf8.h"

namespace services {

namespace {

using Json = nlohmann::ordered_json;

// Names and texts come from anywhere in the game; a broken UTF-8 sequence must not lose the line.
std::string Dump(const Json& json) {
    // The -1 keeps the JSON on one line, as the file's format needs, and the replace handler
    // substitutes bad bytes where the default would throw.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A text the JSON writer copies as it is: well-formed UTF-8 with nothing to escape.
bool WrittenAsIs(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') return false;
    return engine::Utf8::IsValid(text);
}

void AppendQuoted(std::string& line, std::string_view text) {
    line += '"';
    line += text;
    line += '"';
}

// The event's line as Dump writes it, made directly for the usual event (names and texts written as
// they are, whole numbers); none for any other, which goes through the JSON tree.
std::optional<std::string> DirectEventLine(const std::string& name,
                                           const std::vector<AnalyticsParameter>& parameters) {
    if (!WrittenAsIs(name)) return std::nullopt;
    std::string line = "{\"event\":";
    AppendQuoted(line, name);
    line += ",\"parameters\":[";
    char digits[24];
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const AnalyticsParameter& parameter = parameters[i];
        if (!WrittenAsIs(parameter.name)) return std::nullopt;
        if (i > 0) line += ',';
        line += "{\"name\":";
        AppendQuoted(line, parameter.name);
        line += ",\"value\":";
        if (const auto* number = std::get_if<std::int64_t>(&parameter.value)) {
            // The longest 64-bit value, -9223372036854775808, takes 20 characters, so 24 are
            // enough and the error code needs no check.
            const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, *number);
            line.append(digits, end);
        } else if (const auto* text = std::get_if<std::string>(&parameter.value);
                   text && WrittenAsIs(*text)) {
            AppendQuoted(line, *text);
        } else {
            return std::nullopt;
        }
        line += '}';
    }
    line += "]}";
    return line;
}

}  // namespace

namespace {

// The live instances; never destroyed, so that the shutdown order finds it whatever static goes first.
std::mutex& LiveMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::set<LocalAnalytics*>& Live() {
    static auto* live = new std::set<LocalAnalytics*>;
    return *live;
}

}  // namespace

LocalAnalytics::LocalAnalytics(Limits limits) : m_limits(limits) {
    // Started in the body, once every member the thread uses has been initialised.
    m_flusher = std::thread([this] { FlushOnTimer(); });
    std::lock_guard lock(LiveMutex());
    Live().insert(this);
}

LocalAnalytics::~LocalAnalytics() {
    {
        // Unregistering comes first, so that StopEveryFlusher cannot pick up an instance that is
        // being destroyed.
        std::lock_guard lock(LiveMutex());
        Live().erase(this);
    }
    StopFlusher();
    // Joined before m_mutex is taken: a readiness callback that logs an event needs that mutex to
    // finish.
    m_workers.JoinAll();
    std::lock_guard lock(m_mutex);
    FlushLocked();
    CloseLocked();
}

void LocalAnalytics::StopEveryFlusher() {
    // Held for the whole loop, which keeps the instances alive: a destructor needs this mutex to
    // unregister. Lines logged afterwards still gather, but with the timer gone only Flush() or
    // the destructor writes them.
    std::lock_guard lock(LiveMutex());
    for (LocalAnalytics* analytics : Live()) {
        analytics->StopFlusher();
        analytics->m_workers.JoinAll();
        std::lock_guard instanceLock(analytics->m_mutex);
        analytics->FlushLocked();
        analytics->CloseLocked();
    }
}

void LocalAnalytics::StopFlusher() {
    {
        // Setting the flag under the mutex means the timer thread cannot miss the wake-up between
        // testing it and starting to wait.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // The check lets the destructor follow StopEveryFlusher, when the thread has already been
    // joined.
    if (m_flusher.joinable()) m_flusher.join();
}

std::string LocalAnalytics::filePath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / FILE_NAME).string();
}

std::string LocalAnalytics::oldFilePath(int age) {
    return filePath() + "." + std::to_string(age);
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    m_workers.Run([onDone = std::move(onDone)] {
        // Append mode creates a missing file and leaves existing lines untouched, so the check
        // loses no data.
        const bool writable = static_cast<bool>(std::ofstream(filePath(), std::ios::binary | std::ios::app));
        if (onDone) onDone(writable ? DependencyStatus::Available : DependencyStatus::UnavailablePermission);
    });
}

void LocalAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (std::optional<std::string> direct = DirectEventLine(name, parameters)) {
        AppendLine(*direct);
        return;
    }
    Json line = Json::object();
    // The ordered JSON type keeps insertion order, so "event" comes before "parameters" just as in
    // the directly built line.
    line["event"] = name;
    Json list = Json::array();
    for (const AnalyticsParameter& parameter : parameters) {
        Json entry = Json::object();
        entry["name"] = parameter.name;
        std::visit([&entry](const auto& value) { entry["value"] = value; }, parameter.value);
        list.push_back(std::move(entry));
    }
    line["parameters"] = std::move(list);
    AppendLine(Dump(line));
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
    Json line = Json::object();
    line["userProperty"] = name;
    line["value"] = property;
    AppendLine(Dump(line));
}

void LocalAnalytics::AppendLine(const std::string& line) {
    std::lock_guard lock(m_mutex);
    m_pending += line;
    m_pending += '\n';
}

bool LocalAnalytics::Flush() {
    std::lock_guard lock(m_mutex);
    return FlushLocked();
}

void LocalAnalytics::FlushOnTimer() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // The wait releases the mutex, so logging goes on meanwhile. An early wake-up does no
        // harm: it only writes the gathered lines sooner.
        m_wake.wait_for(lock, m_limits.flushInterval);
        if (!m_pending.empty()) FlushLocked();
    }
}

bool LocalAnalytics::FlushLocked() {
    if (m_pending.empty()) return true;
    // The data folder can change (a test, a new player); the lines go where the folder is now.
    if (m_file && m_openPath != filePath()) CloseLocked();
    // On failure the lines stay in m_pending, and the next flush tries to open the file again.
    if (!m_file && !OpenLocked()) return false;
    const bool written = std::fwrite(m_pending.data(), 1, m_pending.size(), m_file) == m_pending.size() &&
                         std::fflush(m_file) == 0;
    if (!written) {
        engine::Log::Write(engine::LogLevel::Error, "LocalAnalytics - cannot write to " + m_openPath);
        // Closing makes the next flush reopen the file; m_pending is not cleared, so its lines are
        // tried again.
        CloseLocked();
        return false;
    }
    m_fileBytes += m_pending.size();
    m_pending.clear();
    // Checked after the write, so a batch is never split between files and the file may pass the
    // limit by part of one batch: 1,048,500 bytes plus 100 gives 1,048,600, over the default
    // 1,048,576, and rotates.
    if (m_fileBytes >= m_limits.maxFileBytes) RotateLocked();
    return true;
}

bool LocalAnalytics::OpenLocked() {
    const std::string path = filePath();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A file already at the limit when it is opened, perhaps from an earlier run, is set aside
    // first. A missing file sets ec and skips this.
    if (!ec && size >= m_limits.maxFileBytes) Rotate(path);
    m_file = std::fopen(path.c_str(), "ab");
    if (!m_file) {
        engine::Log::Write(engine::LogLevel::Error, "LocalAnalytics - cannot write to " + path);
        return false;
    }
    m_openPath = path;
    // Counting starts from what the file already holds, so the limit covers earlier runs as well.
    m_fileBytes = std::filesystem::file_size(path, ec);
    if (ec) m_fileBytes = 0;
    return true;
}

void LocalAnalytics::RotateLocked() {
    const std::string path = m_openPath;
    // Closed before the rename, since an open handle could block it or keep writing to the moved
    // file.
    CloseLocked();
    Rotate(path);
}

void LocalAnalytics::Rotate(const std::string& path) const {
    std::error_code ec;
    if (m_limits.keptOldFiles <= 0) {
        std::filesystem::remove(path, ec);
        return;
    }
    const auto old = [&path](int age) { return path + "." + std::to_string(age); };
    std::filesystem::remove(old(m_limits.keptOldFiles), ec);
    // Oldest first, so that no file overwrites one still to be moved. With 3 kept, .3 is removed,
    // .2 becomes .3, .1 becomes .2, and the current file then becomes .1. Errors here are passed
    // over because some ages may not exist yet.
    for (int age = m_limits.keptOldFiles - 1; age >= 1; --age)
        std::filesystem::rename(old(age), old(age + 1), ec);
    std::filesystem::rename(path, old(1), ec);
    // A file that cannot be set aside is dropped rather than left to grow.
    if (ec) std::filesystem::remove(path, ec);
    // A successful removal clears ec, so this logs only when the file could be neither renamed nor
    // removed.
    if (ec)
        engine::Log::Write(engine::LogLevel::Error,
                           "LocalAnalytics - cannot rotate " + path + ": " + ec.message());
}

void LocalAnalytics::CloseLocked() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_fileBytes = 0;
}

}  // namespace services
