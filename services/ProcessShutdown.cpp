#include "services/ProcessShutdown.h"

#include "engine/net/WebRequest.h"
#include "services/ICloudSave.h"
#include "services/LocalAnalytics.h"
#include "services/ServiceApp.h"
#include "services/WorkerThreads.h"

namespace services {

void ProcessShutdown::Run() {
    // Running requests end first, so that a worker waiting for one (a remote-configuration fetch with
    // its time-out) ends now instead of after the time-out, and queued work sends no new one.
    engine::WebRequest::BeginShutdown();
    ServiceApp::SetDefaultInstance(nullptr);
    ICloudSave::SetDefaultInstance(nullptr);
    WorkerThreads::WaitForEveryTask();
    LocalAnalytics::StopEveryFlusher();
    engine::WebRequest::Shutdown();
}

}  // namespace services
