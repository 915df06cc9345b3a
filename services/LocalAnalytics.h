#pragma once
// The analytics service of this machine: every event and user property becomes one JSON line appended
// to "analytics.jsonl" in the player's data folder, in the order of the calls. The readiness check
// answers on a worker thread: available when that file can be opened for appending.
//
// Lines: {"event":"level_end","parameters":[{"name":"level","value":3}]} and
//        {"userProperty":"GUEST_USER","value":"true"}
#include <mutex>
#include <string>
#include <vector>

#include "services/IAnalytics.h"
#include "services/WorkerThreads.h"

namespace services {

class LocalAnalytics : public IAnalytics {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    LocalAnalytics() = default;
    ~LocalAnalytics() override { m_workers.JoinAll(); }

    // <player's data folder>/analytics.jsonl
    static std::string filePath();

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;

private:
    // Appends one line; false (with an error log line) when the file cannot be written.
    bool AppendLine(const std::string& line);

    std::mutex m_mutex;
    WorkerThreads m_workers;
};

}  // namespace services
