/*
 * Keeps the process's one game service. A look-up with nothing installed makes the local one from
 * the default cloud save and the default state file, then keeps it for later callers.
 */
#include "services/IGameService.h"

#include "services/InstalledService.h"
#include "services/LocalGameService.h"

namespace services {

namespace {
constinit InstalledService<IGameService> s_installed;
}  // namespace

std::shared_ptr<IGameService> IGameService::DefaultInstance() {
    return s_installed.Get([] {
        return std::make_shared<LocalGameService>(ICloudSave::DefaultInstance(),
                                                  LocalGameService::DefaultStateFile());
    });
}

void IGameService::SetDefaultInstance(std::shared_ptr<IGameService> service) {
    s_installed.Set(std::move(service));
}

}  // namespace services
