/*
 * Holds the process's one leaderboard service: a look-up with nothing installed builds the
 * preference-store form and keeps it; installing null makes the next look-up build another.
 */
#include "services/ILeaderboards.h"

#include "services/InstalledService.h"
#include "services/LocalLeaderboards.h"

namespace services {

namespace {
constinit InstalledService<ILeaderboards> s_installed;
}  // namespace

std::shared_ptr<ILeaderboards> ILeaderboards::DefaultInstance() {
    return s_installed.Get([] { return LocalLeaderboards::InPreferences(LocalLeaderboards::DefaultFile()); });
}

void ILeaderboards::SetDefaultInstance(std::shared_ptr<ILeaderboards> service) {
    s_installed.Set(std::move(service));
}

}  // namespace services
