/*
 * Keeps one process-wide pointer to the installed bridge; it is not owned, so replacing it deletes
 * nothing.
 */
#include "engine/device/DesktopBridge.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<DesktopBridge*> s_installed{nullptr};
}  // namespace

DesktopBridge* DesktopBridge::Installed() {
    return s_installed.load();
}

void DesktopBridge::Install(DesktopBridge* bridge) {
    s_installed.store(bridge);
}

}  // namespace engine
