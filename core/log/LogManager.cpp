#include "core/log/LogManager.h"

#include "core/text/StringExtensions.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"

namespace Zendra {

void LogManager::AddColumn(const std::string& argName, const EventEx::Check<std::string>& argValueFunction) {
    Column column;
    column.name = argName;
    column.getValue.Set(argValueFunction);
    m_columns.push_back(std::move(column));
}

std::string LogManager::GetColumnNames() {
    const bool makePrefix = m_szEmptyPrefix.empty();
    std::string names = "시간,로그";
    std::string prefix = ",,";
    for (const Column& column : m_columns) {
        names = StringExtensions::Attach(names, column.name, DELIMETER);
        prefix += ", ";
    }
    if (makePrefix) m_szEmptyPrefix = prefix + " --> ,";
    return names;
}

std::string LogManager::GetLogPrefix(const std::string& argLogType) {
    // Every column keeps its place, an empty value included, so the lines stay under their header.
    std::string prefix =
        engine::DateTime::Clamp(engine::Time::localNowTicks(), engine::DateTimeKind::Local).ToString() +
        DELIMETER + argLogType;
    for (const Column& column : m_columns) prefix += DELIMETER + column.getValue.Call();
    return prefix;
}

std::string LogManager::GetLogFilePath() const {
    return engine::Application::persistentDataPath() + "/" + engine::FormatArgs(m_logFilePath, m_logName);
}

void LogManager::ClosePlayLog() {
    if (!m_writerLog) return;
    m_writerLog->flush();
    m_writerLog.reset();
}

void LogManager::WriteLinePrefix(const std::string& argLogType, const std::string& argLogs) {
    if (!m_writerLog) return;
    *m_writerLog << GetLogPrefix(argLogType) << ", " << argLogs << '\n';
}

void LogManager::WriteLineCustom(const std::string& argLogs) {
    if (!m_writerLog) return;
    *m_writerLog << m_szEmptyPrefix << ", " << argLogs << '\n';
}

void LogManager::LogLine(const std::string& argLogType, const std::string& argLogs) {
    if (LogManager* instance = Instance()) instance->WriteLinePrefix(argLogType, argLogs);
}

void LogManager::LogLine(const std::string& argLogs) {
    if (LogManager* instance = Instance()) instance->WriteLineCustom(argLogs);
}

// In place of the single-instance destroy step: the type is not put in its quit state, so a later
// Instance looks again and makes a new manager.
void LogManager::OnDestroy() {
    ClosePlayLog();
}

}  // namespace Zendra
