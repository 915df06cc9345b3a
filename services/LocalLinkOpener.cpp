/*
 * Hands a link to the installed desktop bridge and answers true only when the bridge reports it
 * opened; otherwise the link is logged in the form LinkForLog gives it, with the bridge's error if
 * there was one.
 */
#include "services/LocalLinkOpener.h"

#include "engine/Log.h"
#include "engine/device/DesktopBridge.h"
#include "services/LogRedaction.h"

namespace services {

bool LocalLinkOpener::Launch(const std::string& url) {
    engine::DesktopBridge* bridge = engine::DesktopBridge::Installed();
    if (!bridge) {
        engine::Log::Write(engine::LogLevel::Info,
                           "LinkOpener: no desktop to open '" + LinkForLog(url) + "'");
        return false;
    }
    std::string error;
    if (bridge->OpenUrl(url, &error)) return true;
    engine::Log::Write(engine::LogLevel::Warning, "LinkOpener: '" + LinkForLog(url) + "': " + error);
    return false;
}

}  // namespace services
