#include "services/RemoteConfigBase.h"

#include <chrono>
#include <utility>

namespace services {

const char* ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "Success";
        case LastFetchStatus::Failure: return "Failure";
        case LastFetchStatus::Pending: return "Pending";
    }
    return "Failure";
}

const char* ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid: return "Invalid";
        case FetchFailureReason::Throttled: return "Throttled";
        case FetchFailureReason::Error: return "Error";
    }
    return "Error";
}

void RemoteConfigBase::SetDefaultsAsync(const ConfigDefaults& defaults) {
    Values texts;
    for (const auto& [key, value] : defaults) texts.emplace(key, value.text());
    std::lock_guard lock(m_mutex);
    m_defaults = std::move(texts);
}

ConfigValue RemoteConfigBase::GetValue(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    if (auto it = m_active.find(key); it != m_active.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = m_defaults.find(key); it != m_defaults.end()) return {it->second, ValueSource::DefaultValue};
    return {};
}

ConfigInfo RemoteConfigBase::Info() const {
    std::lock_guard lock(m_mutex);
    return m_info;
}

bool RemoteConfigBase::Activate() {
    std::lock_guard lock(m_mutex);
    if (!m_bFetchedPending) return false;
    m_active = m_fetched;
    m_bFetchedPending = false;
    return true;
}

void RemoteConfigBase::SetFetched(Values values, const engine::DateTime& fetchTime) {
    std::lock_guard lock(m_mutex);
    m_fetched = std::move(values);
    m_bFetchedPending = true;
    m_info.lastFetchStatus = LastFetchStatus::Success;
    m_info.fetchTime = fetchTime;
}

void RemoteConfigBase::SetInfo(const ConfigInfo& info) {
    std::lock_guard lock(m_mutex);
    m_info = info;
}

void RemoteConfigBase::SetStatus(LastFetchStatus status, FetchFailureReason reason) {
    std::lock_guard lock(m_mutex);
    m_info.lastFetchStatus = status;
    m_info.lastFetchFailureReason = reason;
}

engine::DateTime RemoteConfigBase::UtcNow() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return engine::DateTime::Clamp(engine::DateTime::UnixEpochTicks + sinceEpoch * 10, engine::DateTimeKind::Utc);
}

}  // namespace services
