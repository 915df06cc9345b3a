#pragma once
// The analytics service: its readiness check, events with ordered named parameters, and user
// properties. Events and properties are passed on unchanged; the service has no answers but the
// readiness, which arrives on a worker thread.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace services {

// The outcome of the readiness check: usable, or why not.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

const char* ToString(DependencyStatus status);

// One named event parameter with a 64-bit integer, a double or a text value.
struct AnalyticsParameter {
    using Value = std::variant<std::int64_t, double, std::string>;

    AnalyticsParameter(std::string parameterName, std::int64_t parameterValue)
        : name(std::move(parameterName)), value(parameterValue) {}
    AnalyticsParameter(std::string parameterName, int parameterValue)
        : name(std::move(parameterName)), value(std::int64_t{parameterValue}) {}
    AnalyticsParameter(std::string parameterName, double parameterValue)
        : name(std::move(parameterName)), value(parameterValue) {}
    AnalyticsParameter(std::string parameterName, std::string parameterValue)
        : name(std::move(parameterName)), value(std::move(parameterValue)) {}
    AnalyticsParameter(std::string parameterName, const char* parameterValue)
        : name(std::move(parameterName)), value(std::string(parameterValue)) {}

    bool operator==(const AnalyticsParameter&) const = default;

    std::string name;
    Value value;
};

class IAnalytics {
public:
    // The standard event and parameter names of the service.
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* ParameterSuccess = "success";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* ParameterScore = "score";

    virtual ~IAnalytics() = default;

    // Checks that the service can work; `onDone` runs later on a worker thread with the outcome.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;

    virtual void LogEvent(const std::string& name) = 0;
    // The parameters keep their order.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& property) = 0;
};

}  // namespace services
