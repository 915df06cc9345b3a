#pragma once
// The cloud-save side of the game service: the device's cloud data set, on which the game makes its
// cloud-side values, and the save (upload) and load (download and merge) of that data set. Answers
// arrive later, never inside the call, on a thread of the service; whoever asked hands them to the main
// thread itself.
#include <functional>
#include <memory>
#include <string>

#include "services/CloudDataSet.h"

namespace services {

// How a save or a load ended; `error` says why it failed.
struct CloudResult {
    bool success = false;
    std::string error;
};

using CloudCallback = std::function<void(const CloudResult&)>;

class ICloudSave {
public:
    virtual ~ICloudSave() = default;

    virtual const std::shared_ptr<CloudDataSet>& dataSet() const = 0;

    // Uploads the data set as it is at the call; the cloud keeps, key by key, what each key's rule says.
    virtual void SaveAsync(CloudCallback done) = 0;
    // Downloads the cloud copy; on success it has been merged into the data set before `done` runs.
    virtual void LoadAsync(CloudCallback done) = 0;

    // The installed service; the local cloud (LocalCloudSave in its default folders) when none was
    // installed. Safe from any thread.
    static std::shared_ptr<ICloudSave> DefaultInstance();
    // Installs `service` (null: back to the local cloud at the next DefaultInstance()).
    static void SetDefaultInstance(std::shared_ptr<ICloudSave> service);
};

}  // namespace services
