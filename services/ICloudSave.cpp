#include "services/ICloudSave.h"

#include "services/InstalledService.h"
#include "services/LocalCloudSave.h"

namespace services {

namespace {
constinit InstalledService<ICloudSave> s_installed;
}  // namespace

std::shared_ptr<ICloudSave> ICloudSave::DefaultInstance() {
    return s_installed.Get([] {
        // The device's copy in the preference store, so that a settled hand's backup is one write of
        // the device's.
        return LocalCloudSave::InPreferences(LocalCloudSave::DefaultFolder(),
                                             LocalCloudSave::DefaultDeviceFolder());
    });
}

void ICloudSave::SetDefaultInstance(std::shared_ptr<ICloudSave> service) {
    s_installed.Set(std::move(service));
}

}  // namespace services
