#include "services/ServiceApp.h"

#include <utility>

#include "services/InstalledService.h"
#include "services/LocalAnalytics.h"
#include "services/LocalRemoteConfig.h"

namespace services {

namespace {
constinit InstalledService<ServiceApp> s_installed;
}  // namespace

ServiceApp::ServiceApp(std::shared_ptr<IAnalytics> analytics, std::shared_ptr<IRemoteConfig> remoteConfig)
    : m_analytics(std::move(analytics)), m_remoteConfig(std::move(remoteConfig)) {}

std::shared_ptr<ServiceApp> ServiceApp::DefaultInstance() {
    return s_installed.Get([] {
        return std::make_shared<ServiceApp>(
            std::make_shared<LocalAnalytics>(),
            std::make_shared<LocalRemoteConfig>(LocalRemoteConfig::LoadSettings()));
    });
}

void ServiceApp::SetDefaultInstance(std::shared_ptr<ServiceApp> app) {
    s_installed.Set(std::move(app));
}

}  // namespace services
