/*
 * Hands out the shared service handle once an asynchronous dependency check has succeeded, and
 * drops analytics calls until then. InitServices claims the check, its callback stores the handle
 * and sets isInitialized, and Update publishes that value to the observers, which leads to
 * OnInitialized. The handle and the flag for a running check are static, shared by all managers
 * and touched under s_instanceMutex. Funnel sends its steps through Analytics and keeps the
 * highest step in PlayerPrefs.
 */
#include "shell/services/ServiceManager.h"

#include <algorithm>
#include <utility>

#include "core/log/DebugEmpty.h"
#include "engine/io/PlayerPrefs.h"

namespace Zendra {

// The choice is made under the lock, but InitServices runs after its release because it takes the
// same non-recursive mutex. The call that starts a check still returns null. After a failed check
// the flag is clear again, so the next call retries.
std::shared_ptr<services::ServiceApp> ServiceManager::baseInstance() {
    bool start = false;
    std::shared_ptr<services::ServiceApp> instance;
    {
        std::lock_guard lock(s_instanceMutex);
        instance = s_serviceInstance;
        start = !instance && !s_bInitializing;
    }
    if (start) InitServices();
    return instance;
}

void ServiceManager::InitServices() {
    Debug::Log("ServiceManager.InitServices() - start");
    {
        std::lock_guard lock(s_instanceMutex);
        // Tested again under the lock: two threads may both have found no handle in baseInstance,
        // and the first to arrive here claims the check.
        if (s_serviceInstance || s_bInitializing) return;
        s_bInitializing = true;
    }

    std::shared_ptr<services::ServiceApp> app = services::ServiceApp::DefaultInstance();
    // Weak: a check the service never answers must not keep the service alive through its own answer.
    std::weak_ptr<services::ServiceApp> weakApp = app;
    app->analytics().CheckAndFixDependenciesAsync([weakApp](services::DependencyStatus status) {
        std::shared_ptr<services::ServiceApp> ready = weakApp.lock();
        // Kept as a separate flag because `ready` is moved from below. If the service is already
        // gone, lock() gives null and the check ends like a failed one.
        const bool available = status == services::DependencyStatus::Available && ready;
        {
            // The handle is stored with the flag cleared, so baseInstance never starts a second check.
            std::lock_guard lock(s_instanceMutex);
            if (available) s_serviceInstance = std::move(ready);
            s_bInitializing = false;
        }
        // Comes after the handle is stored, so code reacting to true can already fetch it through
        // baseInstance.
        if (available)
            isInitialized.setValue(true);
        else
            Debug::LogErrorFormat("ServiceManager - could not resolve all service dependencies: {0}",
                                  services::ToString(status));
    });
    Debug::Log("ServiceManager.InitServices() - finished starting");
}

// A change to false, as ResetState makes, calls no hook.
void ServiceManager::OnInitializeState(bool bInitialized) {
    if (bInitialized) OnInitialized();
}

void ServiceManager::ResetState() {
    std::shared_ptr<services::ServiceApp> previous;
    {
        std::lock_guard lock(s_instanceMutex);
        previous = std::exchange(s_serviceInstance, nullptr);
        s_bInitializing = false;
    }
    // The service may wait for its workers as it goes: never under the lock.
    previous.reset();
    isInitialized.setValue(false);
    // Published at once instead of waiting for a manager's next Update.
    isInitialized.Update();
    Funnel::s_stepInfos.clear();
}

// A manager started later finds the handle or the running check, starts nothing and just
// subscribes.
void ServiceManager::Start() {
    InitServices();
    isInitialized.AddObserver(EventEx::On<bool>(this, &ServiceManager::OnInitializeState), true);
}

void ServiceManager::Update() {
    isInitialized.Update();
}

void ServiceManager::OnDestroy() {
    // The readiness outlives every scene: a destroyed manager must not be called when it changes.
    isInitialized.DelObserver(EventEx::On<bool>(this, &ServiceManager::OnInitializeState));
}

// Analytics

void ServiceManager::Analytics::SetUserProperty(const std::string& argName, const std::string& argProperty) {
    // The local shared_ptr keeps the service alive for the length of the call, even if ResetState
    // drops the static handle meanwhile.
    if (auto app = baseInstance()) app->analytics().SetUserProperty(argName, argProperty);
}

// An event sent before the service is ready is dropped, not queued, though it may start the check.
void ServiceManager::Analytics::LogEvent(const std::string& name) {
    if (auto app = baseInstance()) app->analytics().LogEvent(name);
}

void ServiceManager::Analytics::LogEvent(const std::string& name, const std::string& parameterName,
                                         std::int64_t parameterValue) {
    // The braces build a one-element list, which selects the vector overload.
    LogEvent(name, {services::AnalyticsParameter(parameterName, parameterValue)});
}

void ServiceManager::Analytics::LogEvent(const std::string& name, const std::string& parameterName,
                                         int parameterValue) {
    LogEvent(name, {services::AnalyticsParameter(parameterName, parameterValue)});
}

void ServiceManager::Analytics::LogEvent(const std::string& name, const std::string& parameterName,
                                         const std::string& parameterValue) {
    LogEvent(name, {services::AnalyticsParameter(parameterName, parameterValue)});
}

void ServiceManager::Analytics::LogEvent(const std::string& name, const std::string& parameterName,
                                         double parameterValue) {
    LogEvent(name, {services::AnalyticsParameter(parameterName, parameterValue)});
}

void ServiceManager::Analytics::LogEvent(const std::string& name,
                                         const std::vector<services::AnalyticsParameter>& parameters) {
    if (auto app = baseInstance()) app->analytics().LogEvent(name, parameters);
}

// Funnel

int ServiceManager::Funnel::currentStep() {
    // With nothing stored the result is 0, so a step numbered 0 counts as already reported.
    return engine::PlayerPrefs::GetInt(PREFS_KEY_FUNNEL_STEP, 0);
}

void ServiceManager::Funnel::AddStep(const StepInfo& step) {
    // Both number and name must match. Two steps sharing a number under different names are both
    // kept, and LogStep reports them in the order they were added.
    if (std::find(s_stepInfos.begin(), s_stepInfos.end(), step) != s_stepInfos.end()) {
        Debug::LogErrorFormat("ServiceManager.Funnel.AddStep - the step already exists: {0} {1}",
                              step.m_number, step.m_name);
        return;
    }
    s_stepInfos.push_back(step);
}

void ServiceManager::Funnel::LogStep(int newStepNo) {
    // Tested before anything is stored: a step reached while the service is not ready stays
    // unreported and can be logged later.
    if (!baseInstance()) return;
    const int oldStepNo = currentStep();
    if (oldStepNo >= newStepNo) return;
    // Stored even when no registered step has this number. Steps added later at or below it are
    // then not reported.
    engine::PlayerPrefs::SetInt(PREFS_KEY_FUNNEL_STEP, newStepNo);

    std::vector<StepInfo> steps = s_stepInfos;
    std::stable_sort(steps.begin(), steps.end(),
                     [](const StepInfo& a, const StepInfo& b) { return a.m_number < b.m_number; });
    // With 2 stored, `newStepNo` 5 and steps 1, 3, 4 and 6, step 1 is skipped, 3 and 4 are sent,
    // and 6 ends the loop. Stopping there relies on the sort above.
    for (const StepInfo& step : steps) {
        if (step.m_number <= oldStepNo) continue;
        if (step.m_number > newStepNo) break;
        Analytics::LogEvent(step.m_name);
        Debug::LogFormat("ServiceManager.Funnel.LogStep - {0} : {1}", newStepNo, step.m_name);
    }
}

}  // namespace Zendra
