#include "services/IGameService.h"

#include <mutex>
#include <utility>

#include "services/LocalGameService.h"

namespace services {

namespace {
std::mutex s_mutex;
std::shared_ptr<IGameService> s_defaultInstance;
}  // namespace

std::shared_ptr<IGameService> IGameService::DefaultInstance() {
    std::lock_guard lock(s_mutex);
    if (!s_defaultInstance)
        s_defaultInstance = std::make_shared<LocalGameService>(ICloudSave::DefaultInstance(),
                                                               LocalGameService::DefaultStateFile());
    return s_defaultInstance;
}

void IGameService::SetDefaultInstance(std::shared_ptr<IGameService> service) {
    std::shared_ptr<IGameService> previous;
    {
        std::lock_guard lock(s_mutex);
        previous = std::exchange(s_defaultInstance, std::move(service));
    }
    // The previous service waits for its workers as it goes: never under the lock.
    previous.reset();
}

}  // namespace services
