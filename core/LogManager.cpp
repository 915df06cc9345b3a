#include "core/LogManager.h"

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Format.h"
#include "engine/Time.h"

namespace Zendra {

namespace {

// Joins as the framework's text helper does: an empty side gives the other side unchanged, so a
// column with an empty name adds nothing to the header.
std::string Attach(const std::string& source, const std::string& add, const std::string& delimeter) {
    if (source.empty()) return add;
    if (add.empty()) return source;
    return source + delimeter + add;
}

}  // namespace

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
        names = Attach(names, column.name, DELIMETER);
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

void LogManager::OnDestroy() {
    ClosePlayLog();
    AppSingleton::OnDestroy();
}

}  // namespace Zendra
