#include "services/ScriptedAnalytics.h"

#include <thread>
#include <utility>

namespace services {

void ScriptedAnalytics::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(m_mutex);
    m_status = status;
}

int ScriptedAnalytics::pendingChecks() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_pending.size());
}

int ScriptedAnalytics::checkCount() const {
    std::lock_guard lock(m_mutex);
    return m_checkCount;
}

void ScriptedAnalytics::CompleteChecks() {
    std::vector<std::function<void(DependencyStatus)>> pending;
    DependencyStatus status;
    {
        std::lock_guard lock(m_mutex);
        pending.swap(m_pending);
        status = m_status;
    }
    std::thread worker([&pending, status] {
        for (auto& onDone : pending)
            if (onDone) onDone(status);
    });
    worker.join();
}

std::vector<ScriptedAnalytics::Record> ScriptedAnalytics::records() const {
    std::lock_guard lock(m_mutex);
    return m_records;
}

std::vector<std::string> ScriptedAnalytics::eventNames() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    for (const Record& record : m_records)
        if (record.isEvent()) names.push_back(record.name);
    return names;
}

void ScriptedAnalytics::ClearRecords() {
    std::lock_guard lock(m_mutex);
    m_records.clear();
}

void ScriptedAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    std::lock_guard lock(m_mutex);
    ++m_checkCount;
    m_pending.push_back(std::move(onDone));
}

void ScriptedAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void ScriptedAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::lock_guard lock(m_mutex);
    m_records.push_back({name, parameters, std::nullopt});
}

void ScriptedAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
    std::lock_guard lock(m_mutex);
    m_records.push_back({name, {}, property});
}

}  // namespace services
