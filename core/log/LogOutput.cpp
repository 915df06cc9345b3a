/*
 * Receives the engine's log lines through a sink, prints them to a console stream and appends
 * them, time-stamped, to a size-capped file. The sink and the LogOutput share one State, whose
 * mutex guards the streams and the settings. Construction attaches with the defaults, Configure
 * changes the State and attaches again, and destruction hands the channel back before closing the
 * file. Loaded settings are checked value by value, so one refused value leaves the others in
 * force.
 */
#include "core/log/LogOutput.h"

#include <array>
#include <ctime>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/Application.h"
#include "engine/io/JsonResource.h"
#include "engine/text/JsonRecord.h"

namespace Zendra {

JSON_FIELDS(LogSettings, shownLevel, fileName, maxFileBytes)

namespace {

// The match is exact and case-sensitive: "warning" is not a known level.
constexpr std::array<std::pair<const char*, engine::LogLevel>, 4> LEVEL_NAMES{{
    {"Info", engine::LogLevel::Info},
    {"Warning", engine::LogLevel::Warning},
    {"Error", engine::LogLevel::Error},
    {"Exception", engine::LogLevel::Exception},
}};

const char* LineMark(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info:
            return "info";
        case engine::LogLevel::Warning:
            return "warning";
        case engine::LogLevel::Error:
            return "error";
        case engine::LogLevel::Exception:
            return "exception";
    }
    return "log";
}

// A file name that stays inside the folder it is joined to.
bool IsPlainFileName(const std::string& name) {
    // A name with a folder part differs from its own filename: "logs/a.log" gives "a.log". The
    // empty name, "." and ".." equal theirs, so they are ruled out one by one.
    const std::filesystem::path path(name);
    return !name.empty() && path.filename() == path && name != "." && name != "..";
}

}  // namespace

std::optional<engine::LogLevel> LogSettings::LevelNamed(const std::string& name) {
    for (const auto& [text, level] : LEVEL_NAMES)
        if (name == text) return level;
    return std::nullopt;
}

LogSettings LogSettings::Load(const std::string& path) {
    std::optional<LogSettings> loaded = engine::LoadJsonResource<LogSettings>(path, "LogSettings");
    if (!loaded) return LogSettings{};
    const LogSettings defaults;
    const auto refuse = [&path](const std::string& what) {
        engine::Log::Write(engine::LogLevel::Error,
                           "LogSettings: data '" + path + "' has " + what + "; its default is used");
    };
    if (!LevelNamed(loaded->shownLevel)) {
        refuse("the unknown shownLevel '" + loaded->shownLevel + "'");
        loaded->shownLevel = defaults.shownLevel;
    }
    if (!IsPlainFileName(loaded->fileName)) {
        refuse("the fileName '" + loaded->fileName + "', which is no plain file name");
        loaded->fileName = defaults.fileName;
    }
    // 1024 itself is accepted; 1023, zero and negative caps are refused.
    if (loaded->maxFileBytes < 1024) {
        refuse("the maxFileBytes " + std::to_string(loaded->maxFileBytes) + ", below 1024");
        loaded->maxFileBytes = defaults.maxFileBytes;
    }
    return *loaded;
}

// Shared with the sink, so that a line a worker thread is writing as the output goes still finds it.
struct LogOutput::State {
    std::mutex mutex;
    std::FILE* console = nullptr;
    engine::LogLevel shown = engine::LogLevel::Warning;
    std::string fileName;
    std::int64_t maxFileBytes = 0;
    std::FILE* file = nullptr;
    // The path the file was opened under, kept so that the rename moves that same file.
    std::filesystem::path openPath;
    // Size of the open file as counted here, compared with the cap without asking the file system
    // for each line.
    std::int64_t fileBytes = 0;
    bool fileFailed = false;  // not opened again after a failure: the console still has every line

    std::filesystem::path Path() const {
        return std::filesystem::path(engine::Application::persistentDataPath()) / fileName;
    }

    void Close() {
        if (file) std::fclose(file);
        file = nullptr;
    }

