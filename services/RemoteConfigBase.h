#pragma once
// What the remote-configuration services of this machine share: the defaults, the fetched and the
// activated values and the state of the last fetch, under one lock. The implementations decide where
// fetched values come from.
#include <map>
#include <mutex>
#include <string>

#include "services/IRemoteConfig.h"

namespace services {

class RemoteConfigBase : public IRemoteConfig {
public:
    void SetDefaultsAsync(const ConfigDefaults& defaults) override;
    ConfigValue GetValue(const std::string& key) const override;
    ConfigInfo Info() const override;

    // Makes the fetched values the active ones; false when nothing new was fetched since the last time.
    bool Activate();

protected:
    using Values = std::map<std::string, std::string>;

    // Each takes the lock.
    void SetFetched(Values values, const engine::DateTime& fetchTime);
    void SetInfo(const ConfigInfo& info);
    void SetStatus(LastFetchStatus status, FetchFailureReason reason);

    // The device's UTC time now.
    static engine::DateTime UtcNow();

private:
    mutable std::mutex m_mutex;
    Values m_defaults;
    Values m_fetched;
    Values m_active;
    bool m_bFetchedPending = false;
    ConfigInfo m_info;
};

}  // namespace services
