#include "services/ICloudSave.h"

#include "services/InstalledService.h"
#include "services/LocalCloudSave.h"

namespace services {

namespace {
constinit InstalledService<ICloudSave> s_installed;
}  // namespace

std::shared_ptr<ICloudSave> ICloudSave::DefaultInstance() {
    return s_installed.Get([] {
        return std::make_shared<LocalCloudSave>(LocalCloudSave::DefaultFolder(),
                                                LocalCloudSave::DefaultDeviceFolder());
    });
}

void ICloudSave::SetDefaultInstance(std::shared_ptr<ICloudSave> service) {
    s_installed.Set(std::move(service));
}

}  // namespace services
