#pragma once
// Where the running program's log lines go: those at or above the shown level to standard error and to
// a log file in the player's data folder. The file is opened with the first line it takes (a run that
// logs nothing leaves none) and, once a line would take it past its size cap, it is moved aside to
// "<name>.1" (replacing the one before) and a new one begins. Lines arrive from any thread.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Log.h"

namespace Zendra {

// The settings of data/log.json.
struct LogSettings {
    static constexpr const char* PATH = "log.json";

    // The lowest level shown: "Info", "Warning", "Error" or "Exception".
    std::string shownLevel = "Warning";
    // In the player's data folder.
    std::string fileName = "gostop.log";
    std::int64_t maxFileBytes = 1024 * 1024;

    // The settings of the data folder; the defaults (with an error line) when the file is missing or
    // malformed, and each value out of range replaced by its default with an error line.
    static LogSettings Load(const std::string& path = PATH);
    // The level named `name`, or none.
    static std::optional<engine::LogLevel> LevelNamed(const std::string& name);
};

class LogOutput {
public:
    // Takes the engine's log channel with the default settings (so that the settings' own errors are
    // seen); `console` is where the shown lines are printed.
    explicit LogOutput(std::FILE* console = stderr);
    // Gives the channel back to the sink it had before.
    ~LogOutput();
    LogOutput(const LogOutput&) = delete;
    LogOutput& operator=(const LogOutput&) = delete;

    // Takes `settings` (attaching the output to the channel again, with its new shown level).
    void Configure(const LogSettings& settings);

    // The log file of the current settings in the player's data folder.
    std::filesystem::path filePath() const;

private:
    struct State;
    static engine::Log::Sink Attach(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_state;
    engine::Log::Sink m_previous;
};

}  // namespace Zendra
