#pragma once
// The scene component of the analytics service: starts the service's readiness check once, publishes
// the readiness from the check's worker thread to the main thread, and then calls the `OnInitialized`
// hook that a game's subclass fills in. Its nested classes are the analytics facade (`Analytics`) and
// the step funnel (`Funnel`: numbered progress steps, each reported once per installation).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/collections/EnumMembers.h"
#include "core/events/EventExValue.h"
#include "engine/Component.h"
#include "services/ServiceApp.h"

namespace Zendra {

class ServiceManager : public engine::Component {
public:
    // True once the service's readiness check succeeded; written on the check's worker thread,
    // published on the main thread by every ServiceManager's per-frame step.
    static inline EventEx::ValueThreadSafe<bool> isInitialized{false};

    // The service's app handle, none until the readiness check has reported the service available.
    // When there is none and no check runs, a new check starts.
    static std::shared_ptr<services::ServiceApp> baseInstance();
    // Starts the readiness check unless the handle exists or a check runs.
    static void InitServices();

    // Main thread, once the service is ready.
    virtual void OnInitialized() {}
    // Observer of isInitialized.
    void OnInitializeState(bool bInitialized);

    // Back to the state of a new process: no handle, no check running, not initialised, no funnel
    // steps (tests).
    static void ResetState();

    // The analytics facade: each call does nothing unless baseInstance() gives a handle.
    class Analytics {
    public:
        static void SetUserProperty(const std::string& argName, const std::string& argProperty);
        static void LogEvent() {}
        static void LogEvent(const std::string& name);
        static void LogEvent(const std::string& name, const std::string& parameterName,
                             std::int64_t parameterValue);
        static void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue);
        static void LogEvent(const std::string& name, const std::string& parameterName,
                             const std::string& parameterValue);
        static void LogEvent(const std::string& name, const std::string& parameterName,
                             double parameterValue);
        static void LogEvent(const std::string& name,
                             const std::vector<services::AnalyticsParameter>& parameters);
    };

    // The step funnel. The highest step reported lives in the plain preference store.
    class Funnel {
    public:
        static constexpr const char* PREFS_KEY_FUNNEL_STEP = "PREFS_KEY_FUNNEL_STEP";

        struct StepInfo {
            StepInfo(int number, std::string name) : m_number(number), m_name(std::move(name)) {}
            template <DescribedEnum E>
            static StepInfo From(E value) {
                return StepInfo(static_cast<int>(value), EnumName(value));
            }

            bool operator==(const StepInfo&) const = default;
            // The sign of the difference of the numbers (never overflows).
            int CompareTo(const StepInfo& other) const {
                return (m_number > other.m_number) - (m_number < other.m_number);
            }
            std::size_t GetHashCode() const { return std::hash<int>{}(m_number); }
            const std::string& ToString() const { return m_name; }
            explicit operator int() const { return m_number; }

            int m_number;
            std::string m_name;
        };

        // The stored highest step, 0 when none.
        static int currentStep();

        // Every member of the enumeration, in the order of their values.
        template <DescribedEnum E>
        static void AddSteps();
        template <DescribedEnum E>
        static void AddStep(E value) {
            AddStep(StepInfo::From(value));
        }
        // A step equal to one registered (same number and name) is logged and left out.
        static void AddStep(const StepInfo& step);
        static const std::vector<StepInfo>& stepInfos() { return s_stepInfos; }

        template <DescribedEnum E>
        static void LogStep(E value) {
            LogStep(static_cast<int>(value));
        }
        // Reports, once per installation and in ascending order, every registered step above the stored
        // one and not above `newStepNo`, and stores `newStepNo`. Nothing while the service is not ready.
        static void LogStep(int newStepNo);

    private:
        friend class ServiceManager;
        static inline std::vector<StepInfo> s_stepInfos;
    };

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Written by the check's worker thread and read on the main thread. Under a plain mutex rather than
    // a std::atomic<std::shared_ptr>, whose library form the thread checker cannot see through.
    static inline std::mutex s_instanceMutex;
    static inline std::shared_ptr<services::ServiceApp> s_serviceInstance;
    static inline bool s_bInitializing = false;
};

template <DescribedEnum E>
void ServiceManager::Funnel::AddSteps() {
    std::vector<StepInfo> steps;
    for (const auto& [member, name] : EnumMembers<E>::values)
        steps.emplace_back(static_cast<int>(member), std::string(name));
    std::stable_sort(steps.begin(), steps.end(),
                     [](const StepInfo& a, const StepInfo& b) { return a.m_number < b.m_number; });
    for (const StepInfo& step : steps) AddStep(step);
}

}  // namespace Zendra

template <>
struct std::hash<Zendra::ServiceManager::Funnel::StepInfo> {
    std::size_t operator()(const Zendra::ServiceManager::Funnel::StepInfo& step) const {
        return step.GetHashCode();
    }
};
