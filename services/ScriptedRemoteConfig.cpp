#include "services/ScriptedRemoteConfig.h"

#include <thread>
#include <utility>

namespace services {

void ScriptedRemoteConfig::SetServerValues(std::map<std::string, std::string> values) {
    std::lock_guard lock(m_scriptMutex);
    m_serverValues = std::move(values);
}

void ScriptedRemoteConfig::SetFetchScript(FetchScript script) {
    std::lock_guard lock(m_scriptMutex);
    m_script = std::move(script);
}

int ScriptedRemoteConfig::fetchCount() const {
    std::lock_guard lock(m_scriptMutex);
    return m_fetchCount;
}

int ScriptedRemoteConfig::pendingFetches() const {
    std::lock_guard lock(m_scriptMutex);
    return static_cast<int>(m_pending.size());
}

int ScriptedRemoteConfig::fetchAndActivateCount() const {
    std::lock_guard lock(m_scriptMutex);
    return m_fetchAndActivateCount;
}

std::map<std::string, std::string> ScriptedRemoteConfig::defaults() const {
    std::lock_guard lock(m_scriptMutex);
    return m_defaults;
}

void ScriptedRemoteConfig::SetDefaultsAsync(const ConfigDefaults& defaults) {
    RemoteConfigBase::SetDefaultsAsync(defaults);
    std::lock_guard lock(m_scriptMutex);
    m_defaults.clear();
    for (const auto& [key, value] : defaults) m_defaults.emplace(key, value.text());
}

void ScriptedRemoteConfig::FetchAsync(std::function<void(const TaskOutcome&)> continuation) {
    std::lock_guard lock(m_scriptMutex);
    ++m_fetchCount;
    m_pending.push_back(std::move(continuation));
}

void ScriptedRemoteConfig::CompleteFetches() {
    std::vector<std::function<void(const TaskOutcome&)>> pending;
    {
        std::lock_guard lock(m_scriptMutex);
        pending.swap(m_pending);
    }
    std::thread worker([this, &pending] {
        for (auto& continuation : pending) {
            const TaskOutcome outcome = RunFetch();
            if (continuation) continuation(outcome);
        }
    });
    worker.join();
}

std::shared_future<bool> ScriptedRemoteConfig::FetchAndActivateAsync() {
    {
        std::lock_guard lock(m_scriptMutex);
        ++m_fetchAndActivateCount;
    }
    RunFetch();
    std::promise<bool> promise;
    promise.set_value(Activate());
    return promise.get_future().share();
}

TaskOutcome ScriptedRemoteConfig::RunFetch() {
    FetchScript script;
    std::map<std::string, std::string> values;
    {
        std::lock_guard lock(m_scriptMutex);
        script = m_script;
        values = m_serverValues;
    }
    if (script.status == LastFetchStatus::Success) {
        SetFetched(std::move(values), UtcNow());
    } else {
        ConfigInfo info = Info();
        info.lastFetchStatus = script.status;
        info.lastFetchFailureReason = script.reason;
        info.throttledEndTime = script.throttledEndTime;
        SetInfo(info);
    }
    return {script.task, script.message};
}

}  // namespace services
