#include "services/ICloudSave.h"

#include <mutex>
#include <utility>

#include "services/LocalCloudSave.h"

namespace services {

namespace {
std::mutex s_mutex;
std::shared_ptr<ICloudSave> s_defaultInstance;
}  // namespace

std::shared_ptr<ICloudSave> ICloudSave::DefaultInstance() {
    std::lock_guard lock(s_mutex);
    if (!s_defaultInstance) s_defaultInstance = std::make_shared<LocalCloudSave>(LocalCloudSave::DefaultFolder(), LocalCloudSave::DefaultDeviceFolder());
    return s_defaultInstance;
}

void ICloudSave::SetDefaultInstance(std::shared_ptr<ICloudSave> service) {
    std::shared_ptr<ICloudSave> previous;
    {
        std::lock_guard lock(s_mutex);
        previous = std::exchange(s_defaultInstance, std::move(service));
    }
    // The previous service waits for its workers as it goes: never under the lock.
    previous.reset();
}

}  // namespace services
