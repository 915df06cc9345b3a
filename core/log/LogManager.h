#pragma once
// The play log: a single-instance service meant to append comma-separated lines (the local time, a log
// type, the registered columns' values, the text) to a file in the player's data folder. It is switched
// off: the file is never opened, so every line is dropped and no file is created. Its destruction only
// closes the log: a later Instance makes a new manager.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/behaviours/AppSingleton.h"
#include "core/events/EventEx.h"

namespace Zendra {

class LogManager : public AppSingleton<LogManager> {
public:
    // One extra column of every line: its header name and the reader of its current value.
    struct Column {
        std::string name;
        EventEx::TypeCheck<std::string> getValue;
    };

    static constexpr const char* DELIMETER = ",";

    bool isEnableLog() const { return false; }
    const std::string& emptyPrefix() const { return m_szEmptyPrefix; }

    void AddColumn(const std::string& argName, const EventEx::Check<std::string>& argValueFunction);

    // The header line "시간,로그,<column names>"; also makes the prefix of lines without a type when
    // there is none yet.
    std::string GetColumnNames();
    // The local date and time, the type and the columns' current values, comma-separated.
    virtual std::string GetLogPrefix(const std::string& argLogType);
    // <player's data folder>/LOG_PLAY_<log name>.csv
    std::string GetLogFilePath() const;

    // The log stays closed: opening does nothing.
    void OpenPlayLog() {}
    void ClosePlayLog();

    void WriteLinePrefix(const std::string& argLogType, const std::string& argLogs);
    void WriteLineCustom(const std::string& argLogs);

    static void LogLine(const std::string& argLogType, const std::string& argLogs);
    static void LogLine(const std::string& argLogs);

protected:
    void OnDestroy() override;

private:
    bool m_bEnableLog = false;  // an editor setting that nothing reads
    std::string m_logName = "test";
    std::string m_logFilePath = "LOG_PLAY_{0}.csv";
    std::vector<Column> m_columns;
    std::string m_szEmptyPrefix;
    static inline std::unique_ptr<std::ostream> m_writerLog;
};

}  // namespace Zendra
