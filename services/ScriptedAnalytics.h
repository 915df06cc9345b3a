#pragma once
// The analytics double for tests: records every event and user property in call order, answers the
// readiness check with a scripted status, and delivers those answers only when the test says so, on a
// worker thread, as the service would.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/IAnalytics.h"

namespace services {

class ScriptedAnalytics : public IAnalytics {
public:
    // One recorded call: an event (with its parameters) or a user property (`property` set).
    struct Record {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        std::optional<std::string> property;

        bool isEvent() const { return !property.has_value(); }
    };

    // The status later checks answer with (Available unless set).
    void SetDependencyStatus(DependencyStatus status);
    // Checks asked for and not answered yet.
    int pendingChecks() const;
    int checkCount() const;
    // Answers every pending check on a worker thread and returns once those answers have run.
    void CompleteChecks();

    std::vector<Record> records() const;
    // Names of the recorded events, in order.
    std::vector<std::string> eventNames() const;
    void ClearRecords();

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;

private:
    mutable std::mutex m_mutex;
    DependencyStatus m_status = DependencyStatus::Available;
    std::vector<std::function<void(DependencyStatus)>> m_pending;
    int m_checkCount = 0;
    std::vector<Record> m_records;
};

}  // namespace services
