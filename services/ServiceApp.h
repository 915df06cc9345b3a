#pragma once
// The app handle of the analytics and remote-configuration services: the two services that belong
// together. One is installed for the process: the local services of this machine unless a test (or
// the application) installs another, such as one made of the scripted doubles.
#include <memory>

#include "services/IAnalytics.h"
#include "services/IRemoteConfig.h"

namespace services {

class ServiceApp {
public:
    ServiceApp(std::shared_ptr<IAnalytics> analytics, std::shared_ptr<IRemoteConfig> remoteConfig);

    IAnalytics& analytics() const { return *m_analytics; }
    IRemoteConfig& remoteConfig() const { return *m_remoteConfig; }

    // The installed app; the local services (with the remote configuration's settings file) when none
    // was installed. Safe from any thread.
    static std::shared_ptr<ServiceApp> DefaultInstance();
    // Installs `app` (null: back to the local services at the next DefaultInstance()).
    static void SetDefaultInstance(std::shared_ptr<ServiceApp> app);

private:
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<IRemoteConfig> m_remoteConfig;
};

}  // namespace services
