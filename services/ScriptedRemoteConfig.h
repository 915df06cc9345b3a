#pragma once
// The remote-configuration double for tests: the test sets the server's values and how fetches end
// (success, a failure for a reason, still pending, a faulted or cancelled task), fetches wait until the
// test completes them, and their continuations then run on a worker thread, as the service's would.
// A fetch-and-activate answers at once, by the same script.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/RemoteConfigBase.h"

namespace services {

class ScriptedRemoteConfig : public RemoteConfigBase {
public:
    // How the next fetches end.
    struct FetchScript {
        TaskStatus task = TaskStatus::RanToCompletion;
        std::string message;
        LastFetchStatus status = LastFetchStatus::Success;
        FetchFailureReason reason = FetchFailureReason::Invalid;
        engine::DateTime throttledEndTime;
    };

    // The values a successful fetch brings.
    void SetServerValues(std::map<std::string, std::string> values);
    void SetFetchScript(FetchScript script);

    int fetchCount() const;
    int pendingFetches() const;
    int fetchAndActivateCount() const;
    // The texts of the registered defaults.
    std::map<std::string, std::string> defaults() const;

    // Ends every pending fetch by the script on a worker thread and returns once their continuations
    // have run.
    void CompleteFetches();

    void SetDefaultsAsync(const ConfigDefaults& defaults) override;
    void FetchAsync(std::function<void(const TaskOutcome&)> continuation) override;
    std::shared_future<bool> FetchAndActivateAsync() override;

private:
    // Applies the script to the service's state; the outcome the fetch task ends with.
    TaskOutcome RunFetch();

    mutable std::mutex m_scriptMutex;
    std::map<std::string, std::string> m_serverValues;
    std::map<std::string, std::string> m_defaults;
    FetchScript m_script;
    std::vector<std::function<void(const TaskOutcome&)>> m_pending;
    int m_fetchCount = 0;
    int m_fetchAndActivateCount = 0;
};

}  // namespace services
