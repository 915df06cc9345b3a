#include "services/ILeaderboards.h"

#include <mutex>
#include <utility>

#include "services/LocalLeaderboards.h"

namespace services {

namespace {
std::mutex s_mutex;
std::shared_ptr<ILeaderboards> s_defaultInstance;
}  // namespace

std::shared_ptr<ILeaderboards> ILeaderboards::DefaultInstance() {
    std::lock_guard lock(s_mutex);
    if (!s_defaultInstance)
        s_defaultInstance = std::make_shared<LocalLeaderboards>(LocalLeaderboards::DefaultFile());
    return s_defaultInstance;
}

void ILeaderboards::SetDefaultInstance(std::shared_ptr<ILeaderboards> service) {
    std::shared_ptr<ILeaderboards> previous;
    {
        std::lock_guard lock(s_mutex);
        previous = std::exchange(s_defaultInstance, std::move(service));
    }
    previous.reset();
}

}  // namespace services