    bool Open() {
        openPath = Path();
        file = std::fopen(openPath.c_str(), "a");
        if (!file) return false;
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(openPath, error);
        // Append mode continues a file left by an earlier run, so the count starts from its
        // present size, or from 0 when that cannot be read.
        fileBytes = error ? 0 : static_cast<std::int64_t>(size);
        return true;
    }

    // The file, moved aside first when `bytes` more would take it past its cap.
    std::FILE* FileFor(std::int64_t bytes) {
        if (!file && (fileFailed || !Open())) {
            fileFailed = true;
            return nullptr;
        }
        // With a cap of 1024 and 1000 bytes written, a 24-byte line still fits, while a 25-byte
        // line moves the file aside first. The check for a non-empty file lets a single line
        // longer than the cap go into a fresh file instead of moving an empty one.
        if (fileBytes > 0 && fileBytes + bytes > maxFileBytes) {
            Close();
            std::error_code error;
            std::filesystem::path aside = openPath;
            aside += ".1";
            // A failed rename does not throw; Open then appends to the same file again.
            std::filesystem::rename(openPath, aside, error);
            if (!Open()) {
                fileFailed = true;
                return nullptr;
            }
        }
        return file;
    }

    void Write(engine::LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex);
        // Checked again under the lock, because Configure changes the shown level before it
        // attaches with the new one.
        if (level < shown) return;
        if (console) {
            std::fprintf(console, "gostop: %s: %s\n", LineMark(level), text.c_str());
            std::fflush(console);
        }
        // Zero-filled, so a failed time conversion leaves an empty stamp and not stray bytes.
        std::array<char, 32> stamp{};
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local)) std::strftime(stamp.data(), stamp.size(), "%Y-%m-%d %H:%M:%S", &local);
        const std::string line = std::string(stamp.data()) + " " + LineMark(level) + ": " + text + "\n";
        if (std::FILE* out = FileFor(static_cast<std::int64_t>(line.size()))) {
            if (std::fputs(line.c_str(), out) >= 0) fileBytes += static_cast<std::int64_t>(line.size());
            std::fflush(out);
        }
    }
};

// The State is complete before Attach, since lines can arrive from then on.
LogOutput::LogOutput(std::FILE* console) : m_state(std::make_shared<State>()) {
    m_state->console = console;
    const LogSettings defaults;
    m_state->fileName = defaults.fileName;
    m_state->maxFileBytes = defaults.maxFileBytes;
    m_previous = Attach(m_state);
}

LogOutput::~LogOutput() {
    engine::Log::SetSink(std::move(m_previous));
    std::lock_guard lock(m_state->mutex);
    m_state->Close();
}

engine::Log::Sink LogOutput::Attach(const std::shared_ptr<State>& state) {
    engine::LogLevel shown;
    {
        std::lock_guard lock(state->mutex);
        shown = state->shown;
    }
    return engine::Log::SetSink(
        [state](engine::LogLevel level, const std::string& text) { state->Write(level, text); }, shown);
}

// The inner block releases the mutex before Attach locks it again; std::mutex is not recursive.
// The sink Attach returns is dropped here, so m_previous still holds the one from before
// construction.
void LogOutput::Configure(const LogSettings& settings) {
    {
        std::lock_guard lock(m_state->mutex);
        // Settings that did not come through Load may hold an unknown level name; Warning stands
        // in for it.
        m_state->shown = LogSettings::LevelNamed(settings.shownLevel).value_or(engine::LogLevel::Warning);
        if (settings.fileName != m_state->fileName) {
            m_state->Close();
            // A new name gets a fresh attempt even if the old file could not be opened.
            m_state->fileFailed = false;
            m_state->fileName = settings.fileName;
        }
        m_state->maxFileBytes = settings.maxFileBytes;
    }
    // Again, so that the channel drops the lines below the shown level before they are formatted.
    Attach(m_state);
}

std::filesystem::path LogOutput::filePath() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->Path();
}

}  // namespace Zendra
