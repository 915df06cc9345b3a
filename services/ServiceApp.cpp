#include "services/ServiceApp.h"

#include <mutex>
#include <utility>

#include "services/LocalAnalytics.h"
#include "services/LocalRemoteConfig.h"

namespace services {

namespace {
std::mutex s_mutex;
std::shared_ptr<ServiceApp> s_defaultInstance;
}  // namespace

ServiceApp::ServiceApp(std::shared_ptr<IAnalytics> analytics, std::shared_ptr<IRemoteConfig> remoteConfig)
    : m_analytics(std::move(analytics)), m_remoteConfig(std::move(remoteConfig)) {}

std::shared_ptr<ServiceApp> ServiceApp::DefaultInstance() {
    std::lock_guard lock(s_mutex);
    if (!s_defaultInstance)
        s_defaultInstance = std::make_shared<ServiceApp>(
            std::make_shared<LocalAnalytics>(),
            std::make_shared<LocalRemoteConfig>(LocalRemoteConfig::LoadSettings()));
    return s_defaultInstance;
}

void ServiceApp::SetDefaultInstance(std::shared_ptr<ServiceApp> app) {
    std::shared_ptr<ServiceApp> previous;
    {
        std::lock_guard lock(s_mutex);
        previous = std::exchange(s_defaultInstance, std::move(app));
    }
    // The previous services may wait for their workers as they go: never under the lock.
    previous.reset();
}

}  // namespace services
